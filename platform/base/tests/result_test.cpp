/*
 * Checks that Result carries values and errors through the RZ_TRY macros and works with types that
 * can only be moved. Three small helpers form a chain, check_all() over sum_of() over
 * parse_digit(), so an error has to cross two early returns and a change of Result type.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/result.h"

namespace rz {
namespace {

Result<int> parse_digit(char c) {
  if (c < '0' || c > '9') return Error{std::string("not a digit: ") + c};
  return c - '0';
}

Result<int> sum_of(const char* text) {
  int sum = 0;
  for (const char* p = text; *p; ++p) {
    // For "1x3" this returns from sum_of() at the x, so the 3 is not read.
    RZ_TRY_ASSIGN(const int d, parse_digit(*p));
    sum += d;
  }
  return sum;
}

Status check_all(const char* text) {
  RZ_TRY(sum_of(text));
  return {};
}

TEST(Result, ValuesAndErrorsPassThroughTry) {
  const struct {
    const char* text;
    bool ok;
    int sum;
    const char* message;
  } cases[] = {{"123", true, 6, ""}, {"", true, 0, ""}, {"1x3", false, 0, "not a digit: x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<int> r = sum_of(c.text);
    ASSERT_EQ(r.ok(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*r, c.sum);
    } else {
      EXPECT_EQ(r.message(), c.message);
    }
    EXPECT_EQ(check_all(c.text).ok(), c.ok);
  }
}

TEST(Result, HoldsMoveOnlyValues) {
  auto make = []() -> Result<std::unique_ptr<int>> { return std::make_unique<int>(7); };
  Result<std::unique_ptr<int>> r = make();
  ASSERT_TRUE(r);
  // Only the rvalue overload of value() lets the pointer be moved out.
  std::unique_ptr<int> p = std::move(r).value();
  EXPECT_EQ(*p, 7);
  EXPECT_EQ(Result<int>(Error{"x"}).value_or(3), 3);
}

}  // namespace
}  // namespace rz
