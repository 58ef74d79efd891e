#include "api/codes.h"

#include "driver/uil_codes.h"
#include "rzapi.h"

namespace rz::api {
namespace {

// Each row's value is the constant its name has in rzapi.h or on the driver
// channel: the table cannot drift from the interface callers compile against.
#define RZ_RESULT_CODE(name, value, meaning) \
  static_assert(name == (value), #name " differs between codes.def and rzapi.h");
#define RZ_CHANNEL_CODE(name, value, meaning) \
  static_assert(rz::driver::name == (value), #name " differs between codes.def and uil_codes.h");
#define RZ_FIRMWARE_CODE(name, value, meaning)
#include "api/codes.def"
#undef RZ_RESULT_CODE
#undef RZ_CHANNEL_CODE
#undef RZ_FIRMWARE_CODE

struct Code {
  std::int32_t value;
  const char* name;
  const char* meaning;
};

// The rows in lookup order: results, channel, firmware.
constexpr Code kCodes[] = {
#define RZ_CODE_ROW(name, value, meaning) {value, #name, meaning},
#define RZ_RESULT_CODE RZ_CODE_ROW
#define RZ_CHANNEL_CODE RZ_CODE_ROW
#define RZ_FIRMWARE_CODE RZ_CODE_ROW
#include "api/codes.def"
#undef RZ_RESULT_CODE
#undef RZ_CHANNEL_CODE
#undef RZ_FIRMWARE_CODE
#undef RZ_CODE_ROW
};

const Code* find(std::int32_t value) {
  for (const Code& code : kCodes) {
    if (code.value == value) return &code;
  }
  return nullptr;
}

}  // namespace

const char* code_name(std::int32_t code) {
  const Code* found = find(code);
  return found != nullptr ? found->name : "unrecognized error";
}

const char* code_meaning(std::int32_t code) {
  const Code* found = find(code);
  return found != nullptr ? found->meaning : "";
}

}  // namespace rz::api
