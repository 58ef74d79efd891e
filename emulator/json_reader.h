#pragma once
// Typed reads out of a parsed scenario document. A value that is missing
// takes its default; a value of the wrong kind or out of range, or a key the
// format does not have, throws ScenarioError naming the file, the line and
// the value's path. Only the scenario loader catches it.

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "emulator/json_lines.h"
#include "emulator/mac_address.h"

namespace rz::emu {

class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  using Json = nlohmann::json;

  JsonReader(std::string origin, const JsonLines& lines)
      : origin_(std::move(origin)), lines_(lines) {}

  [[noreturn]] void fail(const std::string& pointer, const std::string& reason) const;

  const Json& object(const Json& v, const std::string& ptr) const;
  const Json& array(const Json& v, const std::string& ptr) const;
  // Refuses keys of obj that are not in allowed (typing mistakes show).
  void only_keys(const Json& obj, const std::string& ptr,
                 std::initializer_list<const char*> allowed) const;

  std::int64_t integer(const Json& v, const std::string& ptr, std::int64_t low,
                       std::int64_t high) const;
  double number(const Json& v, const std::string& ptr) const;
  bool boolean(const Json& v, const std::string& ptr) const;
  std::string string(const Json& v, const std::string& ptr, std::size_t max_bytes) const;
  MacAddress mac(const Json& v, const std::string& ptr) const;
  // A record type: "0xFD21" or the record's name ("STASupRange").
  std::uint16_t record_type(const Json& v, const std::string& ptr) const;

  // obj[key] when present, with its pointer.
  const Json* member(const Json& obj, const char* key) const;
  static std::string child(const std::string& ptr, const std::string& key) {
    return ptr + "/" + key;
  }
  static std::string child(const std::string& ptr, std::size_t index) {
    return ptr + "/" + std::to_string(index);
  }

 private:
  std::string origin_;
  const JsonLines& lines_;
};

}  // namespace rz::emu
