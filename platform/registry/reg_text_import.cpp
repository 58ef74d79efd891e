/*
 * Applies a registry text in two stages: the whole text is parsed into a list of changes, then
 * these are carried out in order inside one transaction through the ordinary key and value calls.
 * A syntax error therefore returns before the registry is touched. The first change that fails
 * ends the run and supplies both the code and the message.
 */
#include <string>

#include "platform/registry/delete_tree.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/reg_text_parse.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_error.h"
#include "platform/registry/transaction.h"

namespace rz::reg {
namespace {

using detail::TextChange;

std::int32_t apply_to_key(const TextChange& c) {
  HKey k = 0;
  // Deleting a value only opens its key, since creating a key just to find the value missing would
  // leave an empty key behind. The other kinds create what is missing on the path.
  std::int32_t rc = c.kind == TextChange::Kind::kDeleteValue
                        ? open_key(kLocalMachine, c.key.c_str(), kAllAccess, &k)
                        : create_key(kLocalMachine, c.key.c_str(), kAllAccess, &k, nullptr);
  if (rc != kSuccess) return rc;
  if (c.kind == TextChange::Kind::kSetValue) {
    rc = set_value(k, c.name.c_str(), c.data.type, c.data.bytes.data(),
                   static_cast<std::uint32_t>(c.data.bytes.size()));
  } else if (c.kind == TextChange::Kind::kDeleteValue) {
    rc = delete_value(k, c.name.c_str());
  }
  // Reached also when setting or deleting failed, so the handle is not left open.
  close_key(k);
  return rc;
}

std::int32_t apply(const TextChange& c) {
  // Deleting what is not there leaves the registry as the file wants it.
  const std::int32_t rc = c.kind == TextChange::Kind::kDeleteTree
                              ? delete_tree(kLocalMachine, c.key.c_str())
                              : apply_to_key(c);
  const bool removal =
      c.kind == TextChange::Kind::kDeleteTree || c.kind == TextChange::Kind::kDeleteValue;
  // For a value, kNotFound may mean that the value or its whole key is missing; both are forgiven.
  return removal && rc == kNotFound ? kSuccess : rc;
}

std::string describe_failure(const TextChange& c, std::int32_t rc) {
  // Indexed by the number of the kind, so the order here must follow TextChange::Kind.
  static constexpr const char* kWhat[] = {"cannot create the key", "cannot delete the key",
                                          "cannot set the value", "cannot delete the value"};
  std::string reason =
      std::string(kWhat[static_cast<int>(c.kind)]) + " (code " + std::to_string(rc) + ")";
  if (rc == kStoreFailed) reason += ": " + last_store_error();
  return reason;
}

}  // namespace

ImportResult import_text(std::string_view text, std::string_view source) {
  const std::string where(source);
  rz::Result<std::vector<TextChange>> changes = detail::parse_reg_text(text, source);
  if (!changes) return {kInvalidParameter, changes.message()};
  std::string failure;
  const std::int32_t rc = with_transaction([&] {
    for (const auto& c : *changes) {
      if (const std::int32_t r = apply(c); r != kSuccess) {
        failure = where + ":" + std::to_string(c.line) + ": " + describe_failure(c, r);
        return r;
      }
    }
    return kSuccess;
  });
  // An empty failure means no change reported the error, so it came from the transaction itself
  // and has no line to name.
  if (rc != kSuccess && failure.empty()) failure = where + ": " + last_store_error();
  return {rc, std::move(failure)};
}

}  // namespace rz::reg
