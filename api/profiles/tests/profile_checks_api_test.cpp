// Every argument check of the profile functions: the code, the check text
// in the exit line, and that nothing changed.

#include <functional>

#include "api/profiles/tests/profile_api_fixture.h"

namespace rz::profiles::testing {
namespace {

// Preset for the output variable in NumberAccessors. As an int32 it is negative and so outside
// every range in kNumberCases; a getter that reports success without writing is caught.
constexpr std::uint32_t kSentinel = 0xdeadbeef;

// One refused call. code is the result it must return; function and check are the two parts that
// last_function() and last_check() cut out of the exit line.
struct CheckCase {
  const char* function;
  std::function<RZRESULT()> call;
  RZRESULT code;
  const char* check;
};

class ProfileChecks : public ProfileApiTest {
 protected:
  // The base set-up resets the library state, so the profiles are initialised after it. A fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    ProfileApiTest::SetUp();
    ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  }

  // The expectations are non-fatal, so one wrong row does not hide the rows after it; the scoped
  // trace tells which row failed.
  static void run(const std::vector<CheckCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.function) + ": " + c.check);
      EXPECT_EQ(c.call(), c.code);
      // The name matters as much as the text: "Val == NULL" belongs to many rows, so the text
      // alone could come from an earlier call's exit line.
      EXPECT_EQ(last_function(), c.function);
      EXPECT_EQ(last_check(), c.check);
    }
  }
};

// Scratch arguments for the lambdas, which capture nothing. Their contents carry over from row to
// row, so a row that depends on a certain length sets g_u32 itself.
RZCHAR g_text[300];
std::uint32_t g_u32;
char g_key[32];

// Fills only the header of a zeroed buffer, so that type and size can be wrong independently:
// identity(2, 20) passes the type check and fails on the size.
IdentityBuffer identity(std::uint32_t type, std::uint32_t size) {
  IdentityBuffer b{};
  b.TS = {type, size};
  return b;
}
// The pair 12 and 160 passes both header checks; the rows change one of the two to reach one
// particular refusal.
KeyBuffer key_buffer(std::uint32_t type, std::uint32_t size) {
  KeyBuffer b{};
  b.TS = {type, size};
  return b;
}

const std::vector<CheckCase>& store_cases() {
  // Handles 0 and 15 are refused, while 1 passes the handle check and lets a later argument be
  // tested. Several rows leave g_u32 at whatever value it has, which also pins the order of the
  // checks: a bad handle or a null pointer is reported before a size that is too small.
  static const std::vector<CheckCase> cases = {
      {"RZCurrentProfileNumberGet", [] { return RZCurrentProfileNumberGet(nullptr); },
       RZ_INVALID_PARAMETER, "Val == NULL"},
      {"RZFirstProfileHandleGet", [] { return RZFirstProfileHandleGet(nullptr); },
       RZ_INVALID_PARAMETER, "Val == NULL"},
      {"RZNextProfileHandleGet", [] { return RZNextProfileHandleGet(0, &g_u32); },
       RZ_INVALID_PARAMETER, "!ValidHandle (Cur)"},
      {"RZNextProfileHandleGet", [] { return RZNextProfileHandleGet(15, &g_u32); },
       RZ_INVALID_PARAMETER, "!ValidHandle (Cur)"},
      {"RZNextProfileHandleGet", [] { return RZNextProfileHandleGet(1, nullptr); },
       RZ_INVALID_PARAMETER, "Val == NULL"},
      {"RZConfigNameGet", [] { return RZConfigNameGet(0, g_text, &g_u32); }, RZ_INVALID_PARAMETER,
       "!ValidHandle (Cur)"},
      {"RZConfigNameGet", [] { return RZConfigNameGet(1, nullptr, &g_u32); }, RZ_INVALID_PARAMETER,
       "Val == NULL"},
      {"RZConfigNameGet", [] { return RZConfigNameGet(1, g_text, nullptr); }, RZ_INVALID_PARAMETER,
       "Size == NULL"},
      {"RZConfigNameGet",
       [] {
         // One below the 256 characters the function insists on. A smaller buffer is refused
         // outright, even if the name itself would fit.
         g_u32 = 255;
         return RZConfigNameGet(1, g_text, &g_u32);
       },
       RZ_INVALID_PARAMETER, "*Size < SIZEOF (recRezonInfo.szConfigName)"},
      {"RZProfileIns", [] { return RZProfileIns(nullptr); }, RZ_INVALID_PARAMETER, "Val == NULL"},
      {"RZProfileDel", [] { return RZProfileDel(0); }, RZ_INVALID_PARAMETER, "!ValidHandle (Cur)"},
      {"RZProfileDel", [] { return RZProfileDel(15); }, RZ_INVALID_PARAMETER, "!ValidHandle (Cur)"},
      {"RZCurrentProfileGet", [] { return RZCurrentProfileGet(0); }, RZ_INVALID_PARAMETER,
       "!ValidHandle (Cur)"},
      {"RZCurrentProfileGet", [] { return RZCurrentProfileGet(15); }, RZ_INVALID_PARAMETER,
       "!ValidHandle (Cur)"},
      {"RZActiveProfileGet", [] { return RZActiveProfileGet(nullptr); }, RZ_INVALID_PARAMETER,
       "Val == NULL"},
      {"RZActiveProfileSet", [] { return RZActiveProfileSet(nullptr); }, RZ_INVALID_PARAMETER,
       "Val == NULL"},
      {"RZREGIdentityGet", [] { return RZREGIdentityGet(nullptr); }, RZ_INVALID_PARAMETER,
       "Val == NULL"},
      {"RZREGIdentityGet",
       [] {
         auto b = identity(3, 24);
         return RZREGIdentityGet(&b);
       },
       RZ_INVALID_PARAMETER, "Val->TS.Type != IdentityBufferType"},
      {"RZREGIdentityGet",
       [] {
         // Type 2 is the right one, so the call gets past the type check and the size is what it
         // reports.
         auto b = identity(2, 20);
         return RZREGIdentityGet(&b);
       },
       RZ_INVALID_PARAMETER, "Val->TS.Size != sizeof (IdentityBuffer)"},
  };
  return cases;
}

const std::vector<CheckCase>& key_cases() {
  // Keys are numbered 0 to 3, so 4 and -1 are the nearest misses. The key texts each break one
  // rule of asc_hex: "abcdef" has six characters where 0, 5 or 13 are allowed, "ab\tde" has the
  // right length but a control character, nine hex digits do not make whole bytes, and
  // "012345678g" has ten characters of which one is no digit.
  static const std::vector<CheckCase> cases = {
      {"RZCurrentProfileEncryptionEnabledGet",
       [] { return RZCurrentProfileEncryptionEnabledGet(nullptr); }, RZ_INVALID_PARAMETER,
       "Val == NULL"},
      {"RZCurrentProfileEncryptionEnabledSet",
       [] { return RZCurrentProfileEncryptionEnabledSet(2); }, RZ_INVALID_PARAMETER,
       "!((Val == FALSE) || (Val == TRUE))"},
      {"RZCurrentProfileEncryptionEnabledSet",
       [] { return RZCurrentProfileEncryptionEnabledSet(-1); }, RZ_INVALID_PARAMETER,
       "!((Val == FALSE) || (Val == TRUE))"},
      {"RZCurrentProfileEncryptionActiveKeyGet",
       [] { return RZCurrentProfileEncryptionActiveKeyGet(nullptr); }, RZ_INVALID_PARAMETER,
       "Val == NULL"},
      {"RZCurrentProfileEncryptionActiveKeySet",
       [] { return RZCurrentProfileEncryptionActiveKeySet(4); }, RZ_INVALID_PARAMETER,
       "!INTERVAL (0, <=, Val, <, MAX_NUM_KEYS)"},
      {"RZCurrentProfileEncryptionActiveKeySet",
       [] { return RZCurrentProfileEncryptionActiveKeySet(-1); }, RZ_INVALID_PARAMETER,
       "!INTERVAL (0, <=, Val, <, MAX_NUM_KEYS)"},
      {"RZCurrentProfileEncryptionKeyGet",
       [] {
         // 32 is more than the 26 characters the length check asks for, so only the key number can
         // cause the refusal.
         g_u32 = 32;
         return RZCurrentProfileEncryptionKeyGet(4, &g_u32, g_key, &g_u32);
       },
       RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, KeyNum, <, MAX_NUM_KEYS)"},
      {"RZCurrentProfileEncryptionKeyGet",
       [] {
         g_u32 = 32;
         return RZCurrentProfileEncryptionKeyGet(0, nullptr, g_key, &g_u32);
       },
       RZ_INVALID_PARAMETER, "AscHex == NULL"},
      {"RZCurrentProfileEncryptionKeyGet",
       [] {
         g_u32 = 32;
         return RZCurrentProfileEncryptionKeyGet(0, &g_u32, nullptr, &g_u32);
       },
       RZ_INVALID_PARAMETER, "KeyVal == NULL"},
      {"RZCurrentProfileEncryptionKeyGet",
       [] { return RZCurrentProfileEncryptionKeyGet(0, &g_u32, g_key, nullptr); },
       RZ_INVALID_PARAMETER, "KeyLen == NULL"},
      {"RZCurrentProfileEncryptionKeyGet",
       [] {
         // The longest key has 13 bytes, which take 26 characters when shown in hex. 25 is one
         // short, and is refused whatever the length of the stored key.
         std::uint32_t f, l = 25;
         return RZCurrentProfileEncryptionKeyGet(0, &f, g_key, &l);
       },
       RZ_INVALID_PARAMETER, "*KeyLen < 2*13"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(4, RZ_KEYASC, "abcde", 5); },
       RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, KeyNum, <, MAX_NUM_KEYS)"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(0, 2, "abcde", 5); }, RZ_INVALID_PARAMETER,
       "!((AscHex == RZ_KEYASC) || (AscHex == RZ_KEYHEX))"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, nullptr, 5); },
       RZ_INVALID_PARAMETER, "KeyVal == NULL"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "abcdef", 6); },
       RZ_INVALID_PARAMETER, "asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, "ab\tde", 5); },
       RZ_INVALID_PARAMETER, "asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(0, RZ_KEYHEX, "0123456789", 9); },
       RZ_INVALID_PARAMETER, "asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"},
      {"RZCurrentProfileEncryptionKeySet",
       [] { return RZCurrentProfileEncryptionKeySet(0, RZ_KEYHEX, "012345678g", 10); },
       RZ_INVALID_PARAMETER, "asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"},
      {"RZCurrentProfileEncryptionGet", [] { return RZCurrentProfileEncryptionGet(nullptr); },
       RZ_INVALID_PARAMETER, "Val == NULL"},
      {"RZCurrentProfileEncryptionGet",
       [] {
         // The size is right and the type is off by one, so the type check alone decides.
         auto b = key_buffer(11, 160);
         return RZCurrentProfileEncryptionGet(&b);
       },
       RZ_INVALID_PARAMETER, "Val->TS.Type != KeyBufferType"},
      {"RZCurrentProfileEncryptionGet",
       [] {
         // One byte too few; the matching row for the setter has one too many. Together they show
         // that the size must be equal, not merely large enough.
         auto b = key_buffer(12, 159);
         return RZCurrentProfileEncryptionGet(&b);
       },
       RZ_INVALID_PARAMETER, "Val->TS.Size != sizeof (KeyBuffer)"},
      {"RZCurrentProfileEncryptionSet", [] { return RZCurrentProfileEncryptionSet(nullptr); },
       RZ_INVALID_PARAMETER, "Val == NULL"},
      {"RZCurrentProfileEncryptionSet",
       [] {
         auto b = key_buffer(11, 160);
         return RZCurrentProfileEncryptionSet(&b);
       },
       RZ_INVALID_PARAMETER, "Val->TS.Type != KeyBufferType"},
      {"RZCurrentProfileEncryptionSet",
       [] {
         auto b = key_buffer(12, 161);
         return RZCurrentProfileEncryptionSet(&b);
       },
       RZ_INVALID_PARAMETER, "Val->TS.Size != sizeof (KeyBuffer)"},
      {"RZCurrentProfileEncryptionSet",
       [] {
         // The header is valid here, so the contents are examined. 2 is neither RZ_KEYASC nor
         // RZ_KEYHEX, and bad contents give RZ_DATA_NOT_WRITEABLE where a bad header gives
         // RZ_INVALID_PARAMETER.
         auto b = key_buffer(12, 160);
         b.AsciiHex = 2;
         return RZCurrentProfileEncryptionSet(&b);
       },
       RZ_DATA_NOT_WRITEABLE, "ValidEncryptionData (Val) != RZ_SUCCESS"},
  };
  return cases;
}

TEST_F(ProfileChecks, StoreAndListFunctions) { run(store_cases()); }
TEST_F(ProfileChecks, KeyFunctions) { run(key_cases()); }

// The text accessors share one shape; each row has its own check texts.
struct TextCase {
  const char* get_name;
  const char* set_name;
  // The size goes in as the capacity in characters and comes out as the length of the text without
  // its terminator.
  RZRESULT (*get)(RZCHAR*, std::uint32_t*);
  RZRESULT (*set)(const RZCHAR*, std::uint32_t);
  // The member name as the check texts spell it: szOwnSSID becomes "*Size < SIZEOF
  // (recRezonInfo.szOwnSSID)" for the getter and "Size > SIZEOF (recRezonInfo.szOwnSSID)" for the
  // setter.
  const char* field;
};
constexpr TextCase kTextCases[] = {
    {"RZCurrentProfileNameGet", "RZCurrentProfileNameSet", RZCurrentProfileNameGet,
     RZCurrentProfileNameSet, "szConfigName"},
    {"RZCurrentProfileSSIDGet", "RZCurrentProfileSSIDSet", RZCurrentProfileSSIDGet,
     RZCurrentProfileSSIDSet, "szOwnSSID"},
    {"RZCurrentProfileOwnNameGet", "RZCurrentProfileOwnNameSet", RZCurrentProfileOwnNameGet,
     RZCurrentProfileOwnNameSet, "szOwnName"},
    {"RZCurrentProfileDesiredSSIDGet", "RZCurrentProfileDesiredSSIDSet",
     RZCurrentProfileDesiredSSIDGet, RZCurrentProfileDesiredSSIDSet, "szDesiredSSID"},
    {"RZCurrentProfileEncryptedGet", "RZCurrentProfileEncryptedSet", RZCurrentProfileEncryptedGet,
     RZCurrentProfileEncryptedSet, "szEncryption"},
};

TEST_F(ProfileChecks, TextAccessors) {
  for (const auto& t : kTextCases) {
    SCOPED_TRACE(t.get_name);
    const std::string field = t.field;
    RZCHAR buf[300];
    std::uint32_t size = 256;
    EXPECT_EQ(t.get(nullptr, &size), RZ_INVALID_PARAMETER);
    EXPECT_EQ(last_check(), "Val == NULL");
    EXPECT_EQ(t.get(buf, nullptr), RZ_INVALID_PARAMETER);
    EXPECT_EQ(last_check(), "Size == NULL");
    // One too small. The size and the marked first character must both be unchanged afterwards,
    // which shows that a refused get writes to neither argument.
    size = 255;
    buf[0] = 0xBEEF;
    EXPECT_EQ(t.get(buf, &size), RZ_INVALID_PARAMETER);
    EXPECT_EQ(last_check(), "*Size < SIZEOF (recRezonInfo." + field + ")");
    EXPECT_EQ(last_function(), t.get_name);
    EXPECT_EQ(size, 255u);
    EXPECT_EQ(buf[0], 0xBEEF);
    size = 256;
    EXPECT_EQ(t.get(buf, &size), RZ_SUCCESS);
    const std::u16string before(buf, size);

    EXPECT_EQ(t.set(nullptr, 1), RZ_INVALID_PARAMETER);
    EXPECT_EQ(last_check(), "Val == NULL");
    const std::u16string text = u"Changed";
    // One above the accepted 256. The text is much shorter than that, so the count has to be
    // refused before it is used to read characters.
    EXPECT_EQ(t.set(text.c_str(), 257), RZ_INVALID_PARAMETER);
    EXPECT_EQ(last_check(), "Size > SIZEOF (recRezonInfo." + field + ")");
    EXPECT_EQ(last_function(), t.set_name);
    // The successful get above replaced size with the length of the text, so the capacity has to
    // be set again. The get is asserted because comparing a buffer it did not fill would prove
    // nothing.
    size = 256;
    ASSERT_EQ(t.get(buf, &size), RZ_SUCCESS);
    EXPECT_EQ(std::u16string(buf, size), before) << "a refused set changed the field";
  }
}

TEST_F(ProfileChecks, TextSetLimits) {
  // 256 is accepted; at most 255 characters land, stopping at the terminator.
  const std::u16string long_text(300, u'x');
  // The text has 300 characters, so no terminator lies within the first 256 and the cut to 255 can
  // only come from the field's own limit.
  ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(long_text.c_str(), 256), RZ_SUCCESS);
  RZCHAR buf[260];
  // The mark tells zeros that the getter wrote from memory it left alone. Element 256 lies just
  // past the size passed in and must keep its mark.
  std::fill(std::begin(buf), std::end(buf), char16_t{0xBEEF});
  std::uint32_t size = 256;
  ASSERT_EQ(RZCurrentProfileDesiredSSIDGet(buf, &size), RZ_SUCCESS);
  EXPECT_EQ(size, 255u);
  EXPECT_EQ(buf[255], 0);  // zero-filled to 256
  EXPECT_EQ(buf[256], 0xBEEF);

  // Now the count ends the copy before the terminator does: 3 of the 6 characters are taken, and
  // nothing of the 255 x's may remain behind them.
  ASSERT_EQ(RZCurrentProfileDesiredSSIDSet(u"Office", 3), RZ_SUCCESS);
  // size is 255 after the get above, which the getter would refuse as too small.
  size = 256;
  RZCurrentProfileDesiredSSIDGet(buf, &size);
  EXPECT_EQ(std::u16string(buf, size), u"Off");
}

TEST_F(ProfileChecks, NameSetTakesTheWholeText) {
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  // The size only gates the call; the name is the caller's whole text.
  ASSERT_EQ(RZCurrentProfileNameSet(u"Workshop", 2), RZ_SUCCESS);
  // A copy limited by the count, as RZCurrentProfileDesiredSSIDSet makes it, would give "Wo" here.
  EXPECT_EQ(profile_name(), u"Workshop");
  RZCHAR buf[256];
  std::uint32_t size = 256;
  // The new name must also be visible through the profile's handle, although RZCurrentProfileSet
  // has not been called.
  ASSERT_EQ(RZConfigNameGet(h, buf, &size), RZ_SUCCESS);
  EXPECT_EQ(std::u16string(buf, size), u"Workshop");
}

struct NumberCase {
  const char* set_name;
  RZRESULT (*get)(std::int32_t*);
  RZRESULT (*set)(std::int32_t);
  std::int32_t low;
  // Inclusive, even where the check text ends in "<": for the network type 7 is accepted and 8 is
  // refused.
  std::int32_t high;
  const char* check;
};
constexpr NumberCase kNumberCases[] = {
    {"RZCurrentProfilePortTypeSet", RZCurrentProfilePortTypeGet, RZCurrentProfilePortTypeSet, 1, 3,
     "!INTERVAL (1, <=, Val, <=, 3)"},
    {"RZCurrentProfileChannelSet", RZCurrentProfileChannelGet, RZCurrentProfileChannelSet, 1, 14,
     "!INTERVAL (1, <=, Val, <=, 14)"},
    {"RZCurrentProfilePMEnabledSet", RZCurrentProfilePMEnabledGet, RZCurrentProfilePMEnabledSet, 0,
     2, "!INTERVAL (0, <=, Val, <=, 2)"},
    {"RZCurrentProfileRadioStatusSet", RZCurrentProfileRadioStatusGet,
     RZCurrentProfileRadioStatusSet, 0, 1, "!INTERVAL (0, <=, Val, <=, 1)"},
    {"RZCurrentProfileCreateIBSSSet", RZCurrentProfileCreateIBSSGet, RZCurrentProfileCreateIBSSSet,
     0, 1, "!INTERVAL (0, <=, Val, <=, 1)"},
    {"RZCurrentProfileNetworkTypeSet", RZCurrentProfileNetworkTypeGet,
     RZCurrentProfileNetworkTypeSet, 0, 7, "!INTERVAL (0, <=, Val, <, MAX_INFRASTRUCTURE)"},
    {"RZCurrentProfileTCPIPBehaviorSet", RZCurrentProfileTCPIPBehaviorGet,
     RZCurrentProfileTCPIPBehaviorSet, 0, 1, "!INTERVAL (0, <=, Val, <=, 1)"},
};

TEST_F(ProfileChecks, NumberAccessors) {
  for (const auto& n : kNumberCases) {
    SCOPED_TRACE(n.set_name);
    EXPECT_EQ(n.get(nullptr), RZ_INVALID_PARAMETER);
    EXPECT_EQ(last_check(), "Val == NULL");
    // The order matters: high is set last, and the refused sets below expect to find it still in
    // the field.
    for (std::int32_t good : {n.low, n.high}) {
      EXPECT_EQ(n.set(good), RZ_SUCCESS);
      std::int32_t v = static_cast<std::int32_t>(kSentinel);
      EXPECT_EQ(n.get(&v), RZ_SUCCESS);
      EXPECT_EQ(v, good);
    }
    // For the channel these are 0, 15 and the smallest int32. That one is written as a difference
    // because 2147483648 does not fit an int, and the minus sign would be applied only afterwards.
    for (std::int32_t bad : {n.low - 1, n.high + 1, -2147483647 - 1}) {
      EXPECT_EQ(n.set(bad), RZ_INVALID_PARAMETER);
      EXPECT_EQ(last_check(), n.check);
      EXPECT_EQ(last_function(), n.set_name);
      // -1 is never equal to high, so a get that writes nothing fails the comparison as well.
      std::int32_t v = -1;
      n.get(&v);
      EXPECT_EQ(v, n.high) << "a refused set changed the field";
    }
  }
}

}  // namespace
}  // namespace rz::profiles::testing
