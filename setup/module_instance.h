#pragma once
// The instance handle the installer gave DllMain: the library's own module,
// from which its string resources are loaded.

namespace rz::setup {

void set_module_instance(void* instance);
void* module_instance();

}  // namespace rz::setup
