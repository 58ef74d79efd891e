// rzctl profile key N K (--ascii|--hex): sets key K of profile N. The key
// is typed without echo or read from standard input; it is never printed.

#include <cstring>

#include "rzapi.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/key_input.h"
#include "tools/rzctl/plain_words.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_fields.h"
#include "tools/rzctl/profile_keys.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/values.h"

namespace rzctl {
namespace {

constexpr std::uint32_t kKeyTextCapacity = 26;  // 13 bytes as hexadecimal digits

}  // namespace

// Reads the record that is loaded at the time, so the profile has to be loaded first.
std::vector<StoredKey> stored_keys() {
  std::vector<StoredKey> keys;
  for (std::uint32_t k = 0; k < MAX_NUM_KEYS; ++k) {
    char stars[kKeyTextCapacity + 1] = {};
    // Set anew for each key, because the call overwrites both with what it found.
    std::uint32_t form = RZ_KEYASC, length = kKeyTextCapacity;
    // A key that cannot be read is left out, so an entry is identified by its number and not by
    // its position.
    if (RZCurrentProfileEncryptionKeyGet(k, &form, stars, &length) != RZ_SUCCESS) continue;
    const bool hex = form == RZ_KEYHEX;
    // Two hexadecimal digits make one byte: a length of 26 gives 13 bytes, while 13 characters are
    // 13 bytes already.
    keys.push_back({k + kFirstKeyNumber, hex ? length / 2 : length, hex});
  }
  return keys;
}

int run_profile_key(const Invocation& call) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  const auto key = parse_count(call.operands[1], kFirstKeyNumber, kLastKeyNumber);
  if (!key) return usage_error(call, "a key number is 1 to 4: " + terminal_text(call.operands[1]));
  const bool ascii = call.flag("--ascii"), hex = call.flag("--hex");
  // Equal means both flags or neither were given.
  if (ascii == hex) return usage_error(call, "give exactly one of --ascii and --hex");
  if (const int rc = open_profiles(call); rc != kExitOk) return rc;
  // Loading comes before the prompt, so nobody types a key for a profile that does not exist.
  if (const int rc = load_profile(call, number); rc != kExitOk) return rc;

  SecretText secret;
  const std::string prompt = "Key " + call.operands[1] + " of profile " + call.operands[0] +
                             (hex ? " (hexadecimal digits): " : " (characters): ");
  if (const rz::Status read = read_secret(prompt, &secret); !read) return refused(call, read.message());
  // The library counts keys from 0, so key 1 of the command line is index 0 here.
  const RZRESULT set = RZCurrentProfileEncryptionKeySet(
      *key - kFirstKeyNumber, hex ? RZ_KEYHEX : RZ_KEYASC, secret.text().data(),
      static_cast<std::uint32_t>(secret.text().size()));
  // The check text names the check, never the key.
  if (set != RZ_SUCCESS) return refused(call, explained("key " + call.operands[1], last_failure(set)));
  // The call above changed the loaded record only; this writes it to the store.
  return store_profile(call);
}

}  // namespace rzctl
