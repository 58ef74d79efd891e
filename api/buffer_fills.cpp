// The fills of the typed-buffer records that are more than consecutive
// words (buffer_fills.h).

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "api/buffer_fills.h"
#include "api/signal_level.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::uint32_t kMaxRates = 8;
constexpr std::size_t kTallyCount = 28;

// The five steps of the quality scale: a middling quality counts one step
// better when the noise is low.
std::uint32_t quality_level(std::uint32_t quality, std::int32_t noise_dbm) {
  if (quality > 25) return 5;
  if (quality >= 16) return 4;
  if (quality <= 1) return 1;
  return noise_dbm <= -90 ? 3 : 2;
}

}  // namespace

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

// Data words: quality, signal level, noise level (raw).
void fill_quality(void* buffer, const rz::driver::Ltv* record) {
  auto* q = static_cast<CommunicationsQualityBuffer*>(buffer);
  const std::uint16_t* words = rz::driver::ltv_data(record);
  q->CommunicationsQuality = words[0];
  q->SignalLevel = level_to_dbm(words[1]);
  q->NoiseLevel = level_to_dbm(words[2]);
  q->QualityLevel = quality_level(words[0], q->NoiseLevel);
  q->SignalLevelRaw = words[1];
  q->NoiseLevelRaw = words[2];
}

}  // namespace rz::api
