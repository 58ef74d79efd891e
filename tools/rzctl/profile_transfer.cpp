// rzctl profile export [N] / import FILE. The file is JSON:
//   {"rzctl_profiles": 1, "profiles": [{"number": 2, "name": "...", FIELD: VALUE, ...}]}
// Keys are left out unless --with-keys; then each profile carries
// "encrypted", the stored scrambled text of its key record, and nothing else
// of its keys.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "rzapi.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_fields.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr int kFormat = 1;
constexpr const char* kFormatKey = "rzctl_profiles";
constexpr const char* kNumberKey = "number";
constexpr const char* kEncryptedKey = "encrypted";
constexpr std::uint32_t kTextCapacity = 256;

int export_one(const Invocation& call, const ProfileEntry& entry, bool keys, Json* out) {
  if (const int rc = load_profile(call, entry.number); rc != kExitOk) return rc;
  Json p = {{kNumberKey, entry.number}};
  for (const ProfileField& f : profile_fields()) {
    Json v;
    if (const RZRESULT rc = read_field(f, &v); rc != RZ_SUCCESS) {
      return refused(call, std::string(f.name) + ": " + last_failure(rc).text());
    }
    p[f.name] = v;
  }
  // A store that was never written lists "Default" without a stored name.
  if (p["name"] == "") p["name"] = json_text(entry.name);
  if (keys) {
    RZCHAR text[kTextCapacity + 1] = {};
    std::uint32_t size = kTextCapacity;
    if (const RZRESULT rc = RZCurrentProfileEncryptedGet(text, &size); rc != RZ_SUCCESS) {
      return refused(call, failed_call("RZCurrentProfileEncryptedGet", rc));
    }
    p[kEncryptedKey] = json_text(narrow(text, size));
  }
  out->push_back(p);
  return kExitOk;
}

// Every profile of the document is checked before anything is written.
bool valid_profile(const Json& p, std::string* why) {
  if (!p.is_object()) return *why = "a profile is not a JSON object", false;
  for (const auto& [key, value] : p.items()) {
    if (key == kNumberKey) continue;
    if (key == kEncryptedKey) {
      if (!value.is_string()) return *why = "\"encrypted\" is not a text", false;
      continue;
    }
    const ProfileField* f = find_profile_field(key);
    if (!f) return *why = "unknown field \"" + terminal_text(key) + "\"", false;
    if (f->is_text() ? !value.is_string() : !value.is_number_integer())
      return *why = key + (f->is_text() ? " is not a text" : " is not a whole number"), false;
  }
  if (!p.contains("name") || p["name"].get<std::string>().empty())
    return *why = "a profile without a name", false;
  return true;
}

bool read_document(const std::string& file, Json* doc, std::string* why) {
  std::string text;
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) return *why = "cannot open " + terminal_text(file), false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  *doc = Json::parse(text, nullptr, false);
  if (doc->is_discarded()) return *why = terminal_text(file) + " is not JSON", false;
  if (!doc->is_object() || !doc->contains(kFormatKey) || (*doc)[kFormatKey] != kFormat ||
      !doc->contains("profiles") || !(*doc)["profiles"].is_array())
    return *why = terminal_text(file) + " is not a profile export of rzctl", false;
  for (const Json& p : (*doc)["profiles"]) {
    if (!valid_profile(p, why)) return false;
  }
  return true;
}

int import_one(const Invocation& call, const Json& p, std::uint32_t* number) {
  if (const RZRESULT rc = RZProfileIns(number); rc != RZ_SUCCESS) {
    if (rc == RZ_DATA_NOT_WRITEABLE) return refused(call, "all 14 profiles are in use");
    return refused(call, failed_call("RZProfileIns", rc));
  }
  // The key record first: it also holds the encryption switch and the
  // active key, which the fields below then set to the same values.
  if (p.contains(kEncryptedKey)) {
    const auto text = device_text(p[kEncryptedKey].get<std::string>());
    if (!text) return refused(call, "\"encrypted\" is not a stored key text");
    if (const RZRESULT rc = RZCurrentProfileEncryptedSet(text->c_str(),
                                                         static_cast<std::uint32_t>(text->size()));
        rc != RZ_SUCCESS) {
      return refused(call, "encrypted: " + last_failure(rc).text());
    }
  }
  for (const ProfileField& f : profile_fields()) {
    if (!p.contains(f.name)) continue;
    std::string bad;
    const RZRESULT rc = write_field(f, p[f.name], &bad);
    if (!bad.empty()) return refused(call, bad);
    if (rc != RZ_SUCCESS) return refused(call, std::string(f.name) + ": " + last_failure(rc).text());
  }
  return store_profile(call);
}

}  // namespace

int run_profile_export(const Invocation& call) {
  std::uint32_t only = 0;
  if (!call.operands.empty()) {
    if (const int rc = parse_profile_number(call, call.operands[0], &only); rc != kExitOk) return rc;
  }
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  Json profiles = Json::array();
  for (const ProfileEntry& e : list_profiles()) {
    if (only != 0 && e.number != only) continue;
    if (const int rc = export_one(call, e, call.flag("--with-keys"), &profiles); rc != kExitOk)
      return rc;
  }
  if (only != 0 && profiles.empty()) return refused(call, "there is no profile " + call.operands[0]);
  print_json(Json{{kFormatKey, kFormat}, {"profiles", profiles}}, stdout, 2);
  return kExitOk;
}

int run_profile_import(const Invocation& call) {
  Json doc;
  std::string why;
  if (!read_document(call.operands[0], &doc, &why)) return refused(call, why);
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  Json imported = Json::array();
  for (const Json& p : doc["profiles"]) {
    std::uint32_t number = 0;
    if (const int rc = import_one(call, p, &number); rc != kExitOk) return rc;
    imported.push_back({{"number", number}, {"name", p["name"]}});
    if (!call.json()) {
      std::printf("%u %s\n", number, field_text(*find_profile_field("name"), p["name"]).c_str());
    }
  }
  if (call.json()) print_json(Json{{"imported", imported}});
  return kExitOk;
}

}  // namespace rzctl
