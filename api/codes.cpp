#include "api/codes.h"

#include <span>

namespace rz::api {
namespace {

struct CodeName {
  std::int32_t code;
  const char* name;
};

constexpr CodeName kRzCodes[] = {
    {0, "RZ_SUCCESS"},
    {9000, "RZ_GENERAL_ERROR"},
    {9001, "RZ_INVALID_PARAMETER"},
    {9002, "RZ_FUNCTION_NOT_SUPPORTED"},
    {9003, "RZ_FUNCTION_NOT_AVAILABLE"},
    {9004, "RZ_INPUT_BUFFER_INSUFFICIENT"},
    {9005, "RZ_DATA_NOT_AVAILABLE"},
    {9006, "RZ_DATA_NOT_WRITEABLE"},
    {9007, "RZ_NO_MEMORY"},
    {9008, "RZ_NOT_CONNECTED"},
    {9009, "RZ_INCOMPATIBLE"},
    {9010, "RZ_COMPATIBLE"},
    {9011, "RZ_COMPATIBILITY_UNCHECKED"},
};

// 0 is listed here too but never reached: the RZ_* table names it first.
constexpr CodeName kUilCodes[] = {
    {0, "UIL_SUCCESS"},
    {3, "UIL_ERR_DIAG_1"},
    {4, "UIL_ERR_TIME_OUT"},
    {5, "UIL_ERR_NO_NIC"},
    {6, "UIL_ERR_BUSY"},
    {7, "UIL_ERR_SEQ_BUG"},
    {8, "UIL_ERR_LEN"},
    {64, "UIL_ERR_PIF_CONFLICT"},
    {65, "UIL_ERR_INCOMP_DRV"},
    {66, "UIL_ERR_NO_DRV"},
    {67, "UIL_ERR_DOS_CALL"},
    {68, "UIL_ERR_IN_USE"},
    {69, "UIL_ERR_NSTL"},
    {70, "UIL_ERR_WRONG_IFB"},
    {255, "UIL_FAILURE"},
};

// The firmware-control layer also uses 0, 3 to 8 and 255; the UIL_* table
// names those values.
constexpr CodeName kDvfCodes[] = {
    {9, "DVF_ERR_INCOMP_PRI"},
    {10, "DVF_ERR_INCOMP_STA"},
    {11, "DVF_ERR_INCOMP_FEATURE"},
    {12, "DVF_ERR_DCWA"},
    {63, "DVF_ERR_MAX"},
    {128, "DVF_ERR_DEFUNCT"},
    {129, "DVF_ERR_DEFUNCT_INI"},
    {130, "DVF_ERR_DEFUNCT_AUX"},
    {131, "DVF_ERR_DEFUNCT_TIMER"},
    {132, "DVF_ERR_DEFUNCT_TIME_OUT"},
    {133, "DVF_ERR_DEFUNCT_ALLOC"},
    {134, "DVF_ERR_DEFUNCT_CMD_SEQ"},
    {135, "DVF_ERR_DEFUNCT_DL"},
    {136, "DVF_ERR_DEFUNCT_FREEZE"},
    {256, "DVF_ERR_CMD"},
};

constexpr std::span<const CodeName> kTablesInLookupOrder[] = {kRzCodes, kUilCodes, kDvfCodes};

}  // namespace

const char* code_name(std::int32_t code) {
  for (auto table : kTablesInLookupOrder) {
    for (const CodeName& entry : table) {
      if (entry.code == code) return entry.name;
    }
  }
  return "unrecognized error";
}

}  // namespace rz::api
