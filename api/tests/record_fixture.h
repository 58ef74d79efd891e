#pragma once
// Record accessor tests: an in-process card with the library connected, so
// each call's exchanges are only its own.

#include <string>

#include "api/tests/api_fixture.h"
#include "api/tests/fake_card.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"

namespace rz::api::testing {

inline constexpr std::int32_t kSentinel = static_cast<std::int32_t>(0xdeadbeef);

class RecordTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ASSERT_EQ(RZConnect(), RZ_SUCCESS);
    card_.clear_log();
  }

  // The exit line of the last call.
  static std::string last_exit() {
    RZCHAR text[256];
    std::uint32_t size = 256;
    if (RZReturnStringGet(text, &size) != RZ_SUCCESS) return {};
    return rz::text::narrow(std::u16string_view(text, size));
  }
  // "[check] (CODE" as the exit line shows them.
  static std::string exit_shows(const char* check, const char* code) {
    return std::string("[") + check + "] (" + code;
  }

  FakeCard card_;
};

}  // namespace rz::api::testing
