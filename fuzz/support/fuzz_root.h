#pragma once
// One private device root for a fuzz process: created on first use in the
// temporary folder, installed as RZ_ROOT, removed at exit. Fuzz targets that
// touch the registry or the device folder call fuzz_root() in their
// initializer.

#include <filesystem>

namespace rz::fuzz {

const std::filesystem::path& fuzz_root();

}  // namespace rz::fuzz
