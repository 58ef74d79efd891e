# The install layout. `cmake --install BUILD --prefix P` gives
#
#   P/bin/                       rzmon rzcardd rzctl rzreg rzui rzinstall
#   P/lib/                       librzapi.so librzsetup.so
#   P/include/                   rzapi.h
#   P/lib/pkgconfig/             rzapi.pc
#   P/share/rz/device/Windows/   aygshell.dll RPZEB52.CPL (libraries of the device)
#   P/share/rz/scenarios/        the card emulator's scenario files
#
# The platform libraries are static: librzapi.so carries what it needs, and
# librzsetup.so and the applet use the platform of the program that loads
# them, so nothing else goes to P/lib.
#
# Include this file once every target is declared (at the end of the
# top-level CMakeLists.txt); a second include does nothing. Folders that
# already install their own targets keep their rules (api/: librzapi.so,
# rzapi.h, rzapi.pc; emulator/: rzcardd; platform/shell: aygshell.dll;
# scenarios/; monitor/ui: rzmon; tools/rzctl, tools/rzreg, tools/rzui); the
# rules below add the rest, each only when its target exists, so a tree in
# which some parts are not there yet still configures.

include_guard(GLOBAL)

# The installer stand-in; it finds the package's files relative to itself.
if(TARGET rzinstall)
  install(TARGETS rzinstall RUNTIME DESTINATION bin)
endif()

# The setup library, which rzinstall loads from the package's lib/.
if(TARGET rzsetup)
  install(TARGETS rzsetup LIBRARY DESTINATION lib)
endif()

# The profile editor applet under its device name, beside the shell library.
if(TARGET rz_applet)
  install(TARGETS rz_applet LIBRARY DESTINATION share/rz/device/Windows)
endif()
