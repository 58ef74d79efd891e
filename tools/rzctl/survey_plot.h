#pragma once
// The site survey's picture: the signal of each access point over time, one
// coloured line each, with a grid in dBm and seconds and a legend, drawn
// with the window system's painter and written as PNG.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/result.h"

namespace rzctl {

struct SurveyTrack {
  std::string label;                           // UTF-8, as the legend shows it
  std::vector<std::pair<double, int>> points;  // seconds since the start, dBm
};

// The error names the file and the fault.
rz::Status plot_survey(const std::vector<SurveyTrack>& tracks, double seconds, const std::string& title,
                       const std::filesystem::path& file);

}  // namespace rzctl
