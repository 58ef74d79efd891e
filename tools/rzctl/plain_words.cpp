#include "tools/rzctl/plain_words.h"

#include <cctype>
#include <vector>

namespace rzctl {
namespace {

// A check pattern: '#' stands for a whole number (captured as {1}, {2}, ...
// of the sentence), '*' for the rest of the text. {what} is what the user
// named. The first row that matches code and check gives the sentence; the
// rows with "*" alone are each code's sentence for any other check.
struct Sentence {
  RZRESULT code;
  const char* check;
  const char* text;
};

constexpr Sentence kSentences[] = {
    {RZ_INVALID_PARAMETER, "!INTERVAL (#, <=, Val, <=, #)", "{what} must be {1} to {2}"},
    {RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, Val, <, MAX_INFRASTRUCTURE)",
     "{what} must be 0 to 7"},
    {RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, Val, <, MAX_NUM_KEYS)", "a key number is 1 to 4"},
    {RZ_INVALID_PARAMETER, "!INTERVAL (0, <=, KeyNum, <, MAX_NUM_KEYS)", "a key number is 1 to 4"},
    {RZ_INVALID_PARAMETER, "asc_hex (KeyVal, KeyLen) != RZ_SUCCESS",
     "a key is 5 or 13 characters, or 10 or 26 hexadecimal digits"},
    {RZ_INVALID_PARAMETER, "Size > #", "{what} is too long (at most {1})"},
    {RZ_INPUT_BUFFER_INSUFFICIENT, "Size > #", "{what} is too long (at most {1})"},
    {RZ_INVALID_PARAMETER, "(Val [0] & 1) == 1",
     "{what} may not be a group address (its first byte is odd)"},
    {RZ_INVALID_PARAMETER, "Size > SIZEOF *", "{what} is too long (at most 255 characters)"},
    {RZ_INVALID_PARAMETER, "Val == NULL", "{what} needs a value"},
    {RZ_INVALID_PARAMETER, "ValidEncryptionData (Val) != RZ_SUCCESS",
     "the stored key text is not one that this device's key code wrote"},
    {RZ_DATA_NOT_AVAILABLE, "0 == WEPDecode *",
     "the profile's stored keys cannot be read with this device's key code"},
    {RZ_DATA_NOT_WRITEABLE, "0 == WEPCode *", "the profile's keys cannot be stored"},
    {RZ_DATA_NOT_AVAILABLE, "GetOSType (NULL) == OS_UNKNOWN",
     "the device's system type is unknown, so the profile store cannot be found"},
    {RZ_INVALID_PARAMETER, "*", "the library refused {what}"},
    {RZ_FUNCTION_NOT_SUPPORTED, "*", "the card or its driver does not support {what}"},
    {RZ_FUNCTION_NOT_AVAILABLE, "*", "{what} is not available in the card's present mode"},
    {RZ_DATA_NOT_AVAILABLE, "*", "{what} is not available from the card now"},
    {RZ_DATA_NOT_WRITEABLE, "*", "{what} cannot be written"},
    {RZ_INPUT_BUFFER_INSUFFICIENT, "*", "{what} did not fit the buffer rzctl offered"},
    {RZ_NO_MEMORY, "*", "the library ran out of memory"},
    {RZ_NOT_CONNECTED, "*", "the driver cannot be reached (no card, or no driver running)"},
    {RZ_GENERAL_ERROR, "*", "the driver refused {what}"},
    {RZ_INCOMPATIBLE, "*", "the driver and the library are not compatible"},
};

// Whether text matches pattern; the numbers '#' stood for go to *numbers.
bool matches(std::string_view pattern, std::string_view text, std::vector<std::string>* numbers) {
  std::size_t t = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] == '*') return true;
    if (pattern[p] == '#') {
      const std::size_t start = t;
      if (t < text.size() && text[t] == '-') ++t;
      while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
      // Refuses a place with no digits, including a lone minus sign, while "-150" is accepted
      // whole.
      if (t == start || (t == start + 1 && text[start] == '-')) return false;
      numbers->emplace_back(text.substr(start, t - start));
      continue;
    }
    if (t >= text.size() || text[t] != pattern[p]) return false;
    ++t;
  }
  // Without a "*" the whole text must be used up, so "Size > #" doesn't match "Size > 32 bytes".
  return t == text.size();
}

// The inserted text isn't scanned again, so braces in what the user named come out unchanged.
// Every '{' in a table sentence needs its '}'.
std::string filled(std::string_view text, std::string_view what,
                   const std::vector<std::string>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    const std::size_t end = text.find('}', i);
    const std::string_view key = text.substr(i + 1, end - i - 1);
    if (key == "what") {
      out += what;
    } else {
      // A placeholder is one digit: "{2}" gives index 1, the second captured number. One without a
      // captured number adds nothing to the sentence.
      const std::size_t n = static_cast<std::size_t>(key[0] - '1');
      if (n < numbers.size()) out += numbers[n];
    }
    i = end;
  }
  return out;
}

}  // namespace

// The last return serves codes that have no row in the table.
std::string plain_sentence(std::string_view what, const Failure& f) {
  for (const Sentence& s : kSentences) {
    std::vector<std::string> numbers;
    if (s.code == f.code && matches(s.check, f.check, &numbers))
      return filled(s.text, what, numbers);
  }
  return "the library refused " + std::string(what);
}

std::string explained(std::string_view what, const Failure& f) {
  return plain_sentence(what, f) + " (" + f.text() + ")";
}

}  // namespace rzctl
