# The install layout. `cmake --install BUILD --prefix P` gives, with the
# GNUInstallDirs folders (LIBDIR is lib, or lib/<multiarch> when the build
# was configured for the /usr prefix of a Debian system):
#
#   P/bin/                       rzmon rzcardd rzctl rzreg rzui rzinstall
#   P/LIBDIR/                    librzapi.so.1.0.0 with its links
#                                librzapi.so.1 (SONAME) and librzapi.so,
#                                librzsetup.so
#   P/include/                   rzapi.h
#   P/LIBDIR/pkgconfig/          rzapi.pc
#   P/LIBDIR/cmake/rzapi/        the CMake package: find_package(rzapi CONFIG)
#                                gives the imported target rzapi::rzapi
#   P/share/rz/device/Windows/   aygshell.dll RPZEB52.CPL (libraries of the device)
#   P/share/rz/scenarios/        the card emulator's scenario files
#   P/lib/python3/dist-packages/rzapi/   the Python module (python/)
#   P/share/doc/rz/              copyright, changelog.Debian.gz (the package's)
#   P/share/lintian/overrides/rz the package's lintian overrides
#
# The platform libraries are static: librzapi.so carries what it needs, and
# librzsetup.so and the applet use the platform of the program that loads
# them, so nothing else goes to P/LIBDIR.
#
# Include this file once every target is declared (at the end of the
# top-level CMakeLists.txt); a second include does nothing. Folders that
# already install their own targets keep their rules (api/: librzapi.so,
# rzapi.h, rzapi.pc; emulator/: rzcardd; platform/shell: aygshell.dll;
# scenarios/; monitor/ui: rzmon; tools/rzctl, tools/rzreg, tools/rzui); the
# rules below add the rest, each only when its target exists, so a tree in
# which some parts are not there yet still configures.

include_guard(GLOBAL)
include(CMakePackageConfigHelpers)

# The installer stand-in; it finds the package's files relative to itself.
if(TARGET rzinstall)
  install(TARGETS rzinstall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The setup library, which rzinstall loads from the package's library folder.
if(TARGET rzsetup)
  install(TARGETS rzsetup LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# The profile editor applet under its device name, beside the shell library.
if(TARGET rz_applet)
  install(TARGETS rz_applet LIBRARY DESTINATION ${CMAKE_INSTALL_DATADIR}/rz/device/Windows)
endif()

# The CMake package of the API library (api/ puts rzapi in the export set).
set(RZ_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/rzapi)
install(EXPORT rzapiTargets NAMESPACE rzapi:: DESTINATION ${RZ_CMAKE_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/rzapiConfig.cmake.in
  ${PROJECT_BINARY_DIR}/rzapiConfig.cmake INSTALL_DESTINATION ${RZ_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rzapiConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rzapiConfig.cmake ${PROJECT_BINARY_DIR}/rzapiConfigVersion.cmake
  DESTINATION ${RZ_CMAKE_PACKAGE_DIR})
