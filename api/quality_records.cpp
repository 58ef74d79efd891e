// Records read into typed buffers: the communications quality
// with its levels in dBm and a quality level of 1 to 5, the scale
// thresholds, the card profile and the supported authentication algorithms.

#include <cstdint>

#include "api/export_table.h"
#include "api/signal_level.h"
#include "api/typed_buffer.h"
#include "rzapi.h"

namespace rz::api {
namespace {

// The five steps of the quality scale: a middling quality counts one step
// better when the noise is low.
std::uint32_t quality_level(std::uint32_t quality, std::int32_t noise_dbm) {
  if (quality > 25) return 5;
  if (quality >= 16) return 4;
  if (quality <= 1) return 1;
  return noise_dbm <= -90 ? 3 : 2;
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

constexpr TypedRecordRead kCommunicationsQualityGet{
    "RZCommunicationsQualityGet", "RZCommunicationsQualityBufferGet", true, true,
    RZ_BUFFER_KIND(CommunicationsQualityBuffer), 0xFD43, 3, &fill_quality, 0};
constexpr TypedRecordRead kScaleThresholdGet{
    "RZScaleThresholdGet", "RZScaleThresholdBufferGet", false, false,
    RZ_BUFFER_KIND(ScaleThresholdBuffer), 0xFD46, 6, nullptr, 6};
constexpr TypedRecordRead kCardProfileGet{
    "RZCardProfileGet", "RZCardProfileBufferGet", false, false,
    RZ_BUFFER_KIND(CardProfileBuffer), 0xFD14, 3, nullptr, 3};
constexpr TypedRecordRead kAuthenticationAlgorithmGet{
    "RZAuthenticationAlgorithmGet", "RZAuthenticationAlgorithmBufferGet", false, false,
    RZ_BUFFER_KIND(AuthenticationAlgorithmBuffer), 0xFD4D, 2, nullptr, 2};

}  // namespace
}  // namespace rz::api

extern "C" RZRESULT RZCommunicationsQualityGet(CommunicationsQualityBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kCommunicationsQualityGet, Val);
}
RZ_API_ORDINAL(RZCommunicationsQualityGet)
extern "C" RZRESULT RZScaleThresholdGet(ScaleThresholdBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kScaleThresholdGet, Val);
}
RZ_API_ORDINAL(RZScaleThresholdGet)
extern "C" RZRESULT RZCardProfileGet(CardProfileBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kCardProfileGet, Val);
}
RZ_API_ORDINAL(RZCardProfileGet)
extern "C" RZRESULT RZAuthenticationAlgorithmGet(AuthenticationAlgorithmBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kAuthenticationAlgorithmGet, Val);
}
RZ_API_ORDINAL(RZAuthenticationAlgorithmGet)
