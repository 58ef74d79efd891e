#pragma once
// DriverNotice (type 12): one notification record drained from the
// driver's mailbox, as the agent read it. The copy holds only what was read:
// a length word that claims more than that is kept as the driver sent it,
// so readers bound themselves by GetRecordSize, never by the length word.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "monitor/model/adapter_access.h"
#include "monitor/model/item_base.h"

namespace rz::model {

class DriverNotice : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kDriverNotice;
  virtual HResult GetRecordType(std::uint16_t* type) = 0;
  // The record copy (length word first). E_FAIL while the record type is
  // 0x0820 (no notification).
  virtual HResult GetRecord(const std::uint8_t** record) = 0;
  // Bytes held by the copy.
  virtual HResult GetRecordSize(std::uint32_t* size) = 0;
};

class DriverNoticeItem final : public ItemBase<DriverNotice> {
 public:
  // Copies size bytes of record; the record type is its word 1.
  DriverNoticeItem(const std::uint8_t* record, std::size_t size);

  HResult GetRecordType(std::uint16_t* type) override;
  HResult GetRecord(const std::uint8_t** record) override;
  HResult GetRecordSize(std::uint32_t* size) override;

  const std::uint8_t* bytes() const { return copy_.get(); }
  std::size_t size() const { return size_; }
  std::uint16_t record_type() const { return record_type_; }

 private:
  std::unique_ptr<std::uint8_t[]> copy_;
  std::size_t size_ = 0;
  std::uint16_t record_type_ = kMailboxRecord;
};

}  // namespace rz::model
