// Writes the fuzz targets' initial corpora (fuzz/corpus/NAME/) from real
// records: the card emulator, in this process and in virtual time, answers
// real request blocks; its scan results, link-test answers and mailbox
// records, the device messages both ways, the registry it leaves and the
// stored key texts become the corpus files. Run again after a layout
// changes:  rz_capture_corpus SOURCE_DIR
//
// The rzapi and agent targets read their input as a program (see
// fuzz/support/fuzz_driver.h): their corpus embeds the captured records as
// driver answers after runs of well-behaved ones.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "emulator/scenario_loader.h"
#include "platform/device/wire.h"
#include "platform/registry/reg_text.h"
#include "tests/support/temp_device_root.h"
#include "wire/keycodec/key_codec.h"
#include "wire/request_block.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using rz::wire::RequestBlock;

constexpr std::uint8_t kHeader[4] = {0x01, 0x04, 0x02, 0xFF};
const Bytes kSeparator = {'\n', '-', '-', '\n'};

fs::path g_out;

void save(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path dir = g_out / target;
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void save_text(const std::string& target, const std::string& name, const std::string& text) {
  save(target, name, Bytes(text.begin(), text.end()));
}

Bytes join(const std::vector<Bytes>& records) {
  Bytes out;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i) out.insert(out.end(), kSeparator.begin(), kSeparator.end());
    out.insert(out.end(), records[i].begin(), records[i].end());
  }
  return out;
}

void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// One open device of the in-process emulator.
class Client {
 public:
  Client(rz::emu::Emulator& e, rz::emu::ClientId id) : emu_(e), id_(id) { emu_.device_opened(id); }
  ~Client() { emu_.device_closed(id_); }

  // One exchange; the first few messages each way are kept for the wire target.
  void call(RequestBlock& b) {
    std::vector<std::uint8_t> msg;
    rz::device::wire::encode_request(
        msg, rz::wire::kControlCode, kHeader,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&b), sizeof b));
    rz::emu::DeviceReply reply;
    emu_.device_message(id_, msg, reply);
    if (saved_ < 6) {
      save("fuzz_wire", "request-" + std::to_string(saved_), msg);
      save("fuzz_wire", "reply-" + std::to_string(saved_), reply.bytes);
      ++saved_;
    }
    const auto view = rz::device::wire::decode_reply(reply.bytes);
    if (view && view->output.size() == sizeof b) std::memcpy(&b, view->output.data(), sizeof b);
  }
  RequestBlock block(std::uint16_t command, std::uint16_t length, std::uint16_t type) const {
    RequestBlock b{};
    b.handle = handle_;
    b.command = command;
    b.length = length;
    b.type = type;
    return b;
  }
  void connect() {
    RequestBlock b = block(rz::wire::kCmdConnect, 2, 0);
    call(b);
    handle_ = b.handle;
  }
  // The record as a read returns it: length word, type word, data.
  Bytes get(std::uint16_t type, std::uint16_t capacity = 1600) {
    RequestBlock b = block(rz::wire::kCmdGetRecord, capacity, type);
    call(b);
    Bytes r;
    put16(r, b.length);
    put16(r, b.type);
    const std::size_t words = std::min<std::size_t>(b.length, capacity);
    if (words > 1) r.insert(r.end(), b.data, b.data + 2 * (words - 1));
    return r;
  }
  void action(std::uint16_t code) {
    RequestBlock b = block(rz::wire::kCmdAction, 4097, code);
    call(b);
  }
  void diag(const Bytes& frame) {
    RequestBlock b = block(rz::wire::kCmdSendDiag, static_cast<std::uint16_t>(frame.size()), 0);
    std::memcpy(b.data, frame.data(), frame.size());
    call(b);
  }

 private:
  rz::emu::Emulator& emu_;
  rz::emu::ClientId id_;
  std::uint32_t handle_ = 0;
  int saved_ = 0;
};

std::unique_ptr<rz::emu::Emulator> start(const fs::path& scenario) {
  auto s = rz::emu::load_scenario_file(scenario);
  if (!s) {
    std::cerr << s.message() << "\n";
    std::exit(1);
  }
  auto e = std::make_unique<rz::emu::Emulator>(std::move(*s), rz::emu::EmulatedTime::make_virtual());
  [[maybe_unused]] const rz::Status started = e->start();
  return e;
}

// A link-test frame from the card to destination (the layout the monitor sends).
Bytes test_frame(const std::uint8_t* destination, const Bytes& own) {
  Bytes f(destination, destination + 6);
  f.insert(f.end(), own.begin() + 4, own.begin() + 10);
  f.insert(f.end(), {0x00, 0x42, 0xAA, 0xAA, 0x03, 0x00, 0x60, 0x1D, 0x00, 0x01, 0, 0, 0, 0});
  for (std::uint8_t i = 0; f.size() < 66; ++i) f.push_back(i);
  return f;
}

// A driver-answer program: n well-behaved answers, then the record answered
// with its own type to the next read (selector 3 of the fuzz driver).
void answer_with(Bytes& program, int well_behaved, const Bytes& record) {
  program.insert(program.end(), static_cast<std::size_t>(well_behaved), 0x00);
  program.push_back(0x03);
  put16(program, static_cast<std::uint16_t>(record[2] | (record[3] << 8)));
  put16(program, static_cast<std::uint16_t>(record[0] | (record[1] << 8)));
  const Bytes data(record.begin() + 4, record.end());
  put16(program, static_cast<std::uint16_t>(data.size()));
  program.insert(program.end(), data.begin(), data.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: rz_capture_corpus SOURCE_DIR\n";
    return 2;
  }
  const fs::path source = argv[1];
  g_out = source / "fuzz" / "corpus";
  rz::testing::TempDeviceRoot root;

  std::vector<Bytes> scans, answers, notices;
  Bytes own;
  {
    auto emu = start(source / "scenarios" / "site_monitor.json");
    Client c(*emu, 1);
    c.connect();
    emu->advance(2000);
    for (int i = 0; i < 3; ++i) {
      c.action(6);
      emu->advance(400);
      scans.push_back(c.get(0x0820));
      emu->advance(20000);
    }
    notices.push_back(c.get(0x0820));  // the empty mailbox
  }
  {
    auto emu = start(source / "scenarios" / "link_test.json");
    Client c(*emu, 1);
    c.connect();
    emu->advance(2000);
    own = c.get(0xFC01);
    const Bytes bssid = c.get(0xFD42);
    const std::uint8_t broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i) {
      c.diag(test_frame(i % 2 ? broadcast : bssid.data() + 4, own));
      emu->advance(50);
      for (Bytes r = c.get(0x0820); r.size() > 4; r = c.get(0x0820)) answers.push_back(r);
    }
    Bytes first(bssid.begin() + 4, bssid.begin() + 10);
    for (std::size_t i = 0; i < answers.size() && i < 6; ++i) {
      Bytes one = first;
      one.insert(one.end(), answers[i].begin(), answers[i].end());
      save("fuzz_link_answers", "answer-" + std::to_string(i), one);
    }
    Bytes all = first;
    const Bytes records = join(answers);
    all.insert(all.end(), records.begin(), records.end());
    save("fuzz_link_answers", "answers-all", all);
    for (std::uint16_t type : std::initializer_list<std::uint16_t>{0xFD40, 0xFD43, 0xFD41, 0x0825, 0xFD14, 0x0827}) notices.push_back(c.get(type));
  }
  for (std::size_t i = 0; i < scans.size(); ++i) save("fuzz_scan_entries", "scan-" + std::to_string(i), scans[i]);
  save("fuzz_scan_entries", "scans-all", join(scans));

  // The monitor with its driver: setups for both engines, ticks, and the
  // captured notifications as mailbox answers.
  for (int setup = 0; setup < 2; ++setup) {
    Bytes p = {static_cast<std::uint8_t>(setup), 12};
    answer_with(p, 20, scans[0]);
    for (const Bytes& a : answers) answer_with(p, 3, a);
    for (const Bytes& n : notices) answer_with(p, 2, n);
    save("fuzz_agent_notices", "monitor-" + std::to_string(setup), p);
  }
  save("fuzz_agent_notices", "quiet", Bytes{0, 8});

  // rzapi programs: connect, scan with the captured result, read the
  // entries, ask for the access point's name, disconnect.
  {
    Bytes p = {0x01, 12, 0, 0, 0, 0};                        // traced; RZConnect
    p.insert(p.end(), {15, 1});                              // RZScanNetworkGet
    answer_with(p, 6, scans[0]);
    for (std::uint8_t n = 1; n <= 3; ++n) p.insert(p.end(), {8, 21, n, 0x10});  // results
    p.push_back(13);                                         // RZDisconnect
    save("fuzz_rzapi", "scan", p);
    Bytes q = {0x00, 15, 0};                                 // RZScanAPGet
    answer_with(q, 8, scans[1]);
    q.insert(q.end(), {8, 21, 1, 0x11});
    answer_with(q, 4, answers.empty() ? scans[1] : answers[0]);
    save("fuzz_rzapi", "ap-name", q);
    save("fuzz_rzapi", "records", Bytes{0x01, 0, 3, 1, 4, 40, 5, 1, 3, 2, 8, 3, 8, 9, 8, 13, 9, 4, 0, 0, 0xFD});
    save("fuzz_rzapi", "profiles", Bytes{0x00, 15, 4, 17, 1, 3, 40, 17, 0, 1, 2, 5, 16, 1, 15, 0});
  }

  // Stored key texts as the registry and the driver see them.
  {
    const std::u16string text = rz::keycodec::default_stored_key_text();
    save_text("fuzz_key_decoder", "default-8bit", std::string(text.begin(), text.end()));
    Bytes wide;
    for (char16_t ch : text) put16(wide, ch);
    save("fuzz_key_decoder", "default-utf16", wide);
  }

  // The registry as the emulator left it, exported.
  {
    std::string text;
    if (rz::reg::export_text(u"", true, &text) == rz::reg::kSuccess)
      save_text("fuzz_reg_text", "emulator-registry.reg", text);
  }

  // The shipped scenarios.
  for (const auto& f : fs::directory_iterator(source / "scenarios")) {
    if (f.path().extension() != ".json") continue;
    std::ifstream in(f.path(), std::ios::binary);
    save_text("fuzz_scenario", f.path().filename().string(),
              std::string(std::istreambuf_iterator<char>(in), {}));
  }

  // Formats the system itself uses.
  const char16_t* kFormats[] = {
      u"%.2X-%.2X-%2X-%.2X-%.2X-%2X", u"String of size <%d> has value <%*.*s>\n",
      u"Int has value <%d> (0x%08X) [%s]\n", u"%s\\Config%02d", u"uil <%s> returned (0x%x, %d)\n",
      u"[%.02x-%.02x-%.02x-%.02x-%.02x-%.02x]", u"%d%% of <%s> at %04x", u"%lu %-8s|%+d|% i|%#x|%p|%c"};
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    Bytes b = {200, 0};  // output capacity 200
    for (const char16_t* p = kFormats[i]; *p; ++p) put16(b, *p);
    save("fuzz_wide_format", "format-" + std::to_string(i), b);
  }
  std::cout << "corpus written to " << g_out << "\n";
  return 0;
}
