// rzctl profile export [N] / import FILE. The file is JSON:
//   {"rzctl_profiles": 3, "profiles": [{"number": 2, "name": "...", FIELD: VALUE, ...}]}
// with the fields as "profile show" gives them (key numbers 1 to 4; files of
// format 1 numbered keys 0 to 3 and are read as such; formats 1 and 2 spelt
// the fields with '-', "desired-ssid", also read). Keys are left out
// unless --with-keys; then each profile carries "encrypted", the stored
// scrambled text of its key record, and nothing else of its keys.
//
// An import is all or nothing and stores each profile once: the whole file
// is checked, every profile is tried on the library's record without
// storing it (then the library reads the list back from the store, which
// forgets the trial), and only then are the profiles stored, one library
// store each. When a store fails (another program took the last free
// numbers meanwhile, the registry refused), the profiles stored before it
// are deleted again.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "rzapi.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/plain_words.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_fields.h"
#include "tools/rzctl/profile_keys.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr int kFormat = 3;
constexpr int kFormatZeroBasedKeys = 1;
constexpr int kOldestFormat = 1;
constexpr const char* kFormatKey = "rzctl_profiles";
constexpr const char* kNumberKey = "number";
constexpr const char* kEncryptedKey = "encrypted";
constexpr std::uint32_t kTextCapacity = 256;
// What an export writes for the stored keys: the scrambled record, six bits
// a character from "&" to "e".
constexpr std::size_t kStoredKeyTextLength = 102;
constexpr char kFirstStoredChar = '&';
constexpr char kLastStoredChar = 'e';
constexpr const char* kDamagedKeys =
    "\"encrypted\" is damaged: the stored keys of an export are 102 characters from & to e";

int export_one(const Invocation& call, const ProfileEntry& entry, bool keys, Json* out) {
  if (const int rc = load_profile(call, entry.number); rc != kExitOk) return rc;
  Json fields;
  const ProfileField* failed = nullptr;
  if (const RZRESULT rc = read_fields(entry.name, &fields, &failed); rc != RZ_SUCCESS) {
    return refused(call, explained(failed->name, last_failure(rc)));
  }
  Json p = {{kNumberKey, entry.number}};
  p.update(fields);
  if (keys) {
    RZCHAR text[kTextCapacity + 1] = {};
    std::uint32_t size = kTextCapacity;
    if (const RZRESULT rc = RZCurrentProfileEncryptedGet(text, &size); rc != RZ_SUCCESS) {
      return refused(call, failed_call("RZCurrentProfileEncryptedGet", rc, "the stored keys"));
    }
    p[kEncryptedKey] = json_text(narrow(text, size));
  }
  out->push_back(p);
  return kExitOk;
}

rz::Status valid_stored_keys(std::string_view text) {
  if (text.size() != kStoredKeyTextLength) return rz::Error{kDamagedKeys};
  for (const char c : text) {
    if (c < kFirstStoredChar || c > kLastStoredChar) return rz::Error{kDamagedKeys};
  }
  return {};
}

// A text of the right form can still decode to nonsense (a changed
// character, another key code): every key is then 0, 5 or 13 bytes long.
bool keys_make_sense() {
  const std::vector<StoredKey> keys = stored_keys();
  if (keys.size() != static_cast<std::size_t>(kLastKeyNumber)) return false;
  for (const StoredKey& k : keys) {
    if (k.bytes != 0 && k.bytes != 5 && k.bytes != 13) return false;
  }
  std::int32_t on = -1, active = -1;
  RZCurrentProfileEncryptionEnabledGet(&on);
  RZCurrentProfileEncryptionActiveKeyGet(&active);
  return (on == 0 || on == 1) && active >= 0 && active < kLastKeyNumber;
}

// Every profile of the document is checked before anything is written.
rz::Status valid_profile(const Json& p) {
  if (!p.is_object()) return rz::Error{"a profile is not a JSON object"};
  for (const auto& [key, value] : p.items()) {
    if (key == kNumberKey) continue;
    if (key == kEncryptedKey) {
      if (!value.is_string()) return rz::Error{"\"encrypted\" is not a text"};
      RZ_TRY(valid_stored_keys(value.get<std::string>()));
      continue;
    }
    const ProfileField* f = find_profile_field(key);
    if (!f) return rz::Error{"unknown field \"" + terminal_text(key) + "\""};
    RZ_TRY(valid_value(*f, value));
  }
  if (!p.contains("name")) return rz::Error{"a profile without a name"};
  return {};
}

// Formats 1 and 2 spelt the fields with '-'.
void respell_fields(Json& doc) {
  for (Json& p : doc["profiles"]) {
    if (!p.is_object()) continue;
    Json respelt = Json::object();
    for (const auto& [key, value] : p.items()) respelt[field_spelling(key)] = value;
    p = respelt;
  }
}

// Format 1 numbered keys from 0.
void renumber_keys(Json& doc) {
  if (doc[kFormatKey] != kFormatZeroBasedKeys) return;
  for (Json& p : doc["profiles"]) {
    for (const ProfileField& f : profile_fields()) {
      if (f.key_number && p.contains(f.name) && p[f.name].is_number_integer()) {
        p[f.name] = p[f.name].get<std::int64_t>() + kFirstKeyNumber;
      }
    }
  }
}

rz::Result<Json> read_document(const std::string& file) {
  std::string text;
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) return rz::Error{"cannot open " + terminal_text(file)};
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return rz::Error{terminal_text(file) + " is not JSON"};
  if (!doc.is_object() || !doc.contains(kFormatKey) ||
      !doc[kFormatKey].is_number_integer() || doc[kFormatKey] < kOldestFormat ||
      doc[kFormatKey] > kFormat ||
      !doc.contains("profiles") || !doc["profiles"].is_array())
    return rz::Error{terminal_text(file) + " is not a profile export of rzctl"};
  respell_fields(doc);
  renumber_keys(doc);
  std::size_t index = 0;
  for (const Json& p : doc["profiles"]) {
    ++index;
    if (const auto valid = valid_profile(p); !valid) {
      return rz::Error{"profile " + std::to_string(index) + " of the file: " + valid.message()};
    }
  }
  return doc;
}

// Fills the library's record from p: a fresh profile (RZProfileIns, which
// changes the library's memory only). Nothing is stored. Why it failed;
// empty when it did not.
std::string fill_record(const Json& p, std::uint32_t* number) {
  if (const RZRESULT rc = RZProfileIns(number); rc != RZ_SUCCESS) {
    if (rc == RZ_DATA_NOT_WRITEABLE) return "all 14 profiles are in use";
    return failed_call("RZProfileIns", rc);
  }
  // The key record first: it also holds the encryption switch and the
  // active key, which the fields below then set to the same values.
  if (p.contains(kEncryptedKey)) {
    const auto text = device_text(p[kEncryptedKey].get<std::string>());
    if (!text) return "\"encrypted\" is not a stored key text";
    if (const RZRESULT rc = RZCurrentProfileEncryptedSet(text->c_str(),
                                                         static_cast<std::uint32_t>(text->size()));
        rc != RZ_SUCCESS) {
      return explained("the stored key text", last_failure(rc));
    }
    if (!keys_make_sense()) return kDamagedKeys;
  }
  for (const ProfileField& f : profile_fields()) {
    if (!p.contains(f.name)) continue;
    const RZRESULT rc = write_field(f, p[f.name]);
    if (rc != RZ_SUCCESS) return explained(f.name, last_failure(rc));
  }
  return {};
}

Invocation profile_of_file(const Invocation& call, std::size_t index) {
  Invocation inner = call;
  inner.path = call.path + ": profile " + std::to_string(index) + " of the file";
  return inner;
}

// Every profile tried on the record, and room for all of them, before any is
// stored. The trial names profiles in the library's memory only; the
// initialisation at the end reads the names back from the store, so that no
// store of the import writes them.
int try_all(const Invocation& call, const Json& profiles) {
  const std::size_t free = kLastProfileNumber - list_profiles().size();
  if (profiles.size() > free) {
    return refused(call, "the file holds " + std::to_string(profiles.size()) +
                             " profiles but only " + std::to_string(free) + " of 14 are free");
  }
  std::size_t index = 0;
  for (const Json& p : profiles) {
    std::uint32_t number = 0;
    ++index;
    if (const std::string why = fill_record(p, &number); !why.empty()) {
      return refused(profile_of_file(call, index), why);
    }
  }
  return open_profiles(call);
}

// Takes the profiles an import stored out of the store again, and puts the
// store's current profile back (RZProfileDel writes the current number with
// the list). The initialisation first forgets the profile that failed, so
// that no delete writes its name. The numbers that stayed.
std::vector<std::uint32_t> take_out(const std::vector<std::uint32_t>& stored,
                                    std::uint32_t current) {
  if (RZInitializeProfiles() != RZ_SUCCESS) return stored;
  if (current != 0) RZCurrentProfileGet(current);
  std::vector<std::uint32_t> stayed;
  for (auto n = stored.rbegin(); n != stored.rend(); ++n) {
    if (RZProfileDel(*n) != RZ_SUCCESS) stayed.push_back(*n);
  }
  return stayed;
}

// "; nothing was imported", or which profiles of the import stayed.
std::string what_stayed(const std::vector<std::uint32_t>& stayed) {
  if (stayed.empty()) return "; nothing was imported";
  std::string out = stayed.size() == 1 ? "; profile " : "; profiles ";
  for (std::size_t i = 0; i < stayed.size(); ++i) {
    out += (i == 0 ? "" : ", ") + std::to_string(stayed[i]);
  }
  return out + " of this import stayed in the store";
}

// Stores the tried profiles; on a failure, none stays.
int store_all(const Invocation& call, const Json& profiles, Json* imported) {
  std::uint32_t current = 0;
  RZCurrentProfileNumberGet(&current);
  std::vector<std::uint32_t> stored;
  std::size_t index = 0;
  for (const Json& p : profiles) {
    std::uint32_t number = 0;
    std::string why = fill_record(p, &number);
    if (why.empty()) {
      if (const RZRESULT rc = RZCurrentProfileSet(); rc != RZ_SUCCESS) {
        why = failed_call("RZCurrentProfileSet", rc, "the profile");
      }
    }
    ++index;
    if (!why.empty()) {
      return refused(profile_of_file(call, index), why + what_stayed(take_out(stored, current)));
    }
    RZCurrentProfileNumberGet(&number);  // the store may have moved it to a free number
    stored.push_back(number);
    imported->push_back({{"number", number}, {"name", p["name"]}});
  }
  return kExitOk;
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
  if (only != 0 && profiles.empty()) return no_profile(call, "there is no profile " + call.operands[0]);
  print_json(Json{{kFormatKey, kFormat}, {"profiles", profiles}}, stdout, 2);
  return kExitOk;
}

int run_profile_import(const Invocation& call) {
  rz::Result<Json> read = read_document(call.operands[0]);
  if (!read) return refused(call, read.message());
  Json& doc = *read;
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  if (const int rc = try_all(call, doc["profiles"]); rc != kExitOk) return rc;
  Json imported = Json::array();
  if (const int rc = store_all(call, doc["profiles"], &imported); rc != kExitOk) return rc;
  if (call.flag("--json")) {
    print_json(Json{{"imported", imported}});
    return kExitOk;
  }
  for (const Json& p : imported) {
    std::printf("%u %s\n", p["number"].get<std::uint32_t>(),
                field_text(*find_profile_field("name"), p["name"]).c_str());
  }
  return kExitOk;
}

}  // namespace rzctl
