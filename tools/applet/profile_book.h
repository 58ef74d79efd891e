#pragma once
// The profile store as the editor uses it, through librzapi: the list by
// handle walk and names, loading, saving, renaming, deleting and activating
// one profile. Every call leaves the library's current profile record at the
// profile it worked on (the library keeps exactly one).

#include <cstdint>
#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/applet/profile_settings.h"

namespace rz::applet {

struct ProfileEntry {
  std::uint32_t handle = 0;
  std::u16string name;
};

// Where a save stopped: the code of the failed call, its name, and the key
// number when a typed key was refused.
struct SaveOutcome {
  RZRESULT code = RZ_SUCCESS;
  const char* call = "";
  int bad_key = -1;
  bool ok() const { return code == RZ_SUCCESS; }
};

class ProfileBook {
 public:
  // Reads the store; the profile the driver uses counts as the active one.
  RZRESULT open();
  const std::vector<ProfileEntry>& entries() const { return entries_; }
  std::uint32_t active() const { return active_; }

  RZRESULT load(std::uint32_t handle, ProfileSettings* out);
  // A fresh profile with the library's defaults; it joins the list once
  // saved with a name. RZ_DATA_NOT_WRITEABLE when all 14 are in use.
  RZRESULT insert(std::uint32_t* handle, ProfileSettings* out);
  // Writes s and the typed keys into the profile last loaded or inserted.
  SaveOutcome save(const ProfileSettings& s, const TypedKeys& keys);
  RZRESULT rename(std::uint32_t handle, const std::u16string& name);
  RZRESULT remove(std::uint32_t handle);
  RZRESULT activate(std::uint32_t handle);

 private:
  RZRESULT reload_list();
  RZRESULT read_current(ProfileSettings* out);

  std::vector<ProfileEntry> entries_;
  std::uint32_t active_ = 0;
};

}  // namespace rz::applet
