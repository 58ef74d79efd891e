#include "tools/rzctl/station_names.h"

#include <algorithm>
#include <thread>

#include "tools/rzctl/test_answers.h"

namespace rzctl {
namespace {

// A station answers within a few milliseconds: a finer poll than that
// would only add mailbox reads, a coarser one adds its own wait to every
// status.
constexpr auto kPoll = std::chrono::milliseconds(1);

}  // namespace

std::map<Mac, std::string> ask_station_names(std::span<const Mac> stations,
                                             std::chrono::milliseconds wait) {
  std::map<Mac, std::string> names;
  const std::optional<Mac> own = own_address();
  if (stations.empty() || !own) return names;
  const TestRun run;
  std::size_t sent = 0;
  for (const Mac& to : stations) sent += run.send(to, *own) ? 1u : 0u;
  if (sent == 0) return names;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (names.size() < stations.size() && std::chrono::steady_clock::now() < deadline) {
    TestAnswer a;
    const MailboxRead got = run.read(&a);
    if (got == MailboxRead::kEmpty) {
      std::this_thread::sleep_for(kPoll);
      continue;
    }
    // Answers to someone else are not ours to keep.
    if (got == MailboxRead::kAnswer &&
        std::find(stations.begin(), stations.end(), a.from) != stations.end()) {
      names[a.from] = a.name;
    }
  }
  return names;
}

}  // namespace rzctl
