// Registry calls and their result codes, against the real registry file.

#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/device_root.h"
#include "platform/registry/delete_tree.h"
#include "platform/registry/store_error.h"
#include "platform/registry/tests/registry_test_util.h"
#include "tests/support/temp_device_root.h"

namespace rz::reg {
namespace {

using testing::get_dword;
using testing::kSentinel;
using testing::set_dword;
using testing::set_text;

// GoogleTest constructs the fixture anew for each test, so root_ exists before a test body starts
// and goes away after it. The tests count on finding none of their keys at the start: the first
// step of the table below expects Comm to be missing, though other tests create it.
class Registry : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

enum class Op { kCreate, kOpen, kDeleteKey, kSetDword, kQuery, kDeleteValue };

// One row of the table. The key operations never read name, so it is null there; for the value
// operations null and the empty string both select the default value.
struct Step {
  Op op;
  const char16_t* path;
  const char16_t* name;
  std::int32_t expected;
};

// Runs one step: the key is opened (or created) first; the result is the
// first code that is not success.
std::int32_t run(const Step& s) {
  HKey k = kSentinel;
  switch (s.op) {
    case Op::kCreate: {
      std::int32_t rc = create_key(kLocalMachine, s.path, kAllAccess, &k, nullptr);
      // Only a successful call hands out a handle, so there is nothing to close on failure.
      if (rc == kSuccess) close_key(k);
      return rc;
    }
    case Op::kOpen: {
      std::int32_t rc = open_key(kLocalMachine, s.path, kQueryValue, &k);
      if (rc == kSuccess) close_key(k);
      return rc;
    }
    case Op::kDeleteKey:
      return delete_key(kLocalMachine, s.path);
    case Op::kSetDword:
      // set_dword creates the key when it is missing, so this operation does not depend on an
      // earlier kCreate step.
      return set_dword(s.path, s.name, 8);
    case Op::kQuery:
    case Op::kDeleteValue: {
      // Opening instead of creating lets a missing key show: a query below a missing Comm ends
      // here with kNotFound, before any value is looked up.
      std::int32_t rc = open_key(kLocalMachine, s.path, kAllAccess, &k);
      if (rc != kSuccess) return rc;
      // Eight bytes hold the four of a dword with room to spare, so a query in the table cannot
      // fail for lack of space.
      std::uint8_t data[8];
      std::uint32_t size = sizeof data;
      rc = s.op == Op::kQuery ? query_value(k, s.name, nullptr, data, &size)
                              : delete_value(k, s.name);
      // rc already holds the result of the value call, so closing the key does not hide it.
      close_key(k);
      return rc;
    }
  }
  return -1;
}

TEST_F(Registry, OperationsGiveThePlatformCodes) {
  // The steps run in order on one registry and build on each other, so moving or inserting one can
  // change what later ones should give. Counting from 0, step 3 creates all the missing levels at
  // once, which is why step 5 finds Comm\RZ. Step 10 writes the default value under a null name
  // and step 11 reads it under an empty one. Steps 15 to 18 delete and recreate the key to show
  // that it comes back without its old values.
  constexpr Step kSteps[] = {
      {Op::kOpen, u"Comm", nullptr, kNotFound},
      {Op::kQuery, u"Comm", u"x", kNotFound},
      {Op::kDeleteKey, u"Comm", nullptr, kNotFound},
      {Op::kCreate, u"Comm\\RZ\\Parms", nullptr, kSuccess},
      {Op::kCreate, u"Comm\\RZ\\Parms", nullptr, kSuccess},
      {Op::kOpen, u"Comm\\RZ", nullptr, kSuccess},
      {Op::kQuery, u"Comm\\RZ\\Parms", u"BusType", kNotFound},
      {Op::kDeleteValue, u"Comm\\RZ\\Parms", u"BusType", kNotFound},
      {Op::kSetDword, u"Comm\\RZ\\Parms", u"BusType", kSuccess},
      {Op::kQuery, u"Comm\\RZ\\Parms", u"BusType", kSuccess},
      {Op::kSetDword, u"Comm\\RZ\\Parms", nullptr, kSuccess},  // the default value
      {Op::kQuery, u"Comm\\RZ\\Parms", u"", kSuccess},
      {Op::kDeleteKey, u"Comm\\RZ", nullptr, kAccessDenied},  // has a subkey
      {Op::kDeleteValue, u"Comm\\RZ\\Parms", u"BusType", kSuccess},
      {Op::kDeleteValue, u"Comm\\RZ\\Parms", u"BusType", kNotFound},
      {Op::kDeleteKey, u"Comm\\RZ\\Parms", nullptr, kSuccess},  // values go with it
      {Op::kOpen, u"Comm\\RZ\\Parms", nullptr, kNotFound},
      {Op::kCreate, u"Comm\\RZ\\Parms", nullptr, kSuccess},
      {Op::kQuery, u"Comm\\RZ\\Parms", nullptr, kNotFound},  // the old default is gone
      {Op::kOpen, u"", nullptr, kSuccess},                   // the root itself
      {Op::kOpen, u"\\Comm", nullptr, kBadKey},
      {Op::kOpen, u"Comm\\\\RZ", nullptr, kBadKey},
      {Op::kOpen, u"Comm\\", nullptr, kBadKey},
      {Op::kCreate, u"\\Comm", nullptr, kBadKey},
      {Op::kDeleteKey, u"", nullptr, kBadKey},
      {Op::kDeleteKey, nullptr, nullptr, kBadKey},
      {Op::kDeleteKey, u"Comm\\\\RZ", nullptr, kBadKey},
  };
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    // Every step fails on the same source line, so the trace gives the index of the row at fault.
    // EXPECT_EQ lets the remaining steps run.
    SCOPED_TRACE(::testing::Message() << "step " << i);
    EXPECT_EQ(run(kSteps[i]), kSteps[i].expected);
  }
}

TEST_F(Registry, CreateReportsWhetherTheKeyIsNew) {
  HKey k = kSentinel;
  // The sentinel is put in before the call so that a disposition that was never written fails the
  // comparison.
  std::uint32_t disposition = kSentinel;
  ASSERT_EQ(create_key(kLocalMachine, u"A\\B", kAllAccess, &k, &disposition), kSuccess);
  EXPECT_EQ(disposition, kCreatedNewKey);
  close_key(k);
  disposition = kSentinel;
  // The same path in another case must find the key made above, not create a second one.
  ASSERT_EQ(create_key(kLocalMachine, u"a\\b", kAllAccess, &k, &disposition), kSuccess);
  EXPECT_EQ(disposition, kOpenedExistingKey);
  HKey below = kSentinel;
  // The path is relative to the handle k, so this makes A\B\C; the open from the root further down
  // confirms where it landed.
  ASSERT_EQ(create_key(k, u"C", kAllAccess, &below, &disposition), kSuccess);
  EXPECT_EQ(disposition, kCreatedNewKey);
  close_key(below);
  close_key(k);
  EXPECT_EQ(open_key(kLocalMachine, u"A\\B\\C", kQueryValue, &k), kSuccess);
  close_key(k);
}

TEST_F(Registry, EveryCallRefusesAHandleThatIsNotOpen) {
  // Two kinds of dead handle are prepared: closed was given back while its key Gone still exists,
  // and deleted was never closed but its key is gone.
  HKey closed = kSentinel;
  ASSERT_EQ(create_key(kLocalMachine, u"Gone", kAllAccess, &closed, nullptr), kSuccess);
  ASSERT_EQ(close_key(closed), kSuccess);
  HKey deleted = kSentinel;
  ASSERT_EQ(create_key(kLocalMachine, u"Deleted", kAllAccess, &deleted, nullptr), kSuccess);
  ASSERT_EQ(delete_key(kLocalMachine, u"Deleted"), kSuccess);

  struct Call {
    const char* what;
    std::function<std::int32_t(HKey)> call;
  };
  // The arguments are kept harmless so that the handle is the reason for the refusal. For
  // instance, setting a value from null with size 0 is accepted on an open key, as
  // EmptyAndBinaryValuesKeepTheirBytes shows.
  const Call kCalls[] = {
      {"open",
       [](HKey h) {
         HKey out = kSentinel;
         auto rc = open_key(h, u"", kAllAccess, &out);
         // A refused open must leave the caller's handle variable as it was.
         EXPECT_EQ(out, kSentinel);
         return rc;
       }},
      {"create",
       [](HKey h) {
         HKey out = kSentinel;
         return create_key(h, u"X", kAllAccess, &out, nullptr);
       }},
      {"query",
       [](HKey h) {
         std::uint32_t size = 4;
         std::uint8_t d[4];
         return query_value(h, u"v", nullptr, d, &size);
       }},
      {"set", [](HKey h) { return set_value(h, u"v", kBinary, nullptr, 0); }},
      {"delete value", [](HKey h) { return delete_value(h, u"v"); }},
      {"delete key", [](HKey h) { return delete_key(h, u"X"); }},
      {"enum key",
       [](HKey h) {
         char16_t n[8];
         std::uint32_t len = 8;
         return enum_key(h, 0, n, &len);
       }},
      {"enum value",
       [](HKey h) {
         char16_t n[8];
         std::uint32_t len = 8;
         return enum_value(h, 0, n, &len, nullptr, nullptr, nullptr);
       }},
  };
  constexpr HKey kNeverOpened = 0x7777;
  for (const auto& c : kCalls) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(closed), kBadKey);
    // A deleted key gives kBadKey here, not kNotFound: the handle itself counts as unusable as
    // long as no key exists at its path.
    EXPECT_EQ(c.call(deleted), kBadKey);
    EXPECT_EQ(c.call(kNeverOpened), kBadKey);
  }
  // A second close of the same handle is an error, while closing the predefined root succeeds and
  // does not disable it: the open below still gets as far as looking for the key.
  EXPECT_EQ(close_key(closed), kBadKey);
  EXPECT_EQ(close_key(kLocalMachine), kSuccess);
  // The create above must not have brought the deleted key back.
  HKey k = kSentinel;
  EXPECT_EQ(open_key(kLocalMachine, u"Deleted", kQueryValue, &k), kNotFound);
  // The handle outlives its key and still has to be closed. That succeeds although every other
  // call on it was refused.
  EXPECT_EQ(close_key(deleted), kSuccess);
}

TEST_F(Registry, HandleNamesItsKeyByPathSoARecreatedKeyIsReachedAgain) {
  HKey k = kSentinel;
  ASSERT_EQ(create_key(kLocalMachine, u"Comm\\Parms", kAllAccess, &k, nullptr), kSuccess);
  ASSERT_EQ(delete_key(kLocalMachine, u"Comm\\Parms"), kSuccess);
  // This recreates the key through a handle of its own and in another case. k, held since before
  // the deletion, must reach the new key and see its value.
  ASSERT_EQ(set_dword(u"Comm\\PARMS", u"BusType", 8), kSuccess);
  std::uint32_t v = kSentinel, size = 4;
  // set_dword stores the low byte first, so reading the four bytes straight into v gives 8 on a
  // little-endian machine.
  EXPECT_EQ(query_value(k, u"bustype", nullptr, reinterpret_cast<std::uint8_t*>(&v), &size),
            kSuccess);
  EXPECT_EQ(v, 8u);
  close_key(k);
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheCaseFirstGiven) {
  ASSERT_EQ(set_dword(u"Comm\\RZZEB521\\Parms", u"BusType", 8), kSuccess);
  // Neither the key nor the value is new despite the different case, so this overwrites 8 with 9
  // and the count below stays at 1.
  ASSERT_EQ(set_dword(u"COMM\\rzzeb521\\PARMS", u"BUSTYPE", 9), kSuccess);
  EXPECT_EQ(get_dword(u"comm\\RzZeB521\\parms", u"bustype"), 9u);
  EXPECT_EQ(testing::count_values(u"Comm\\RZZEB521\\Parms"), 1);

  HKey k = kSentinel;
  ASSERT_EQ(open_key(kLocalMachine, u"COMM", kQueryValue, &k), kSuccess);
  char16_t name[32];
  std::uint32_t len = 32;
  ASSERT_EQ(enum_key(k, 0, name, &len), kSuccess);
  EXPECT_EQ(std::u16string(name), u"RZZEB521");
  // len goes in as the capacity of the buffer, 32, and comes out as the length of the name without
  // its terminator, 8 for RZZEB521.
  EXPECT_EQ(len, 8u);
  close_key(k);

  ASSERT_EQ(open_key(kLocalMachine, u"comm\\rzzeb521\\parms", kQueryValue, &k), kSuccess);
  // enum_key left the length of the last name in len, so the full capacity has to be set again
  // before the next call.
  len = 32;
  ASSERT_EQ(enum_value(k, 0, name, &len, nullptr, nullptr, nullptr), kSuccess);
  EXPECT_EQ(std::u16string(name), u"BusType");
  close_key(k);
}

TEST_F(Registry, TextFitsOnlyWithItsTerminator) {
  // A 259-byte buffer holds 128 characters and the terminator (258 bytes),
  // not 129 (260 bytes).
  struct Case {
    // Characters without the terminator; set_text adds that itself.
    std::size_t chars;
    std::int32_t expected;
  };
  constexpr Case kCases[] = {{128, kSuccess}, {129, kMoreData}, {0, kSuccess}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.chars);
    const std::u16string text(c.chars, u'n');
    // Each round replaces the same value, so the empty text also shows that a shorter one leaves
    // nothing of the longer one behind.
    ASSERT_EQ(set_text(u"Profiles", u"Name", text), kSuccess);
    HKey k = kSentinel;
    ASSERT_EQ(open_key(kLocalMachine, u"Profiles", kQueryValue, &k), kSuccess);
    std::array<std::uint8_t, 259> buf;
    // A known fill makes bytes that the query did not write recognisable afterwards.
    buf.fill(0xcd);
    std::uint32_t size = 259, type = kSentinel;
    EXPECT_EQ(query_value(k, u"Name", &type, buf.data(), &size), c.expected);
    // The size needed is reported whether or not the text fits: 258 for 128 characters, 260 for
    // 129 and 2 for none. A caller can use it to get a larger buffer and ask again.
    EXPECT_EQ(size, 2 * (c.chars + 1));
    EXPECT_EQ(type, kSz);
    if (c.expected == kSuccess) {
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buf.data())), text);
      // The byte just after the text must be untouched. For 128 characters that is index 258, the
      // last of the buffer, so the odd size of 259 keeps this read in range.
      EXPECT_EQ(buf[size], 0xcd);
    } else {
      // Text that does not fit is not cut short; nothing of it is copied.
      EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](auto b) { return b == 0xcd; }));
    }
    close_key(k);
  }
}

TEST_F(Registry, QueryWithoutABufferGivesTypeAndSize) {
  ASSERT_EQ(set_text(u"K", u"T", u"abc"), kSuccess);
  HKey k = kSentinel;
  ASSERT_EQ(open_key(kLocalMachine, u"K", kQueryValue, &k), kSuccess);
  std::uint32_t type = kSentinel, size = kSentinel;
  // With no buffer the call is a question about the size, so it succeeds instead of giving
  // kMoreData.
  EXPECT_EQ(query_value(k, u"t", &type, nullptr, &size), kSuccess);
  EXPECT_EQ(type, kSz);
  // Three characters and the terminator, two bytes each.
  EXPECT_EQ(size, 8u);
  // With every output null the call still tells whether the value exists.
  EXPECT_EQ(query_value(k, u"T", nullptr, nullptr, nullptr), kSuccess);
  std::uint8_t buf[8];
  // A buffer without a size is refused, since its capacity would be unknown.
  EXPECT_EQ(query_value(k, u"T", &type, buf, nullptr), kInvalidParameter);
  size = 8;
  EXPECT_EQ(query_value(k, u"T", nullptr, buf, &size), kSuccess);  // exactly the size
  close_key(k);
}

TEST_F(Registry, EmptyAndBinaryValuesKeepTheirBytes) {
  HKey k = kSentinel;
  ASSERT_EQ(create_key(kLocalMachine, u"K", kAllAccess, &k, nullptr), kSuccess);
  // The zeros at both ends would be lost if the data were handled as text.
  const std::uint8_t bin[] = {0, 1, 0xff, 0};
  ASSERT_EQ(set_value(k, u"Bin", kBinary, bin, 4), kSuccess);
  ASSERT_EQ(set_value(k, u"Empty", kNone, nullptr, 0), kSuccess);
  // Null data is accepted only together with size 0, as for Empty above.
  EXPECT_EQ(set_value(k, u"Bad", kBinary, nullptr, 4), kInvalidParameter);
  std::uint8_t buf[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  std::uint32_t size = 8, type = kSentinel;
  ASSERT_EQ(query_value(k, u"Bin", &type, buf, &size), kSuccess);
  EXPECT_EQ(size, 4u);
  // The fifth byte is compared as well: it must still be the 9 put there before, since only four
  // bytes were stored.
  EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 5), (std::vector<std::uint8_t>{0, 1, 0xff, 0, 9}));
  // The query above left 4 in size, so the capacity is set again.
  size = 8;
  ASSERT_EQ(query_value(k, u"Empty", &type, buf, &size), kSuccess);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(type, kNone);
  close_key(k);
}

TEST_F(Registry, EnumerationFollowsCreationOrder) {
  // The names are deliberately out of alphabetical order, which would be alpha, Mid, Zeta. Each
  // becomes both a subkey and a value of P, so the two lists can be compared.
  for (const char16_t* name : {u"Zeta", u"alpha", u"Mid"}) {
    HKey k = kSentinel;
    ASSERT_EQ(
        create_key(kLocalMachine, (std::u16string(u"P\\") + name).c_str(), kAllAccess, &k, nullptr),
        kSuccess);
    close_key(k);
    ASSERT_EQ(set_dword(u"P", name, 1), kSuccess);
  }
  ASSERT_EQ(set_dword(u"P", u"ZETA", 2), kSuccess);  // an update keeps its place
  // Only the subkey alpha goes; the value of that name in P stays, which is why it is still in the
  // list of values below.
  ASSERT_EQ(delete_key(kLocalMachine, u"P\\alpha"), kSuccess);
  // Writing a default value is enough to create Late, which must come after the older subkeys and
  // not take the place alpha left.
  ASSERT_EQ(set_dword(u"P\\Late", nullptr, 1), kSuccess);

  HKey p = kSentinel;
  ASSERT_EQ(open_key(kLocalMachine, u"P", kQueryValue, &p), kSuccess);
  std::vector<std::u16string> keys, values;
  char16_t name[16];
  std::uint32_t len = 16;
  // len is reset every round because the call overwrites it. After Zeta it would be 4, too small a
  // capacity for alpha or Late with a terminator.
  for (std::uint32_t i = 0; enum_key(p, i, name, &len) == kSuccess; ++i, len = 16)
    keys.push_back(name);
  for (std::uint32_t i = 0; enum_value(p, i, name, &len, nullptr, nullptr, nullptr) == kSuccess;
       ++i, len = 16) {
    values.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Zeta", u"Mid", u"Late"}));
  EXPECT_EQ(values, (std::vector<std::u16string>{u"Zeta", u"alpha", u"Mid"}));
  len = 16;
  // Index 3 is one past the last of three entries. The loops stop at any failure, so the exact
  // code is checked here.
  EXPECT_EQ(enum_key(p, 3, name, &len), kNoMoreItems);
  EXPECT_EQ(enum_value(p, 3, name, &len, nullptr, nullptr, nullptr), kNoMoreItems);
  close_key(p);
}

TEST_F(Registry, EnumerationIntoTooSmallABufferWritesOnlyTheSizes) {
  ASSERT_EQ(set_text(u"P\\Child", u"Name", u"abcd"), kSuccess);
  HKey p = kSentinel;
  ASSERT_EQ(open_key(kLocalMachine, u"P", kQueryValue, &p), kSuccess);
  char16_t name[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  std::uint32_t len = 5;  // "Child" needs 6 with its terminator
  EXPECT_EQ(enum_key(p, 0, name, &len), kMoreData);
  // The length reported leaves out the terminator, so a caller has to allow one character more
  // than this, as the next call does.
  EXPECT_EQ(len, 5u);
  EXPECT_EQ(name[0], u'#');
  len = 6;
  EXPECT_EQ(enum_key(p, 0, name, &len), kSuccess);
  EXPECT_EQ(std::u16string(name), u"Child");
  close_key(p);

  ASSERT_EQ(open_key(kLocalMachine, u"P\\Child", kQueryValue, &p), kSuccess);
  std::uint8_t data[8];
  std::fill(std::begin(data), std::end(data), 0xcd);
  std::uint32_t size = 8, type = kSentinel;
  len = 8;
  // The buffer still holds Child from the call above, so the mark is put back to show whether it
  // is written again.
  name[0] = u'#';
  // The name would fit, with 5 of 8 characters, but the data would not. Neither is written then,
  // while both sizes and the type are.
  EXPECT_EQ(enum_value(p, 0, name, &len, &type, data, &size), kMoreData);  // 10 bytes
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(type, kSz);
  EXPECT_EQ(len, 4u);
  EXPECT_EQ(name[0], u'#');
  EXPECT_EQ(data[0], 0xcd);
  close_key(p);
}

TEST_F(Registry, ReadsNeedTheQueryRight) {
  ASSERT_EQ(set_dword(u"K", u"V", 1), kSuccess);
  HKey k = kSentinel;
  // Opening with no rights succeeds; the missing right shows only when something is read. The
  // value exists, so kAccessDenied below cannot stem from a wrong name.
  ASSERT_EQ(open_key(kLocalMachine, u"K", 0, &k), kSuccess);
  std::uint32_t size = 4;
  std::uint8_t d[4];
  EXPECT_EQ(query_value(k, u"V", nullptr, d, &size), kAccessDenied);
  char16_t name[8];
  std::uint32_t len = 8;
  EXPECT_EQ(enum_value(k, 0, name, &len, nullptr, nullptr, nullptr), kAccessDenied);
  close_key(k);
}

TEST_F(Registry, DeleteTreeRemovesEverythingBelow) {
  // This creates all four levels, so the delete below has to go down through several subkeys,
  // which delete_key alone refuses.
  ASSERT_EQ(set_dword(u"Comm\\RZ1\\Parms\\Deep", u"V", 1), kSuccess);
  ASSERT_EQ(set_dword(u"Comm\\RZ1", u"V", 1), kSuccess);
  ASSERT_EQ(set_dword(u"Comm\\RZ2", u"V", 2), kSuccess);
  EXPECT_EQ(delete_tree(kLocalMachine, u"comm\\rz1"), kSuccess);
  EXPECT_EQ(get_dword(u"Comm\\RZ1\\Parms\\Deep", u"V"), std::nullopt);
  EXPECT_EQ(get_dword(u"Comm\\RZ1", u"V"), std::nullopt);
  // The sibling under the same parent must survive.
  EXPECT_EQ(get_dword(u"Comm\\RZ2", u"V"), 2u);
  EXPECT_EQ(delete_tree(kLocalMachine, u"Comm\\RZ1"), kNotFound);
  // An empty path names the root itself, which may be opened but not deleted.
  EXPECT_EQ(delete_tree(kLocalMachine, u""), kBadKey);
}

TEST_F(Registry, RegistryLivesInTheDeviceRootPrivately) {
  ASSERT_EQ(set_dword(u"K", u"V", 5), kSuccess);
  // SQLite keeps the write-ahead log beside the database while it is in use and normally removes
  // it when the last connection closes, so both files are checked before reset().
  for (const char* file : {"registry.db", "registry.db-wal"}) {
    SCOPED_TRACE(file);
    struct stat st {};
    ASSERT_EQ(::stat((root_ / file).c_str(), &st), 0);
    // The mask drops the file type and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  reset();  // the file is read again
  EXPECT_EQ(get_dword(u"K", u"V"), 5u);

  // Another device root has another registry.
  rz::os::set_device_root_override(root_ / "other");
  reset();
  EXPECT_EQ(get_dword(u"K", u"V"), std::nullopt);
  rz::os::set_device_root_override(root_.path());
  reset();
  // The first registry still has its value, so visiting the other root did not touch it.
  EXPECT_EQ(get_dword(u"K", u"V"), 5u);
}

TEST_F(Registry, UnusableDeviceRootFailsTheStoreWithAMessage) {
  // The stream is a temporary, closed at the end of the statement, so the file exists before it is
  // used. A regular file cannot contain a folder, which makes the path below impossible to create.
  std::ofstream(root_ / "plain-file") << "not a folder";
  rz::os::set_device_root_override(root_ / "plain-file" / "device");
  reset();
  EXPECT_EQ(set_dword(u"K", u"V", 1), kStoreFailed);
  // The message has to name the path, since kStoreFailed alone does not say what went wrong.
  EXPECT_NE(last_store_error().find("plain-file"), std::string::npos) << last_store_error();
  rz::os::set_device_root_override(root_.path());
  reset();
  // The failure does not stick: with a usable root and a reset() the same call works.
  EXPECT_EQ(set_dword(u"K", u"V", 1), kSuccess);
}

}  // namespace
}  // namespace rz::reg
