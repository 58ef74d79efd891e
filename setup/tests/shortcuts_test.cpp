// Old shortcuts: the six paths in their order (seen as the file system
// reports the deletions), names and folders matched as the device matches
// them, and nothing else touched; removal deletes none.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "setup/tests/setup_fixture.h"

namespace rz::setup::testing {
namespace {

namespace fs = std::filesystem;

// The order is part of the expectation, since the first case compares this whole list with the
// log. Other cases pick entries by index: 4 and 5 are the two names directly in the Start Menu.
const std::vector<std::string> kSix = {
    "Windows/Programs/Wireless LAN Client.lnk",
    "Windows/Programs/Wireless LAN Wireless Client.lnk",
    "Windows/Start Menu/Programs/Wireless LAN Client.lnk",
    "Windows/Start Menu/Programs/Wireless LAN Wireless Client.lnk",
    "Windows/Start Menu/Wireless LAN Client.lnk",
    "Windows/Start Menu/Wireless LAN Wireless Client.lnk",
};

// The deletions below the watched folders, in the order they happened.
class DeletionLog {
 public:
  // Construct it after the folders exist, as a watch needs an existing folder. A watch covers only
  // a folder's direct entries, so each folder gets its own; all share one descriptor, which keeps
  // deletions from different folders in one sequence.
  DeletionLog(const fs::path& root, const std::set<std::string>& folders)
      : root_(root), fd_(::inotify_init1(IN_NONBLOCK)) {
    for (const std::string& f : folders)
      folders_[::inotify_add_watch(fd_, (root / f).c_str(), IN_DELETE)] = f;
  }
  ~DeletionLog() { ::close(fd_); }

  std::vector<std::string> read() {
    std::vector<std::string> out;
    // Events are read in place through a cast pointer, so the buffer needs their alignment.
    alignas(inotify_event) char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        // An event names only the entry and its watch; the map turns the watch back into the
        // folder, giving a path in the form the cases use.
        if (e->mask & IN_DELETE) out.push_back(folders_[e->wd] + "/" + e->name);
        // Events vary in size: len counts the name with its padding, and is the distance from the
        // fixed header's end to the next event.
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return out;
  }

 private:
  fs::path root_;
  int fd_;
  std::map<int, std::string> folders_;
};

struct Entry {
  std::string path;
  bool folder = false;
};

class ShortcutsTest : public SetupTest {
 protected:
  void make(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      const fs::path p = root_.path() / e.path;
      fs::create_directories(p.parent_path());
      if (e.folder) {
        fs::create_directories(p);
      } else {
        std::ofstream(p) << "old";
      }
    }
  }
  std::set<std::string> folders_of(const std::vector<Entry>& entries) {
    std::set<std::string> out;
    // Entries that share a folder collapse to one, so it is watched once.
    for (const Entry& e : entries) out.insert(fs::path(e.path).parent_path().string());
    return out;
  }
  bool exists(const std::string& rel) { return fs::exists(root_.path() / rel); }
};

TEST_F(ShortcutsTest, InstallDeletesTheSixPathsInOrder) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::string> deleted;  // in order; every other entry stays
  };
  std::vector<Entry> six_and_others;
  for (const std::string& p : kSix) six_and_others.push_back({p});
  // Three near misses that must stay: another name in a right folder, a right name with a suffix,
  // and a right name in a wrong folder.
  six_and_others.push_back({"Windows/Start Menu/Programs/Wireless LAN Monitor.lnk"});
  six_and_others.push_back({"Windows/Programs/Wireless LAN Client.lnk.bak"});
  six_and_others.push_back({"Windows/Desktop/Wireless LAN Client.lnk"});
  // Expected deletions follow the library's order, not the order of the entries: "two of them"
  // creates 5 before 0 and expects 0, then 5. Paths are expected in the spelling on disk. In the
  // last case entry 4 is a folder with a file inside; it must survive while the plain file 5 goes.
  const Case cases[] = {
      {"all six and some others", six_and_others, kSix},
      {"names and folders in another case",
       {{"WINDOWS/start menu/PROGRAMS/wireless lan client.lnk"},
        {"WINDOWS/programs/WIRELESS LAN WIRELESS CLIENT.LNK"},
        {"WINDOWS/start menu/Wireless LAN Client.lnk"}},
       {"WINDOWS/programs/WIRELESS LAN WIRELESS CLIENT.LNK",
        "WINDOWS/start menu/PROGRAMS/wireless lan client.lnk",
        "WINDOWS/start menu/Wireless LAN Client.lnk"}},
      {"two of them", {{kSix[5]}, {kSix[0]}}, {kSix[0], kSix[5]}},
      {"a folder with a shortcut's name",
       {{kSix[4], true}, {kSix[4] + "/inside"}, {kSix[5]}},
       {kSix[5]}},
  };
  attach();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both spellings go, because a case-sensitive host keeps them as two folders and leftovers
    // would be matched in the next round. The library's copy goes too, but SetUp() has already
    // loaded it.
    fs::remove_all(root_.path() / "Windows");
    fs::remove_all(root_.path() / "WINDOWS");
    make(c.entries);
    // Opened after the clean-up and make(), so the log holds only what the install hook deletes in
    // this round.
    DeletionLog log(root_.path(), folders_of(c.entries));
    EXPECT_EQ(install_init_(0, 1, 0, u"\\Windows"), RZSETUP_INIT_CONTINUE);
    EXPECT_EQ(log.read(), c.deleted);
    for (const Entry& e : c.entries) {
      const bool deleted = std::find(c.deleted.begin(), c.deleted.end(), e.path) != c.deleted.end();
      EXPECT_EQ(exists(e.path), !deleted) << e.path;
    }
  }
}

// The install exit hook is checked here as well, since it must not delete shortcuts either. The
// log would also show a file deleted and then written again, which the exists() checks alone would
// miss.
TEST_F(ShortcutsTest, RemovalDeletesNoShortcut) {
  std::vector<Entry> entries;
  for (const std::string& p : kSix) entries.push_back({p});
  make(entries);
  attach();
  DeletionLog log(root_.path(), folders_of(entries));
  EXPECT_EQ(uninstall_init_(0, u"\\Windows"), RZSETUP_INIT_CONTINUE);
  EXPECT_EQ(uninstall_exit_(0), RZSETUP_EXIT_DONE);
  EXPECT_EQ(install_exit_(0, u"\\Windows", 0, 0, 0, 0, 0), RZSETUP_EXIT_DONE);
  EXPECT_TRUE(log.read().empty());
  for (const std::string& p : kSix) EXPECT_TRUE(exists(p)) << p;
}

}  // namespace
}  // namespace rz::setup::testing
