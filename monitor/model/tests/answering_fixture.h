#pragma once
// The preamble of the tests of what sends test frames and reads the answers
// (the link test engine, the access point's name): the card's own address,
// the access point's and another station's, and a scripted bus whose agent
// has that own address and hands answers on as drained notifications.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "monitor/model/tests/answer_records.h"
#include "monitor/model/tests/scripted_agent.h"

namespace rz::model::testing {

inline constexpr std::uint8_t kOwnAddress[6] = {0x00, 0x60, 0x1D, 0x00, 0x00, 0x01};
inline constexpr std::uint8_t kApAddress[6] = {0x00, 0x60, 0x1D, 0xAA, 0x0B, 0x01};
inline constexpr std::uint8_t kOtherAddress[6] = {0x00, 0x60, 0x1D, 0xBB, 0x0B, 0x02};

class AnsweringTest : public ::testing::Test {
 protected:
  AnsweringTest() { env.agent->own_address(kOwnAddress); }

  // An answer to a test frame, or any record, as the agent hands it on.
  void Answers(const Answer& a) { Answers(AnswerRecord(a)); }
  void Answers(const std::vector<std::uint8_t>& record) { env.notify(record.data(), record.size()); }

  ScriptedBus env;
};

}  // namespace rz::model::testing
