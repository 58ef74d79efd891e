# The layers, bottom to top: the one statement of the layering rule. Each
# layer names the layers below it that its files may use (beside its own)
# and the folders it holds. The build adds the folders in this order,
# rz_layering_test (tests/structure) fails on an include or a link that this
# table does not allow, and the layer table of docs/architecture.md is this
# table's text (build/rz_layers.md; a docs test compares them). Machinery:
# cmake/RzLayers.cmake. No semicolons in the texts.
include(${CMAKE_CURRENT_LIST_DIR}/RzLayers.cmake)

rz_layer(platform
  FOLDER platform "the stand-ins for the platform interfaces, one subfolder each (base, text, os, device, registry, loader, ui, shell, cli, host): nothing here knows the system")
rz_layer(wire USES platform
  FOLDER wire "what both sides of the device socket agree on: the request block and its layout, the record types as one table, the stored-key codec (keycodec/)")
rz_layer(regaccess USES platform
  FOLDER regaccess "the system's registry access functions (driver discovery uses them)")
rz_layer(driver USES wire regaccess platform
  FOLDER driver "the driver channel: discovery, adapter open, claim and close, requests")
rz_layer(api USES driver wire regaccess platform
  FOLDER api "librzapi, all of it: call frame, codes, trace, records, identity, scan, the link test's counting"
  FOLDER api/profiles "the library's profile calls and their store")
rz_layer(profiles USES api driver wire regaccess platform
  FOLDER profiles "what sits above the library: the monitor's view of the profiles, its adapter list and profile import")
rz_layer(monitor/model USES profiles api driver wire regaccess platform
  FOLDER monitor/model "the status model: items, bus, tickers, adapter agent, providers, engines")
rz_layer(monitor/ui USES monitor/model profiles api driver wire regaccess platform
  FOLDER monitor/ui "the station monitor rzmon, its resources and its tool dialogs (dialogs/)")
rz_layer(setup USES platform
  FOLDER setup "the installer's setup hooks (librzsetup.so)")
rz_layer(emulator USES wire platform
  FOLDER emulator "rzcardd, the other side of the wire: driver model, card records, radio, scenarios, faults, host Wi-Fi (hostwifi/)")
rz_layer(tools USES setup monitor/ui monitor/model profiles api driver wire regaccess platform
  FOLDER tools "rzreg, rzctl, rzui, rzinstall, the profile editor applet")

rz_beside_layers(
  FOLDER tests "shared test support (support/), structure checks, reliability, end-to-end and docs tests"
  FOLDER */tests "each folder's own tests"
  FOLDER bench "benchmarks"
  FOLDER fuzz "libFuzzer targets")

rz_write_layer_table()
