#pragma once
// The host driver's link to the wpa_supplicant that runs for its interface:
// it puts the card's configuration in as one network block of its own
// (marked with kOwnerMark, replaced at the next apply), follows the
// supplicant's events and STATUS, and gives everything back when it ends.
// The user's own network blocks are never changed: selecting the driver's
// block makes the supplicant disable the others, so the ones that were
// enabled are enabled again at release(). Nothing is saved to the
// supplicant's configuration file unless the options ask for it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "emulator/hostwifi/host_link.h"
#include "emulator/hostwifi/network_plan.h"
#include "emulator/hostwifi/supplicant_socket.h"
#include "emulator/hostwifi/supplicant_text.h"
#include "platform/base/result.h"

namespace rz::emu::hostwifi {

inline constexpr char kDefaultSupplicantDir[] = "/run/wpa_supplicant";

struct SupplicantOptions {
  std::filesystem::path dir = kDefaultSupplicantDir;
  bool save = false;  // SAVE_CONFIG after every apply
};

class Supplicant {
 public:
  Supplicant(std::string interface, SupplicantOptions options)
      : interface_(std::move(interface)), options_(std::move(options)) {}
  ~Supplicant() { release(); }
  Supplicant(const Supplicant&) = delete;
  Supplicant& operator=(const Supplicant&) = delete;

  // Opens the control and the event socket unless open; the sentence of
  // unreachable_sentence() when it cannot.
  Status connect();
  bool connected() const;
  std::filesystem::path socket_path() const { return options_.dir / interface_; }
  // The event socket while connected, else -1.
  int event_fd() const;

  // Replaces the driver's block with plan's and selects it (with the radio
  // off: removes it and disconnects). On any refusal the new block is
  // removed again and the one before stays; the error says what was refused.
  Status apply_network(const NetworkPlan& plan);
  // "SET ps": false when the supplicant refuses it (its wired driver does).
  Result<bool> set_power_save(bool on);
  // Reads the waiting events. true when one may have changed the link.
  bool take_events();
  // The supplicant's STATUS; nullopt when it does not answer.
  std::optional<SupplicantView> status();
  // Removes the driver's block and enables the user's networks again
  // (not when saving: then the saved choice stands). Safe to call twice.
  void release();

  // Lines worth a log line since the last call: a network given up, the
  // supplicant gone, a save refused.
  std::vector<std::string> take_notes() { return std::exchange(notes_, {}); }
  // Every command and reply of an apply, and every event, as a recording
  // shows them (keys as [REMOVED]).
  void set_recorder(std::function<void(const std::string&)> record) { record_ = std::move(record); }

 private:
  // A request whose answer should be OK; the error names what was refused.
  Status expect_ok(const std::string& command, const std::string& shown);
  Result<std::string> call(const std::string& command, const std::string& shown);
  Result<std::vector<ListedNetwork>> networks();
  Result<std::vector<int>> own_networks(const std::vector<ListedNetwork>& listed);
  void remember_enabled(const std::vector<ListedNetwork>& listed, const std::vector<int>& own);
  Status add_block(const NetworkPlan& plan);
  void lost(const std::string& why);
  void note(const std::string& line);

  std::string interface_;
  SupplicantOptions options_;
  std::unique_ptr<SupplicantSocket> control_;
  std::unique_ptr<SupplicantSocket> events_;
  std::optional<std::vector<int>>
      enabled_before_;  // the user's enabled networks before the first select
  std::vector<std::string> notes_;
  std::string said_;  // the last problem noted, so a lasting one is said once
  std::function<void(const std::string&)> record_;
};

}  // namespace rz::emu::hostwifi
