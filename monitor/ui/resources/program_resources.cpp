/*
 * Joins the program's tables with those of the tools and registers the result once. Each piece is
 * a function-local static, built on first use. Tool resources must therefore be set before the
 * first call of program_module, which closes the set.
 */
#include "monitor/ui/resources/program_resources.h"

#include <vector>

#include "monitor/ui/resources/icons.h"
#include "monitor/ui/resources/menus.h"
#include "monitor/ui/resources/page_templates.h"
#include "monitor/ui/resources/strings.h"

namespace rz::monitor {
namespace {

ToolResources& tool_resources() {
  static ToolResources resources;
  return resources;
}
bool& registered() {
  static bool done = false;
  return done;
}

template <class T>
std::vector<T> joined(std::span<const T> a, std::span<const T> b) {
  std::vector<T> out(a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// The own tables and the tools' in one set; kept for the whole run, as the
// registration requires.
struct MergedResources {
  // These vectors own the entries that the spans in set point to, so they must not change once set
  // is filled.
  std::vector<rz::ui::TemplateResource> templates;
  std::vector<rz::ui::StringResource> strings;
  std::vector<rz::ui::IconResource> icons;
  rz::ui::ResourceSet set;

  MergedResources() {
    const ToolResources tools = tool_resources();
    const rz::ui::ResourceSet& own = own_resources();
    templates = joined(own.templates, tools.templates);
    strings = joined(own.strings, tools.strings);
    icons = joined(own.icons, tools.icons);
    // Takes the name, menus and data unchanged; only the three joined tables are replaced below.
    set = own;
    set.templates = templates;
    set.strings = strings;
    set.icons = icons;
  }
};

}  // namespace

const rz::ui::ResourceSet& own_resources() {
  static const rz::ui::ResourceSet set{u"rzmon", page_strings(), page_menus(), page_templates(),
                                       page_data(), program_icons()};
  return set;
}

bool set_tool_resources(const ToolResources& resources) {
  if (registered()) return false;
  tool_resources() = resources;
  return true;
}

rz::ui::Module program_module() {
  // Set before the merge, so later tool resources are refused even if registration fails.
  registered() = true;
  static const MergedResources merged;
  // Runs once: a failed registration is remembered too, and later calls return the same 0.
  static const rz::ui::Module module = rz::ui::register_module(merged.set);
  return module;
}

}  // namespace rz::monitor
