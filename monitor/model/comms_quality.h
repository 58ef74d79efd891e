#pragma once
// CommsQuality (type 8): link quality, signal and noise of the connection to
// the access point, from record 0xFD43 (data words 0, 1, 2: quality, signal,
// noise).

#include <cstdint>

#include "monitor/model/item_base.h"

namespace rz::model {

class CommsQuality : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kCommsQuality;
  virtual HResult GetSignal(std::int32_t* signal) = 0;
  virtual HResult GetNoise(std::int32_t* noise) = 0;
  virtual HResult GetQuality(std::int32_t* quality) = 0;
};

class CommsQualityItem final : public ItemBase<CommsQuality> {
 public:
  CommsQualityItem() : ItemBase(kTypeId) {}

  HResult GetSignal(std::int32_t* v) override { return get(v, signal_); }
  HResult GetNoise(std::int32_t* v) override { return get(v, noise_); }
  HResult GetQuality(std::int32_t* v) override { return get(v, quality_); }

  std::int32_t signal_ = 0;
  std::int32_t noise_ = 0;
  std::int32_t quality_ = 0;

 private:
  static HResult get(std::int32_t* out, std::int32_t v) {
    if (!out) return E_INVALIDARG;
    *out = v;
    return S_OK;
  }
};

}  // namespace rz::model
