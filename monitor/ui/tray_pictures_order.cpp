/*
 * Picks the signal-bar picture for a link quality.
 */
#include "monitor/ui/tray_pictures_order.h"

namespace rz::monitor {
namespace {

struct QualityStep {
  std::int32_t above;
  int picture;
};
// Thresholds must descend, as the first one exceeded wins: 35 fails 40, passes 30 and gives
// picture 1.
constexpr QualityStep kQualitySteps[] = {{40, 0}, {30, 1}, {20, 2}, {10, 3}};
constexpr int kWeakestPicture = 4;

}  // namespace

int quality_picture(std::int32_t quality) {
  for (const QualityStep& s : kQualitySteps) {
    if (quality > s.above) return s.picture;
  }
  return kWeakestPicture;
}

}  // namespace rz::monitor
