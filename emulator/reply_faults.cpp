/*
 * Maps fault kinds to and from their names, and damages a well-formed reply in the chosen way. The
 * names live both in kNames, which serves the lookups, and in the text of malformed_names, so a
 * new kind must be added to both and to the switch in garble.
 */
#include "emulator/reply_faults.h"

#include "emulator/le.h"

namespace rz::emu {
namespace {

struct Name {
  Malformed kind;
  const char* name;
};

constexpr Name kNames[] = {
    {Malformed::kShort, "short"},
    {Malformed::kBadFlag, "bad-flag"},
    {Malformed::kReturnedTooLarge, "returned-too-large"},
    {Malformed::kMissingByte, "missing-byte"},
    {Malformed::kExtraBytes, "extra-bytes"},
    {Malformed::kReportsFailure, "reports-failure"},
};

}  // namespace

std::optional<Malformed> parse_malformed(std::string_view name) {
  for (const Name& n : kNames) {
    if (name == n.name) return n.kind;
  }
  return std::nullopt;
}

const char* malformed_name(Malformed m) {
  for (const Name& n : kNames) {
    if (n.kind == m) return n.name;
  }
  return "?";
}

const char* malformed_names() {
  return "short|bad-flag|returned-too-large|missing-byte|extra-bytes|reports-failure";
}

// Works on a copy. The reply starts with the 4-byte success word and the 4-byte returned count, so
// the output begins at byte 8. Kinds that overwrite a header word leave a reply too short to hold
// it unchanged.
std::vector<std::uint8_t> garble(Malformed kind, std::span<const std::uint8_t> reply) {
  std::vector<std::uint8_t> out(reply.begin(), reply.end());
  const std::size_t output_size = out.size() >= 8 ? out.size() - 8 : 0;
  switch (kind) {
    case Malformed::kShort:
      out.resize(3);
      break;
    case Malformed::kBadFlag:
      if (out.size() >= 4) le::put32(out, 0, 7);
      break;
    case Malformed::kReturnedTooLarge:
      // One more than the output really holds: a 68-byte reply carries 60 output bytes and will
      // claim 61.
      if (out.size() >= 8) le::put32(out, 4, static_cast<std::uint32_t>(output_size + 1));
      break;
    case Malformed::kMissingByte:
      // The returned count stays as it was, so it no longer matches the shortened output.
      if (!out.empty()) out.pop_back();
      break;
    case Malformed::kExtraBytes:
      out.resize(out.size() + 16, 0xEE);
      break;
    case Malformed::kReportsFailure:
      if (out.size() >= 4) le::put32(out, 0, 0);
      break;
  }
  return out;
}

}  // namespace rz::emu
