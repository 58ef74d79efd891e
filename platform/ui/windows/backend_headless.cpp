#include "platform/ui/windows/backend.h"

namespace rz::ui::detail {
namespace {
// Nobody looks: the screen is painted only when a snapshot asks for it.
class HeadlessBackend : public Backend {};
}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace rz::ui::detail
