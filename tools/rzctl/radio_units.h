#pragma once
// Words the card's one-word records are made of: a channel mask (bit 0 is
// channel 1) and rate bits (1, 2, 5.5 and 11 Mbit/s from bit 0 up).

#include <cstdint>
#include <string>
#include <vector>

namespace rzctl {

inline constexpr int kChannelCount = 14;

std::vector<int> channel_numbers(std::uint32_t mask);
// "1-11, 13"; "none" for an empty mask.
std::string channel_list_text(std::uint32_t mask);

std::vector<double> rates_mbit(std::uint32_t bits);
// "1, 2, 5.5, 11 Mbit/s"; "none" when no bit is set.
std::string rates_text(std::uint32_t bits);

}  // namespace rzctl
