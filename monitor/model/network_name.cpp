#include "monitor/model/network_name.h"

#include "monitor/model/record_bytes.h"

namespace rz::model {

HResult NetworkNameItem::GetText(char16_t* text, std::uint32_t size) {
  if (!text) return E_INVALIDARG;
  if (size > 0) text[0] = 0;
  if (state() != kStateValid) return E_PENDING;
  if (size == 0) return S_OK;
  std::size_t n = le16(record_ + 4);
  if (n > kSsidMax) n = kSsidMax;  // the record holds no more, whatever its length word says
  if (n > size - 1) n = size - 1;
  // 8-bit to UTF-16: each byte becomes the unit of the same value.
  for (std::size_t i = 0; i < n; ++i) text[i] = record_[6 + i];
  text[n] = 0;
  return S_OK;
}

}  // namespace rz::model
