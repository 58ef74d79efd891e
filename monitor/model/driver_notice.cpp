/*
 * Keeps its own copy of one driver record and answers from that, so the caller's buffer may go
 * once the item is built.
 */
#include "monitor/model/driver_notice.h"

#include <cstring>

#include "monitor/model/record_bytes.h"

namespace rz::model {

DriverNoticeItem::DriverNoticeItem(const std::uint8_t* record, std::size_t size)
    : ItemBase(kTypeId), copy_(new std::uint8_t[size > 0 ? size : 1]()), size_(size) {
  if (size > 0) std::memcpy(copy_.get(), record, size);
  // A record under 4 bytes has no word 1, so the type stays kMailboxRecord and GetRecord answers
  // E_FAIL.
  if (size >= 4) record_type_ = le16(copy_.get() + 2);
}

HResult DriverNoticeItem::GetRecordType(std::uint16_t* type) {
  if (!type) return E_INVALIDARG;
  *type = record_type_;
  return S_OK;
}

HResult DriverNoticeItem::GetRecord(const std::uint8_t** record) {
  if (!record) return E_INVALIDARG;
  *record = copy_.get();
  return record_type_ == kMailboxRecord ? E_FAIL : S_OK;
}

HResult DriverNoticeItem::GetRecordSize(std::uint32_t* size) {
  if (!size) return E_INVALIDARG;
  *size = static_cast<std::uint32_t>(size_);
  return S_OK;
}

}  // namespace rz::model
