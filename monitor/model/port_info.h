#pragma once
// PortInfo (type 3): the card's connection state, with channel and
// encryption. State 0: port status 2 or higher was read; 1: port status 0 or
// 1, or the read failed; 2: no adapter access.
//
// Port status as the model reads it: 0, 1, 2 and 5 not connected (2 and 5
// searching); 3 peer-to-peer network; 4 and 6 connected to an access point.

#include <cstdint>

#include "monitor/model/item_base.h"
#include "monitor/model/record_bytes.h"

namespace rz::model {

class PortInfo : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kPortInfo;
  virtual HResult GetPortStatus(std::uint16_t* status) = 0;
  virtual HResult GetChannel(std::uint16_t* channel) = 0;
  // Nonzero: encryption on.
  virtual HResult GetEncryption(std::uint16_t* encryption) = 0;
};

inline constexpr std::uint16_t kPortPeerToPeer = 3;
inline bool port_with_access_point(std::uint16_t s) { return s == 4 || s == 6; }
inline bool port_not_connected(std::uint16_t s) { return s <= 2 || s == 5; }

class PortInfoItem final : public ItemBase<PortInfo> {
 public:
  PortInfoItem() : ItemBase(kTypeId) {}

  HResult GetPortStatus(std::uint16_t* status) override { return get(status, port_status()); }
  HResult GetChannel(std::uint16_t* channel) override { return get(channel, channel_); }
  HResult GetEncryption(std::uint16_t* encryption) override { return get(encryption, encryption_); }

  std::uint16_t port_status() const { return le16(record_ + 4); }

  // Copy of record 0xFD40: length, type, port status.
  std::uint8_t record_[6] = {};
  std::uint16_t channel_ = 0xFFFF;
  std::uint16_t encryption_ = 0;

 private:
  static HResult get(std::uint16_t* out, std::uint16_t v) {
    if (!out) return E_INVALIDARG;
    *out = v;
    return S_OK;
  }
};

}  // namespace rz::model
