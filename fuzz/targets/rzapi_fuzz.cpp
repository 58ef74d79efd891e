// rzapi's entry points with hostile arguments, against a driver whose
// answers also come from the input. The input is a program: each step picks
// an entry point and its arguments. Buffers are heap blocks of exactly the
// size the interface promises to stay within (a text: its size plus the
// terminator; a byte string or record: at most the 8192 bytes one record
// carries), so the sanitizers catch any access past them.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "api/library_reset.h"
#include "fuzz/support/fuzz_driver.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_root.h"
#include "platform/os/clock.h"
#include "rzapi.h"

namespace {

using rz::fuzz::FuzzInput;

constexpr std::uint32_t kRecordBytes = 8192;
// Steps of one program: a run of 12 calls (most of them with a temporary
// connection) keeps the target above a thousand runs a second. The stored
// profiles and settings carry over from run to run, so later runs still
// start from what earlier ones left.
constexpr int kStepsPerRun = 12;

using ScalarGet = RZRESULT (*)(std::int32_t*);
using ScalarSet = RZRESULT (*)(std::int32_t);
using AddressGet = RZRESULT (*)(std::uint8_t*);
using AddressSet = RZRESULT (*)(const std::uint8_t*);
using TextGet = RZRESULT (*)(RZCHAR*, std::uint32_t*);
using TextSet = RZRESULT (*)(const RZCHAR*, std::uint32_t);
using BytesGet = RZRESULT (*)(std::uint8_t*, std::uint32_t*);
using BytesSet = RZRESULT (*)(const std::uint8_t*, std::uint32_t);
using Handle = RZRESULT (*)(std::uint32_t);
using HandleOut = RZRESULT (*)(std::uint32_t*);

constexpr ScalarGet kScalarGets[] = {
#define RZ_SCALAR_RW(get, set, ...) &get,
#define RZ_SCALAR_RO(get, ...) &get,
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
    &RZCurrentProfilePortTypeGet, &RZCurrentProfileChannelGet, &RZCurrentProfilePMEnabledGet,
    &RZCurrentProfileRadioStatusGet, &RZCurrentProfileCreateIBSSGet,
    &RZCurrentProfileNetworkTypeGet, &RZCurrentProfileEncryptionEnabledGet,
    &RZCurrentProfileEncryptionActiveKeyGet, &RZCurrentProfileTCPIPBehaviorGet,
};
constexpr ScalarSet kScalarSets[] = {
#define RZ_SCALAR_RW(get, set, ...) &set,
#define RZ_SCALAR_RO(get, ...)
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
    &RZCurrentProfilePortTypeSet, &RZCurrentProfileChannelSet, &RZCurrentProfilePMEnabledSet,
    &RZCurrentProfileRadioStatusSet, &RZCurrentProfileCreateIBSSSet,
    &RZCurrentProfileNetworkTypeSet, &RZCurrentProfileEncryptionEnabledSet,
    &RZCurrentProfileEncryptionActiveKeySet, &RZCurrentProfileTCPIPBehaviorSet,
};
constexpr AddressGet kAddressGets[] = {&RZOwnMACAddressGet, &RZWDSAddressGet, &RZCurrentBSSIDGet,
                                       &RZOwnMACAdrGet};
constexpr AddressSet kAddressSets[] = {&RZOwnMACAddressSet, &RZWDSAddressSet, &RZOwnMACAdrSet};
constexpr TextGet kTextGets[] = {
    &RZSSIDGet, &RZOwnNameGet, &RZDesiredSSIDGet, &RZScanSSIDGet, &RZRegulatoryDomainsGet,
    &RZCurrentSSIDGet, &RZGeneralErrorStringGet, &RZReturnStringGet, &RZCurrentProfileNameGet,
    &RZCurrentProfileSSIDGet, &RZCurrentProfileOwnNameGet, &RZCurrentProfileDesiredSSIDGet,
    &RZCurrentProfileEncryptedGet};
constexpr TextSet kTextSets[] = {
    &RZSSIDSet, &RZOwnNameSet, &RZDesiredSSIDSet, &RZScanSSIDSet, &RZCurrentProfileNameSet,
    &RZCurrentProfileSSIDSet, &RZCurrentProfileOwnNameSet, &RZCurrentProfileDesiredSSIDSet,
    &RZCurrentProfileEncryptedSet};
constexpr BytesGet kBytesGets[] = {&RZGroupAddressesGet, &RZNICSerialNumberGet, &RZCISGet,
                                   &RZReadSPGet, &RZFileNameGet};
constexpr BytesSet kBytesSets[] = {&RZGroupAddressesSet, &RZEncryptionSet};
// RZProfileDel rewrites the whole stored profile list (sixteen registry
// values, each its own write) for one of only 17 handles: it comes up a
// quarter as often as the profile read, so that a run stays short.
constexpr Handle kHandles[] = {&RZCurrentProfileGet, &RZCurrentProfileGet, &RZCurrentProfileGet,
                               &RZProfileDel};
constexpr HandleOut kHandleOuts[] = {&RZScanAPGet, &RZScanNetworkGet, &RZCurrentProfileNumberGet,
                                     &RZFirstProfileHandleGet, &RZProfileIns, &RZActiveProfileGet,
                                     &RZActiveProfileSet};

template <typename T, std::size_t N>
T pick(const T (&table)[N], FuzzInput& in) {
  return table[in.byte() % N];
}

// A size: mostly small, sometimes at the edges.
std::uint32_t size_from(FuzzInput& in) {
  const std::uint8_t kind = in.byte();
  switch (kind % 4) {
    case 0:
      return kind / 4;
    case 1:
      return in.word();
    case 2:
      return 0xFFFFFFFFu - (kind / 4);
    default:
      return in.dword();
  }
}

template <typename T>
std::unique_ptr<T[]> block_from(FuzzInput& in, std::size_t n) {
  auto p = std::make_unique<T[]>(n ? n : 1);
  const auto bytes = in.bytes(n * sizeof(T));
  std::memcpy(p.get(), bytes.data(), bytes.size());
  return p;
}

// A typed buffer whose header is mostly right.
template <typename Buffer>
std::unique_ptr<Buffer> typed(FuzzInput& in, std::uint32_t kind) {
  auto b = std::make_unique<Buffer>();
  const auto bytes = in.bytes(sizeof(Buffer));
  std::memcpy(b.get(), bytes.data(), bytes.size());
  if (!(in.byte() & 3)) return b;  // the header as the input gave it
  b->TS = {kind, sizeof(Buffer)};
  return b;
}

void call_typed(FuzzInput& in) {
  switch (in.byte() % 24) {
    case 0: RZSupportedDataRatesGet(typed<SupportedDataRateBuffer>(in, SupportedDataRateBufferType).get()); break;
    case 1: RZDownloadGet(typed<DownloadBuffer>(in, DownloadBufferType).get()); break;
    case 2: RZTalliesGet(typed<TalliesBuffer>(in, TalliesBufferType).get()); break;
    case 3: RZPRIIdentityGet(typed<IdentityBuffer>(in, IdentityBufferType).get()); break;
    case 4: RZNICIdentityGet(typed<IdentityBuffer>(in, IdentityBufferType).get()); break;
    case 5: RZSTAIdentityGet(typed<IdentityBuffer>(in, IdentityBufferType).get()); break;
    case 6: RZDRVIdentityGet(typed<IdentityBuffer>(in, IdentityBufferType).get()); break;
    case 7: RZDAIIdentityGet(typed<IdentityBuffer>(in, IdentityBufferType).get()); break;
    case 8: RZREGIdentityGet(typed<IdentityBuffer>(in, IdentityBufferType).get()); break;
    case 9: RZPRISupRangeGet(typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType).get()); break;
    case 10: RZCFIActRangesPRIGet(typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType).get()); break;
    case 11: RZMFISupRangeGet(typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType).get()); break;
    case 12: RZSTASupRangeGet(typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType).get()); break;
    case 13: RZDRVSupRangeGet(typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType).get()); break;
    case 14: RZHSISupRangeGet(typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType).get()); break;
    case 15: {
      auto b = typed<CompatibilityRangeBuffer>(in, CompatibilityRangeBufferType);
      RZDAICompatibilityGet(b.get(), static_cast<std::int32_t>(in.dword()));
      break;
    }
    case 16: RZCardProfileGet(typed<CardProfileBuffer>(in, CardProfileBufferType).get()); break;
    case 17: RZCommunicationsQualityGet(typed<CommunicationsQualityBuffer>(in, CommunicationsQualityBufferType).get()); break;
    case 18: RZScaleThresholdGet(typed<ScaleThresholdBuffer>(in, ScaleThresholdBufferType).get()); break;
    case 19: RZAuthenticationAlgorithmGet(typed<AuthenticationAlgorithmBuffer>(in, AuthenticationAlgorithmBufferType).get()); break;
    case 20: RZDefaultKeysSet(typed<KeyInfoBuffer>(in, KeyInfoBufferType).get()); break;
    case 21: {
      auto b = typed<ScanResultBuffer>(in, ScanResultBufferType);
      const std::uint32_t num = in.byte();
      if (in.flag()) RZScanAPResultGet(b.get(), num); else RZScanNetworkResultGet(b.get(), num);
      break;
    }
    case 22: RZCurrentProfileEncryptionGet(typed<KeyBuffer>(in, KeyBufferType).get()); break;
    default: RZCurrentProfileEncryptionSet(typed<KeyBuffer>(in, KeyBufferType).get()); break;
  }
}

void call_text_get(FuzzInput& in) {
  const TextGet get = pick(kTextGets, in);
  std::uint32_t size = size_from(in);
  const std::uint32_t units = size < kRecordBytes ? size + 1 : kRecordBytes;
  auto text = std::make_unique<RZCHAR[]>(units);
  get(text.get(), &size);
}

void call_bytes_get(FuzzInput& in) {
  const BytesGet get = pick(kBytesGets, in);
  std::uint32_t size = size_from(in);
  auto bytes = std::make_unique<std::uint8_t[]>(size < kRecordBytes ? size + 1 : kRecordBytes + 1);
  get(bytes.get(), &size);
}

void call_record(FuzzInput& in) {
  // A record as long as its length word says, plus the two header words.
  const std::uint16_t length = in.word();
  auto words = block_from<std::uint16_t>(in, std::size_t{length} + 2);
  words[0] = length;
  words[1] = in.word();
  if (in.flag())
    RZGenericGet(reinterpret_cast<RZLtv*>(words.get()));
  else
    RZGenericSet(reinterpret_cast<RZLtv*>(words.get()));
}

void call_profile_text(FuzzInput& in) {
  const std::uint32_t cur = in.byte() % 17;
  std::uint32_t size = size_from(in);
  auto text = std::make_unique<RZCHAR[]>(size < kRecordBytes ? size + 1 : kRecordBytes);
  RZConfigNameGet(cur, text.get(), &size);
  std::uint32_t next = 0;
  RZNextProfileHandleGet(cur, &next);
}

void call_profile_key(FuzzInput& in) {
  const std::uint32_t key = in.byte() % 6;
  const std::uint32_t form = in.byte() % 3;
  std::uint32_t len = size_from(in) % 64;
  auto value = block_from<char>(in, len);
  if (in.flag()) {
    RZCurrentProfileEncryptionKeySet(key, form, value.get(), len);
  } else {
    std::uint32_t asc = 0;
    RZCurrentProfileEncryptionKeyGet(key, &asc, value.get(), &len);
  }
}

void step(FuzzInput& in) {
  switch (in.byte() % 18) {
    case 0: { auto v = std::make_unique<std::int32_t>(); pick(kScalarGets, in)(in.flag() ? v.get() : nullptr); break; }
    case 1: pick(kScalarSets, in)(static_cast<std::int32_t>(in.dword())); break;
    case 2: pick(kAddressGets, in)(std::make_unique<std::uint8_t[]>(6).get()); break;
    case 3: pick(kAddressSets, in)(block_from<std::uint8_t>(in, 6).get()); break;
    case 4: call_text_get(in); break;
    case 5: {
      // Terminated after Size units: the profile name setter takes the
      // caller's whole text up to its terminator (255 units at most),
      // whatever Size says, so an unterminated block of exactly Size units
      // is read past its end by design.
      const TextSet set = pick(kTextSets, in);
      const std::uint32_t size = size_from(in);
      const std::uint32_t units = size < kRecordBytes ? size : kRecordBytes;
      auto text = block_from<RZCHAR>(in, units + 1);
      text[units] = 0;
      set(text.get(), size);
      break;
    }
    case 6: call_bytes_get(in); break;
    case 7: {
      const BytesSet set = pick(kBytesSets, in);
      const std::uint32_t size = size_from(in);
      set(block_from<std::uint8_t>(in, size < kRecordBytes ? size : kRecordBytes).get(), size);
      break;
    }
    case 8: call_typed(in); break;
    case 9: call_record(in); break;
    case 10: RZGenericAction(in.dword()); break;
    case 11: {
      const std::uint32_t len = size_from(in);
      RZGenericSendDiagMsg(block_from<std::uint8_t>(in, len < kRecordBytes ? len : kRecordBytes).get(), len);
      break;
    }
    case 12: RZConnect(); break;
    case 13: RZDisconnect(); break;
    case 14: RZApply(); break;
    case 15: { std::uint32_t v = 0xdeadbeef; pick(kHandleOuts, in)(&v); break; }
    case 16: pick(kHandles, in)(in.byte() % 17); break;
    default:
      if (in.flag()) call_profile_text(in); else call_profile_key(in);
      break;
  }
}

rz::os::TestClock& test_clock() {
  static rz::os::TestClock clock;
  return clock;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rz::fuzz::fuzz_root();
  rz::os::install_clock(&test_clock());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static rz::fuzz::FuzzDriver driver;
  FuzzInput in(data, size);
  const std::uint8_t setup = in.byte();
  // Traced runs write the dumps and widened texts too; each starts afresh.
  // One run in four traces: a traced call costs several times an untraced
  // one, and the lines differ only in the texts the other runs reach too.
  const auto log = rz::fuzz::fuzz_root() / "rzlog.txt";
  std::error_code ec;
  std::filesystem::remove(log, ec);
  if ((setup & 5) == 1) std::ofstream(log).flush();
  driver.present = !(setup & 2);
  rz::api::reset_library_for_tests();
  // The program and the driver's answers share the input.
  driver.feed(&in);
  for (int n = 0; n < kStepsPerRun && !in.done(); ++n) step(in);
  rz::api::reset_library_for_tests();
  driver.feed(nullptr);
  if (driver.open_devices != 0) std::abort();  // every temporary connection was closed
  test_clock().clear_sleeps();
  return 0;
}
