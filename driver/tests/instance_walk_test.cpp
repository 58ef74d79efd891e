#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "driver/instance_walk.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::driver {
namespace {

constexpr auto kRoot = rz::reg::kLocalMachine;

// Owns copies of both strings, so visits stay comparable after the callback has returned.
struct Visit {
  std::u16string key;
  std::u16string name;
  bool operator==(const Visit&) const = default;
};
void PrintTo(const Visit& v, std::ostream* os) {
  *os << "{" << rz::text::to_utf8(v.key) << ", " << rz::text::to_utf8(v.name) << "}";
}

// Records each visit; answers from `answers` in turn (1 when they run out).
struct Recorder {
  std::vector<Visit> visits;
  std::vector<std::int32_t> answers;

  // Static because the walk takes a plain function; user carries the Recorder. The visit is added
  // first, so n counts from 1: with answers {1, 0} the first visit gets 1, the second 0, and a
  // third would get the default 1.
  static std::int32_t callback(const char16_t* key, const char16_t* name, void* user) {
    auto* self = static_cast<Recorder*>(user);
    self->visits.push_back({key, name});
    const std::size_t n = self->visits.size();
    return n <= self->answers.size() ? self->answers[n - 1] : 1;
  }
};

class InstanceWalkTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
  Recorder recorder_;

  std::int32_t walk(const char16_t* oem = u"ZEB") {
    return walk_instances(&Recorder::callback, oem, &recorder_);
  }
};

TEST_F(InstanceWalkTest, OnlyInstanceThreeWithBusType) {
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB523\\Parms", u"BusType", 8));
  EXPECT_EQ(walk(), 1);
  EXPECT_EQ(recorder_.visits, (std::vector<Visit>{{u"Comm\\RZZEB523\\Parms", u"RZZEB523"}}));
}

TEST_F(InstanceWalkTest, ServiceKeyValuesMarkAnInstance) {
  for (const char16_t* value : {u"DisplayName", u"Group", u"ImagePath"}) {
    SCOPED_TRACE(rz::text::to_utf8(value));
    rz::regaccess::reg_delete_tree(kRoot, u"Comm");  // the previous case's instance
    recorder_.visits.clear();
    // No Parms key exists here, so the visit reports the service key instead.
    ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB522", value, u"x"));
    EXPECT_EQ(walk(), 1);
    EXPECT_EQ(recorder_.visits, (std::vector<Visit>{{u"Comm\\RZZEB522", u"RZZEB522"}}));
  }
}

TEST_F(InstanceWalkTest, VisitsInRisingNumberPreferringTheParameterKey) {
  // Instance 9 as text "BusType" (converted like a number), 4 with both keys,
  // 1 by its service key; 2 has a parameter key without "BusType" and a
  // service key with an unrelated value, so it is not installed.
  ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB529\\Parms", u"BusType", u"8"));
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB524\\Parms", u"BusType", 8));
  ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB524", u"Group", u"NDIS"));
  ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB521", u"DisplayName", u"Card"));
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB522\\Parms", u"Channel", 3));
  ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB522", u"Prefix", u"x"));
  EXPECT_EQ(walk(), 3);
  // Written as 9, 4, 1 but visited as 1, 4, 9; instance 4 is visited once although both its keys
  // qualify.
  EXPECT_EQ(recorder_.visits, (std::vector<Visit>{{u"Comm\\RZZEB521", u"RZZEB521"},
                                                  {u"Comm\\RZZEB524\\Parms", u"RZZEB524"},
                                                  {u"Comm\\RZZEB529\\Parms", u"RZZEB529"}}));
}

TEST_F(InstanceWalkTest, InstanceTenIsNeverLookedFor) {
  // The number is one digit from 1 to 9: the 5210 keys would be number 10 and the 520 key number
  // 0.
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB5210\\Parms", u"BusType", 8));
  ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB5210", u"ImagePath", u"x"));
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB520\\Parms", u"BusType", 8));
  EXPECT_EQ(walk(), 0);
  EXPECT_TRUE(recorder_.visits.empty());
}

TEST_F(InstanceWalkTest, CallbackStopsTheWalk) {
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB521\\Parms", u"BusType", 8));
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB522\\Parms", u"BusType", 8));
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB523\\Parms", u"BusType", 8));
  struct Case {
    std::vector<std::int32_t> answers;
    std::int32_t count;
    std::size_t calls;
  };
  // A row is answers, count, calls. A 0 stops the walk and its visit is not counted, so {1, 0}
  // gives count 1 after 2 calls; other values go on, so 7 acts like 1.
  const Case cases[] = {{{0}, 0, 1}, {{1, 0}, 1, 2}, {{1, 7, 1}, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "expected count " << c.count);
    recorder_ = Recorder{{}, c.answers};
    EXPECT_EQ(walk(), c.count);
    EXPECT_EQ(recorder_.visits.size(), c.calls);
  }
}

TEST_F(InstanceWalkTest, OemCodeGoesIntoTheNames) {
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB521\\Parms", u"BusType", 8));
  // Asked for ABC, the walk must pass over the ZEB instance: the code sits between RZ and 52 in
  // the name.
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZABC526\\Parms", u"BusType", 8));
  EXPECT_EQ(walk(u"ABC"), 1);
  EXPECT_EQ(recorder_.visits, (std::vector<Visit>{{u"Comm\\RZABC526\\Parms", u"RZABC526"}}));
}

TEST_F(InstanceWalkTest, StepByStep) {
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB525\\Parms", u"BusType", 8));
  InstanceWalk w;
  ASSERT_TRUE(find_next_instance(w, u"ZEB"));
  EXPECT_EQ(w.number, 5);
  EXPECT_EQ(std::u16string(w.name), u"RZZEB525");
  // After the last instance the walk stays at its end; a further call does not start again.
  EXPECT_FALSE(find_next_instance(w, u"ZEB"));
  EXPECT_FALSE(find_next_instance(w, u"ZEB"));
}

// The walk is kept while the registry is unchanged; a change committed
// between two walks, by this process or by another one, is seen by the
// second.
TEST_F(InstanceWalkTest, RegistryChangeBetweenTwoWalksIsSeen) {
  ASSERT_TRUE(rz::regaccess::reg_write_number(kRoot, u"Comm\\RZZEB521\\Parms", u"BusType", 8));
  EXPECT_EQ(walk(), 1);
  EXPECT_EQ(walk(), 1);
  ASSERT_TRUE(rz::regaccess::reg_write_text(kRoot, u"Comm\\RZZEB523", u"ImagePath", u"x"));
  EXPECT_EQ(walk(), 2);
  const auto rzreg = [](const std::vector<std::string>& args) {
    return rz::testing::run_program(rz::testing::command("rzreg", args)).code;
  };
  ASSERT_EQ(rzreg({"set", "HKLM\\Comm\\RZZEB527\\Parms", "BusType", "dword", "8"}), 0);
  recorder_.visits.clear();
  EXPECT_EQ(walk(), 3);
  EXPECT_EQ(recorder_.visits.back(), (Visit{u"Comm\\RZZEB527\\Parms", u"RZZEB527"}));
  ASSERT_EQ(rzreg({"delete", "HKLM\\Comm\\RZZEB521\\Parms", "BusType"}), 0);
  recorder_.visits.clear();
  EXPECT_EQ(walk(), 2);
  EXPECT_EQ(recorder_.visits.front(), (Visit{u"Comm\\RZZEB523", u"RZZEB523"}));
}

TEST(InstanceNamesTest, Formats) {
  char16_t out[kInstanceKeyUnits];
  // Name, parameter key and service key share one stem, RZ, the code, 52 and the digit, so number
  // 7 ends in 527.
  format_instance_name(out, kInstanceKeyUnits, u"ZEB", 1);
  EXPECT_EQ(std::u16string(out), u"RZZEB521");
  format_parameter_key(out, kInstanceKeyUnits, u"ZEB", 7);
  EXPECT_EQ(std::u16string(out), u"Comm\\RZZEB527\\Parms");
  format_service_key(out, kInstanceKeyUnits, u"ZEB", 7);
  EXPECT_EQ(std::u16string(out), u"Comm\\RZZEB527");
}

}  // namespace
}  // namespace rz::driver
