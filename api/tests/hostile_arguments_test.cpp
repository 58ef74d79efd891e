// Every export of the library's record and connection interface called with
// hostile arguments: missing pointers, sizes 0 and huge, lengths past the
// buffers, wrong typed-buffer headers, and a driver that answers every read
// with the longest record it can claim. Buffers are heap blocks of exactly
// the size the interface promises to stay within, so the sanitizer build
// catches any access past them.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "api/tests/api_fixture.h"
#include "api/tests/fake_card.h"
#include "rzapi.h"

namespace rz::api::testing {
namespace {

using ScalarGet = RZRESULT (*)(std::int32_t*);
using ScalarSet = RZRESULT (*)(std::int32_t);
using AddressGet = RZRESULT (*)(std::uint8_t*);
using AddressSet = RZRESULT (*)(const std::uint8_t*);
using TextGet = RZRESULT (*)(RZCHAR*, std::uint32_t*);
using TextSet = RZRESULT (*)(const RZCHAR*, std::uint32_t);
using BytesGet = RZRESULT (*)(std::uint8_t*, std::uint32_t*);
using BytesSet = RZRESULT (*)(const std::uint8_t*, std::uint32_t);

// Calls the library through tables of function pointers grouped by signature, so one loop puts the
// same bad arguments to a whole family of exports. call_everything() runs those loops and then the
// exports with signatures of their own. The tests repeat it connected to a greedy driver, through
// temporary connections and with no driver, so it checks only results that hold in all three.
// Other calls are made for their memory accesses alone, and their results are ignored.
constexpr ScalarGet kScalarGets[] = {
#define RZ_SCALAR_RW(get, set, ...) &get,
#define RZ_SCALAR_RO(get, ...) &get,
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
};
// Read-only members expand to nothing here, so the same list yields setters for the writable ones
// only.
constexpr ScalarSet kScalarSets[] = {
#define RZ_SCALAR_RW(get, set, ...) &set,
#define RZ_SCALAR_RO(get, ...)
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
};
constexpr AddressGet kAddressGets[] = {&RZOwnMACAddressGet, &RZWDSAddressGet, &RZCurrentBSSIDGet,
                                       &RZOwnMACAdrGet};
constexpr AddressSet kAddressSets[] = {&RZOwnMACAddressSet, &RZWDSAddressSet, &RZOwnMACAdrSet};
constexpr TextGet kTextGets[] = {&RZSSIDGet,         &RZOwnNameGet,           &RZDesiredSSIDGet,
                                 &RZScanSSIDGet,     &RZRegulatoryDomainsGet, &RZCurrentSSIDGet,
                                 &RZGeneralErrorStringGet, &RZReturnStringGet};
constexpr TextSet kTextSets[] = {&RZSSIDSet, &RZOwnNameSet, &RZDesiredSSIDSet, &RZScanSSIDSet};
constexpr BytesGet kBytesGets[] = {&RZGroupAddressesGet, &RZNICSerialNumberGet, &RZCISGet,
                                   &RZReadSPGet, &RZFileNameGet};
constexpr BytesSet kBytesSets[] = {&RZGroupAddressesSet, &RZEncryptionSet};

constexpr std::uint32_t kHuge = 0xFFFFFFFF;
constexpr std::size_t kRecordBytes = 8192;  // the most one record carries

// Allocates exactly n elements with no slack, so that the sanitizer can see an access even one
// element past the end.
template <typename T>
std::unique_ptr<T[]> block_of(std::size_t n, T fill) {
  auto p = std::make_unique<T[]>(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = fill;
  return p;
}

// Tries a null pointer, a wrong type, an all-zero header and a size one too large, each of which
// must be refused, and then a correct header. The type must be checked before the body is touched,
// since the first two headers have no body behind them.
template <typename Buffer>
void call_typed(RZRESULT (*fn)(Buffer*), std::uint32_t type) {
  EXPECT_EQ(fn(nullptr), RZ_INVALID_PARAMETER);
  // A block that holds only the header: a wrong header is read, nothing more.
  auto header = std::make_unique<RZTypeSize>();
  *header = {type + 1, sizeof(Buffer)};
  EXPECT_EQ(fn(reinterpret_cast<Buffer*>(header.get())), RZ_INVALID_PARAMETER);
  *header = {0, 0};
  EXPECT_EQ(fn(reinterpret_cast<Buffer*>(header.get())), RZ_INVALID_PARAMETER);
  auto wrong_size = std::make_unique<Buffer>();
  wrong_size->TS = {type, sizeof(Buffer) + 1};
  EXPECT_EQ(fn(wrong_size.get()), RZ_INVALID_PARAMETER);
  auto right = std::make_unique<Buffer>();
  right->TS = {type, sizeof(Buffer)};
  // The result is not checked because it depends on whether a driver answers.
  fn(right.get());
}

void call_everything() {
  for (ScalarGet get : kScalarGets) {
    EXPECT_EQ(get(nullptr), RZ_INVALID_PARAMETER);
    auto value = std::make_unique<std::int32_t>();
    get(value.get());
  }
  for (ScalarSet set : kScalarSets) {
    // Both ends of the range and values around zero and just past 16 bits; whether a value is
    // accepted depends on the member, so only the call matters.
    for (std::int32_t v : {INT32_MIN, -1, 0, 1, 65536, INT32_MAX}) set(v);
  }
  for (AddressGet get : kAddressGets) {
    EXPECT_EQ(get(nullptr), RZ_INVALID_PARAMETER);
    get(block_of<std::uint8_t>(6, 0).get());
  }
  for (AddressSet set : kAddressSets) {
    EXPECT_EQ(set(nullptr), RZ_INVALID_PARAMETER);
    set(block_of<std::uint8_t>(6, 0xFF).get());
    set(block_of<std::uint8_t>(6, 0x02).get());
  }
  for (TextGet get : kTextGets) {
    std::uint32_t size = 40;
    EXPECT_EQ(get(nullptr, &size), RZ_INVALID_PARAMETER);
    auto text = block_of<RZCHAR>(33, 0xBEEF);
    EXPECT_EQ(get(text.get(), nullptr), RZ_INVALID_PARAMETER);
    // Each of these sizes, even with a terminator added, fits the 33 units allocated.
    for (std::uint32_t s : {0u, 1u, 9u, 31u}) {
      size = s;
      get(text.get(), &size);
    }
    // Texts promise their length plus a terminator: 33 units for 32 bytes.
    for (std::uint32_t s : {32u, kHuge}) {
      size = s;
      // Left out because a message may be longer than 32 units, and a huge size would permit
      // writing past this block. They get a block of 256 below.
      if (get == &RZGeneralErrorStringGet || get == &RZReturnStringGet) continue;
      get(text.get(), &size);
    }
    auto message = block_of<RZCHAR>(256, 0xBEEF);
    size = 256;
    if (get == &RZGeneralErrorStringGet || get == &RZReturnStringGet) get(message.get(), &size);
  }
  for (TextSet set : kTextSets) {
    EXPECT_EQ(set(nullptr, 3), RZ_INVALID_PARAMETER);
    // A huge size must be refused before the text is trusted to be that long, as the block holds a
    // single unit. RZDesiredSSIDSet reports this with a different code from the other setters.
    EXPECT_EQ(set(block_of<RZCHAR>(1, 0).get(), kHuge), set == &RZDesiredSSIDSet
                                                            ? RZ_INPUT_BUFFER_INSUFFICIENT
                                                            : RZ_INVALID_PARAMETER);
    set(block_of<RZCHAR>(1, 0).get(), 0);
    set(block_of<RZCHAR>(32, u'x').get(), 32);  // no terminator inside Size
    set(block_of<RZCHAR>(3, u'x').get(), 3);
    // Two characters and a terminator in a block of three units: with 32 passed as the size,
    // reading must stop at the terminator and not run on to the size.
    auto short_text = block_of<RZCHAR>(3, u'y');
    short_text[2] = 0;
    set(short_text.get(), 32);  // Size past the text's end
  }
  for (BytesGet get : kBytesGets) {
    std::uint32_t size = 600;
    EXPECT_EQ(get(nullptr, &size), RZ_INVALID_PARAMETER);
    // One byte more than the largest record, which leaves room for a byte written after the data
    // even when the size offered is huge.
    auto bytes = block_of<std::uint8_t>(kRecordBytes + 1, 0xEE);
    EXPECT_EQ(get(bytes.get(), nullptr), RZ_INVALID_PARAMETER);
    for (std::uint32_t s : {0u, 1u, 29u, 512u, 4097u, kHuge}) {
      size = s;
      get(bytes.get(), &size);
    }
  }
  for (BytesSet set : kBytesSets) {
    EXPECT_EQ(set(nullptr, 5), RZ_INVALID_PARAMETER);
    // The block is 8192 bytes whatever size is passed, so only the huge size reaches beyond it and
    // must not be believed.
    for (std::uint32_t s : {0u, 1u, 7u, 192u, 193u, kHuge}) {
      set(block_of<std::uint8_t>(kRecordBytes, 0x41).get(), s);
    }
  }
  call_typed(&RZSupportedDataRatesGet, SupportedDataRateBufferType);
  call_typed(&RZDownloadGet, DownloadBufferType);
  call_typed(&RZTalliesGet, TalliesBufferType);

  EXPECT_EQ(RZGenericGet(nullptr), RZ_INVALID_PARAMETER);
  EXPECT_EQ(RZGenericSet(nullptr), RZ_INVALID_PARAMETER);
  for (std::uint16_t length : std::initializer_list<std::uint16_t>{0, 1, 2, 4097, 0xFFFF}) {
    // A record as long as its length word says (plus the two header words).
    auto words = block_of<std::uint16_t>(std::size_t{length} + 2, 0x4141);
    words[0] = length;
    words[1] = 0xFC04;
    RZGenericGet(reinterpret_cast<RZLtv*>(words.get()));
    // Set again because the get before it may have overwritten the length word, and the set must
    // see the length the block was allocated for.
    words[0] = length;
    RZGenericSet(reinterpret_cast<RZLtv*>(words.get()));
  }
  for (std::uint32_t code : {0u, 5u, 6u, 128u, kHuge}) RZGenericAction(code);
  EXPECT_EQ(RZGenericSendDiagMsg(nullptr, 78), RZ_INVALID_PARAMETER);
  // A length of 0, one that fits the block and one far past it; with the last, the call must not
  // read as far as the length says.
  for (std::uint32_t len : {0u, 78u, kHuge}) {
    RZGenericSendDiagMsg(block_of<std::uint8_t>(kRecordBytes, 0).get(), len);
  }
  EXPECT_EQ(RZLog(nullptr), 0);
  // The last element becomes the terminator, which leaves a text of 9999 characters.
  std::vector<RZCHAR> long_format(10000, u'x');
  long_format.back() = 0;
  EXPECT_EQ(RZLog(long_format.data()), 0);
  RZApply();
}

// Every read answered with the longest record that can be claimed, filled
// with all bits set.
bool greedy_reply(FakeCard& card, rz::wire::RequestBlock& block) {
  // Commands other than reads, and reads of type 0x0827, keep the driver's ordinary answers; the
  // rest of the reads get the oversized one.
  if (block.command != rz::wire::kCmdGetRecord || block.type == 0x0827) {
    return card.driver.default_reply(block);
  }
  block.status = 0;
  // Claims 65534 data words, although a record carries at most 8192 bytes. A caller that copies by
  // this word without a cap would run past the block.
  block.length = 0xFFFF;
  std::memset(block.data, 0xFF, sizeof block.data);
  return true;
}

class HostileArgumentsTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    enable_trace();  // the traced paths with their dumps and widening too
    // Replaces the responder that the FakeCard constructor installed, so its stored records and
    // preset statuses play no part in these tests.
    card_.driver.responder = [this](rz::wire::RequestBlock& b) { return greedy_reply(card_, b); };
  }
  FakeCard card_;
};

TEST_F(HostileArgumentsTest, ConnectedToAGreedyDriver) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  call_everything();
  EXPECT_EQ(RZDisconnect(), RZ_SUCCESS);
}

// Without RZConnect, calls that need the card have to open it themselves. The final count of 0
// shows that none of them left a device open, even after a refused argument.
TEST_F(HostileArgumentsTest, ThroughTemporaryConnections) {
  call_everything();
  EXPECT_EQ(card_.open_devices(), 0);
}

using HostileWithoutCardTest = ApiTest;

// The fixture has no FakeCard, so nothing serves the device. The argument checks must still give
// the same codes, which means a bad argument is reported ahead of the missing driver.
TEST_F(HostileWithoutCardTest, NoDriverAtAll) {
  enable_trace();
  call_everything();
}

}  // namespace
}  // namespace rz::api::testing
