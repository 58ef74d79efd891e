/*
 * Asks the kernel about one Wi-Fi interface over generic netlink and builds a HostLink from the
 * answers. poll() starts with an empty link, reads the flags, then runs its requests one at a time
 * through exchange(), whose callbacks decode the replies and keep the accepted ones for the
 * recorder. A second, non-blocking socket receives scan events, so they cannot mix with replies;
 * scan_finished() drains it. The interface is looked up by name at each use, since one that went
 * and came back can have a new index.
 */
#include "emulator/hostwifi/nl80211_source.h"

#include <linux/nl80211.h>
#include <net/if.h>
#include <netlink/genl/ctrl.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>
#include <netlink/netlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "emulator/hostwifi/nl80211_decode.h"

namespace rz::emu::hostwifi {
namespace {

namespace fs = std::filesystem;

// Lives on the stack of exchange(), which hands its address to the callbacks below. Setting done
// ends the receive loop there.
struct Exchange {
  HostLink* link = nullptr;
  std::vector<std::vector<std::uint8_t>>* replies = nullptr;
  bool done = false;
  int error = 0;
};

int on_valid(nl_msg* msg, void* arg) {
  auto* x = static_cast<Exchange*>(arg);
  nlmsghdr* h = nlmsg_hdr(msg);
  // Decoding comes before the test of replies, so the link is filled even when nothing is
  // collected. The bytes are copied because libnl frees the message after the callback.
  if (x->link && decode_nl80211_reply(h, *x->link) && x->replies) {
    const auto bytes = message_bytes(h);
    x->replies->emplace_back(bytes.begin(), bytes.end());
  }
  return NL_OK;
}

// Serves both ways a request can end well: the finish message of a dump and the acknowledgement of
// a single request.
int on_done(nl_msg*, void* arg) {
  static_cast<Exchange*>(arg)->done = true;
  return NL_STOP;
}

int on_error(sockaddr_nl*, nlmsgerr* err, void* arg) {
  auto* x = static_cast<Exchange*>(arg);
  x->error = err->error < 0 ? err->error : -EIO;
  x->done = true;
  return NL_STOP;
}

bool file_says_one(const fs::path& p) {
  std::ifstream in(p);
  int v = 0;
  return in >> v && v == 1;
}

// The kernel answers a netlink request at once; the bound only keeps a
// broken socket from stopping the driver.
void bound_receive(nl_sock* sock) {
  // Two seconds for each receive, not for the whole exchange. When they run out, nl_recvmsgs()
  // returns an error and the loop in exchange() ends.
  timeval tv{2, 0};
  ::setsockopt(nl_socket_get_fd(sock), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

int on_event(nl_msg* msg, void* arg) {
  auto* x = static_cast<ScanEnd*>(arg);
  if (is_scan_end(nlmsg_hdr(msg), x->ifindex)) x->ended = true;
  return NL_OK;
}

void power_save_on(nl_msg* msg) { nla_put_u32(msg, NL80211_ATTR_PS_STATE, NL80211_PS_ENABLED); }
void power_save_off(nl_msg* msg) { nla_put_u32(msg, NL80211_ATTR_PS_STATE, NL80211_PS_DISABLED); }

// One empty SSID to probe for makes the scan active (without any it is
// passive on most drivers).
void add_wildcard_ssid(nl_msg* msg) {
  nlattr* ssids = nla_nest_start(msg, NL80211_ATTR_SCAN_SSIDS);
  nla_put(msg, 1, 0, "");
  nla_nest_end(msg, ssids);
}

}  // namespace

LinkFlags read_link_flags(const std::string& interface) {
  LinkFlags f;
  const fs::path dev = fs::path("/sys/class/net") / interface;
  f.present = ::if_nametoindex(interface.c_str()) != 0;
  if (!f.present) return f;
  std::ifstream flags(dev / "flags");
  unsigned long v = 0;
  // The file holds hex text: 0x1003 has IFF_UP (bit 0) set, so the interface is up.
  if (flags >> std::hex >> v) f.up = (v & IFF_UP) != 0;
  std::error_code ec;
  // With the error code overload, a missing phy80211 directory gives an empty loop instead of an
  // exception. One switch, soft or hard, is enough to count as blocked.
  for (const auto& e : fs::directory_iterator(dev / "phy80211", ec)) {
    if (!e.path().filename().string().starts_with("rfkill")) continue;
    if (file_says_one(e.path() / "soft") || file_says_one(e.path() / "hard")) f.blocked = true;
  }
  return f;
}

Result<std::unique_ptr<Nl80211Source>> Nl80211Source::open(const std::string& interface,
                                                           RecordingWriter* recorder) {
  if (::if_nametoindex(interface.c_str()) == 0) {
    return Error{"no such interface: " + interface};
  }
  nl_sock* sock = nl_socket_alloc();
  if (!sock || genl_connect(sock) < 0) {
    if (sock) nl_socket_free(sock);
    return Error{"cannot open a generic netlink socket"};
  }
  const int family = genl_ctrl_resolve(sock, "nl80211");
  if (family < 0) {
    nl_socket_free(sock);
    return Error{"nl80211 is not available on this machine (no wireless driver is loaded)"};
  }
  // With automatic acknowledgements off, a request gets one only if its flags ask for it. Requests
  // that are not dumps must pass NLM_F_ACK, or nothing would set done after success and exchange()
  // would wait for the timeout.
  nl_socket_disable_auto_ack(sock);
  bound_receive(sock);
  std::unique_ptr<Nl80211Source> source(new Nl80211Source(sock, family, interface, recorder));
  HostLink probe;
  if (source->exchange(NL80211_CMD_GET_INTERFACE, NLM_F_ACK, &probe, nullptr) < 0 ||
      !probe.interface_known) {
    return Error{interface + " is not a wireless interface"};
  }
  // A failure in there is not reported: event_fd() is then -1 and scan_finished() always false,
  // while polling still works.
  source->listen_for_scans();
  return source;
}

// The null socket makes exchange() return -ENODEV, so poll() reports the flags alone.
std::unique_ptr<Nl80211Source> Nl80211Source::flags_only(const std::string& interface,
                                                         RecordingWriter* recorder) {
  return std::unique_ptr<Nl80211Source>(new Nl80211Source(nullptr, -1, interface, recorder));
}

Nl80211Source::~Nl80211Source() {
  if (events_cb_) nl_cb_put(events_cb_);
  if (events_) nl_socket_free(events_);
  if (sock_) nl_socket_free(sock_);
}

void Nl80211Source::listen_for_scans() {
  const int group = genl_ctrl_resolve_grp(sock_, "nl80211", "scan");
  nl_sock* events = group >= 0 ? nl_socket_alloc() : nullptr;
  if (!events) return;
  // Events answer no request of this socket, so libnl's sequence check would refuse them.
  nl_socket_disable_seq_check(events);
  nl_cb* cb = nl_cb_alloc(NL_CB_DEFAULT);
  if (!cb || genl_connect(events) < 0 || nl_socket_add_membership(events, group) < 0 ||
      nl_socket_set_nonblocking(events) < 0) {
    if (cb) nl_cb_put(cb);
    nl_socket_free(events);
    return;
  }
  // libnl keeps the address of scan_end_, so the object must not move while this callback set is
  // in use.
  nl_cb_set(cb, NL_CB_VALID, NL_CB_CUSTOM, on_event, &scan_end_);
  events_ = events;
  events_cb_ = cb;
}

int Nl80211Source::event_fd() const { return events_ ? nl_socket_get_fd(events_) : -1; }

bool Nl80211Source::scan_finished() {
  if (!events_) return false;
  // Starts afresh on each call; several scan ends read in one go count as one.
  scan_end_ = {::if_nametoindex(interface_.c_str()), false};
  // Non-blocking: reads until nothing is left.
  while (nl_recvmsgs(events_, events_cb_) >= 0) {
  }
  return scan_end_.ended;
}

bool Nl80211Source::set_power_save(bool on) {
  return exchange(NL80211_CMD_SET_POWER_SAVE, NLM_F_ACK, nullptr, nullptr,
                  on ? power_save_on : power_save_off) == 0;
}

int Nl80211Source::exchange(int command, int flags, HostLink* link,
                            std::vector<std::vector<std::uint8_t>>* replies,
                            void (*add_attributes)(nl_msg*)) {
  const unsigned index = ::if_nametoindex(interface_.c_str());
  if (index == 0 || !sock_) return -ENODEV;
  nl_msg* msg = nlmsg_alloc();
  if (!msg) return -ENOMEM;
  if (!genlmsg_put(msg, NL_AUTO_PORT, NL_AUTO_SEQ, family_, 0, flags,
                   static_cast<std::uint8_t>(command), 0) ||
      nla_put_u32(msg, NL80211_ATTR_IFINDEX, index) < 0) {
    nlmsg_free(msg);
    return -ENOMEM;
  }
  if (add_attributes) add_attributes(msg);
  Exchange x{link, replies};
  nl_cb* cb = nl_cb_alloc(NL_CB_DEFAULT);
  if (!cb) {
    nlmsg_free(msg);
    return -ENOMEM;
  }
  nl_cb_set(cb, NL_CB_VALID, NL_CB_CUSTOM, on_valid, &x);
  nl_cb_set(cb, NL_CB_FINISH, NL_CB_CUSTOM, on_done, &x);
  nl_cb_set(cb, NL_CB_ACK, NL_CB_CUSTOM, on_done, &x);
  nl_cb_err(cb, NL_CB_CUSTOM, on_error, &x);
  // Success is a byte count, not 0, hence the test for r >= 0 in the loop. The message is no
  // longer needed once sent.
  int r = nl_send_auto(sock_, msg);
  nlmsg_free(msg);
  while (r >= 0 && !x.done) r = nl_recvmsgs(sock_, cb);
  nl_cb_put(cb);
  return r < 0 ? r : x.error;
}

HostLink Nl80211Source::poll(std::uint64_t now) {
  HostLink link;
  link.flags = read_link_flags(interface_);
  std::vector<std::vector<std::uint8_t>> replies;
  if (link.flags.present && sock_) {
    if (exchange(NL80211_CMD_GET_INTERFACE, NLM_F_ACK, &link, &replies) < 0) {
      link = HostLink{};  // gone between the two looks
    } else {
      // Failures of the three dumps are ignored: the link then lacks some entries but keeps what
      // the interface reply gave.
      exchange(NL80211_CMD_GET_STATION, NLM_F_DUMP, &link, &replies);
      exchange(NL80211_CMD_GET_SURVEY, NLM_F_DUMP, &link, &replies);
      exchange(NL80211_CMD_GET_SCAN, NLM_F_DUMP, &link, &replies);
    }
  }
  if (recorder_) {
    recorder_->poll(now, link.flags);
    for (const auto& r : replies) recorder_->reply(now, r);
  }
  return link;
}

// The acknowledgement comes when the kernel accepts the scan, not when it ends; scan_finished()
// learns of the end.
ScanStart Nl80211Source::trigger_scan() {
  const int r = exchange(NL80211_CMD_TRIGGER_SCAN, NLM_F_ACK, nullptr, nullptr, add_wildcard_ssid);
  return r == 0 || r == -EBUSY ? ScanStart::kStarted : ScanStart::kRefused;
}

}  // namespace rz::emu::hostwifi
