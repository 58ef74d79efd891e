/*
 * Turns a library return code into text. last_failure gathers the exit line and, for two codes,
 * the general error string into a Failure; Failure::text picks the most specific part, and
 * failed_call puts a plain sentence before it. The exit line must be read first, because later
 * library calls overwrite it.
 */
#include "tools/rzctl/failure.h"

#include "tools/rzctl/plain_words.h"
#include "tools/rzctl/return_line.h"

namespace rzctl {
namespace {

constexpr std::uint32_t kStringCapacity = 256;  // both library strings hold 256 bytes

std::string library_string(RZRESULT (*get)(RZCHAR*, std::uint32_t*)) {
  // The extra zeroed element keeps the text terminated even when the library fills all 256.
  RZCHAR text[kStringCapacity + 1] = {};
  std::uint32_t size = kStringCapacity;
  if (get(text, &size) != RZ_SUCCESS) return {};
  return narrow(text, size);
}

// Names for the codes, for when the exit line cannot be read.
const char* code_name(RZRESULT code) {
  struct Name {
    RZRESULT code;
    const char* name;
  };
  static constexpr Name kNames[] = {
      {RZ_SUCCESS, "RZ_SUCCESS"},
      {RZ_GENERAL_ERROR, "RZ_GENERAL_ERROR"},
      {RZ_INVALID_PARAMETER, "RZ_INVALID_PARAMETER"},
      {RZ_FUNCTION_NOT_SUPPORTED, "RZ_FUNCTION_NOT_SUPPORTED"},
      {RZ_FUNCTION_NOT_AVAILABLE, "RZ_FUNCTION_NOT_AVAILABLE"},
      {RZ_INPUT_BUFFER_INSUFFICIENT, "RZ_INPUT_BUFFER_INSUFFICIENT"},
      {RZ_DATA_NOT_AVAILABLE, "RZ_DATA_NOT_AVAILABLE"},
      {RZ_DATA_NOT_WRITEABLE, "RZ_DATA_NOT_WRITEABLE"},
      {RZ_NO_MEMORY, "RZ_NO_MEMORY"},
      {RZ_NOT_CONNECTED, "RZ_NOT_CONNECTED"},
      {RZ_INCOMPATIBLE, "RZ_INCOMPATIBLE"},
      {RZ_COMPATIBLE, "RZ_COMPATIBLE"},
      {RZ_COMPATIBILITY_UNCHECKED, "RZ_COMPATIBILITY_UNCHECKED"},
  };
  for (const Name& n : kNames) {
    if (n.code == code) return n.name;
  }
  return "unrecognized error";
}

}  // namespace

std::string narrow(const RZCHAR* text, std::size_t size) {
  std::string out;
  out.reserve(size);
  // Stops at size or at the first zero, whichever comes first, and keeps the low byte of each
  // unit.
  for (std::size_t i = 0; i < size && text[i] != 0; ++i) out += static_cast<char>(text[i] & 0xFF);
  return out;
}

std::string Failure::text() const {
  // A failed check wins over the driver's detail when both are present.
  if (!check.empty()) return code_name + ": " + check;
  if (!detail.empty()) return code_name + " (" + detail + ")";
  return code_name;
}

Failure last_failure(RZRESULT code) {
  Failure f;
  f.code = code;
  const std::optional<ReturnLine> line = parse_return_line(library_string(RZReturnStringGet));
  // A line with another code belongs to some other call. The name then comes from the table, and
  // function and check stay empty.
  if (line && line->code == code) {
    f.function = line->function;
    f.code_name = line->code_name;
    if (line->check != "NORMAL RETURN") f.check = line->check;
  } else {
    f.code_name = code_name(code);
  }
  // The general error string keeps the last driver failure however many
  // calls followed it, so it only explains a failure that is one.
  if (code == RZ_GENERAL_ERROR || code == RZ_INCOMPATIBLE) {
    f.detail = library_string(RZGeneralErrorStringGet);
  }
  return f;
}

std::string failed_call(const char* function, RZRESULT code, std::string_view what) {
  // Taken before the sentence is built, while the exit line is still that of the failed call.
  const Failure f = last_failure(code);
  return plain_sentence(what, f) + " (" + function + ": " + f.text() + ")";
}

}  // namespace rzctl
