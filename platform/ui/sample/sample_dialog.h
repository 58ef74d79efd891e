#pragma once
// The sample dialog of docs/ui-sample-*.png (every control kind), shared by
// the sample renderer and the figures program.

#include "platform/ui/dialog_template.h"
#include "platform/ui/resources.h"

namespace rz::ui::sample {

const DialogTemplate& sample_template();
const ResourceSet& sample_resources();  // menu 132, icons 1 and 2
// Adds the command bar, label styles and list contents (call in kInitDialog).
void fill_sample(Hwnd dialog, Module module);

}  // namespace rz::ui::sample
