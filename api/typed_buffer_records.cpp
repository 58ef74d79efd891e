// Records read into typed buffers: supported data rates, the download
// record and the tallies.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::uint32_t kMaxRates = 8;
constexpr std::size_t kTallyCount = 28;

// Data word 0 is the count; from data byte 2 one byte per rate: the top bit
// marks a basic rate, the low seven bits are the rate in 0.5 Mbit/s.
void fill_rates(void* buffer, const rz::driver::Ltv* record) {
  auto* rates = static_cast<SupportedDataRateBuffer*>(buffer);
  const std::uint16_t* words = rz::driver::ltv_data(record);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(words);
  rates->Count = std::min<std::uint32_t>(words[0], kMaxRates);
  for (std::uint32_t i = 0; i < rates->Count; ++i) {
    const std::uint8_t rate = bytes[2 + i];
    rates->Rate[i].Basic = rate >> 7;
    rates->Rate[i].Mbps = (rate & 0x7F) * 0.5;
  }
}

// Counters are 32-bit little-endian pairs of data words; as many as the
// record returned, at most 28.
void fill_tallies(void* buffer, const rz::driver::Ltv* record) {
  auto* tallies = static_cast<TalliesBuffer*>(buffer);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(rz::driver::ltv_data(record));
  const std::size_t count =
      std::min<std::size_t>((static_cast<std::size_t>(record->length) - 1) / 2, kTallyCount);
  for (std::size_t i = 0; i < count; ++i) std::memcpy(&tallies->Tally[i], bytes + 4 * i, 4);
}

constexpr TypedRecordRead kSupportedDataRatesGet{
    "RZSupportedDataRatesGet", "RZSupportedDataRatesBufferGet", false, false,
    RZ_BUFFER_KIND(SupportedDataRateBuffer), 0xFDC6, 5, &fill_rates, 0};
constexpr TypedRecordRead kDownloadGet{
    "RZDownloadGet", "RZDownloadBufferGet", false, false, RZ_BUFFER_KIND(DownloadBuffer),
    0xFD01, 3, nullptr, 3};
constexpr TypedRecordRead kTalliesGet{
    "RZTalliesGet", "RZTalliesBufferGet", false, false, RZ_BUFFER_KIND(TalliesBuffer),
    0xF100, 256, &fill_tallies, 0};

}  // namespace
}  // namespace rz::api

extern "C" RZRESULT RZSupportedDataRatesGet(SupportedDataRateBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kSupportedDataRatesGet, Val);
}
RZ_API_ORDINAL(RZSupportedDataRatesGet)
extern "C" RZRESULT RZDownloadGet(DownloadBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kDownloadGet, Val);
}
RZ_API_ORDINAL(RZDownloadGet)
extern "C" RZRESULT RZTalliesGet(TalliesBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kTalliesGet, Val);
}
RZ_API_ORDINAL(RZTalliesGet)
