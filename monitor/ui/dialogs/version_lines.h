#pragma once
// The lines of the Version Info list, built from an AdapterInfo item: the
// driver's state with the build number, an empty line and the client's
// version always; the driver, firmware, manufacturer, encryption and rate
// lines only while the item's state is 0 (ready).

#include <string>
#include <vector>

#include "monitor/model/adapter_info.h"
#include "platform/ui/types.h"

namespace rz::monitor::dialogs {

// The format of line 1 and the state texts come from module's strings
// 20, 1, 13 and 2 (a missing one reads as empty text).
std::vector<std::u16string> version_lines(rz::model::AdapterInfo* info, rz::ui::Module module);

}  // namespace rz::monitor::dialogs
