#pragma once
// Texts that come from the air or the card (network and station names, the
// trace log) are 8-bit and may hold any byte. Nothing printed may let such a
// byte reach the terminal as a control sequence or break a JSON document.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rzctl {

// Whether the terminal takes UTF-8 (from the locale, set once at start).
void set_utf8_terminal(bool utf8);
bool utf8_terminal_from_locale();

// For the terminal: printable ASCII as it is, a backslash doubled, on a
// UTF-8 terminal each valid UTF-8 sequence of a printable character as it
// is; every other byte (controls, C1 controls, broken sequences) as \xNN.
std::string terminal_text(std::string_view bytes);
// For the terminal, a text the device stores (a profile's name or field):
// its bytes are 8-bit characters (each byte the character of the same
// value), so on a UTF-8 terminal they are shown as those characters ("B\xfcro"
// is "Büro"); otherwise as terminal_text.
std::string device_terminal_text(std::string_view bytes);
// The columns a terminal_text result takes on the terminal (a wide
// character two).
std::size_t text_columns(std::string_view shown);
// shown with blanks after it up to columns terminal columns.
std::string padded_text(std::string shown, std::size_t columns);

// For JSON: each byte becomes the character of the same value (the device's
// own 8-bit to UTF-16 rule), encoded as UTF-8; the JSON writer escapes the
// control characters.
std::string json_text(std::string_view bytes);
// For JSON, a name from the air: its own text when the bytes are valid
// UTF-8, else as json_text. The exact bytes go beside it as hexadecimal.
std::string air_json_text(std::string_view bytes);

// The length of the valid UTF-8 sequence at the start of bytes that encodes
// a character from U+00A0 up (0 when there is none).
std::size_t printable_utf8_length(std::string_view bytes);

// A CSV field: quoted (quotes doubled) when it holds a comma or a quote.
// Texts from the air go through terminal_text first.
std::string csv_field(const std::string& text);

// Lower-case hexadecimal digits, two per byte, no separators.
std::string hex_text(std::span<const std::uint8_t> bytes);

// A MAC address as the system shows it: "%02x-%02x-%02x-%02x-%02x-%02x".
std::string mac_text(const std::uint8_t* mac);

}  // namespace rzctl
