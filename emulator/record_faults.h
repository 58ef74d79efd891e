#pragma once
// Records forced to misbehave by the control interface: a record answers
// with a chosen status (the read still fills the block; a write is not
// carried out), or reports a chosen length word.

#include <cstdint>
#include <map>
#include <optional>

namespace rz::emu {

struct RecordFault {
  std::optional<std::uint16_t> status;
  std::optional<std::uint16_t> length;
};

class RecordFaults {
 public:
  void force_status(std::uint16_t type, std::uint16_t status) { faults_[type].status = status; }
  void force_length(std::uint16_t type, std::uint16_t length) { faults_[type].length = length; }
  bool clear(std::uint16_t type) { return faults_.erase(type) > 0; }
  void clear_all() { faults_.clear(); }

  const RecordFault* find(std::uint16_t type) const;
  const std::map<std::uint16_t, RecordFault>& all() const { return faults_; }

 private:
  std::map<std::uint16_t, RecordFault> faults_;
};

}  // namespace rz::emu
