# The install layout. `cmake --install BUILD --prefix P` gives, with the
# GNUInstallDirs folders (LIBDIR is lib, or lib/<multiarch> when the build
# was configured for the /usr prefix of a Debian system):
#
#   P/bin/                       rzmon rzcardd rzctl rzreg rzui rzinstall
#   P/LIBDIR/                    librzapi.so.1.0.0 with its links
#                                librzapi.so.1 (SONAME) and librzapi.so
#   P/LIBDIR/rz/                 librzsetup.so (private: rzinstall loads it)
#   P/include/                   rzapi.h
#   P/LIBDIR/pkgconfig/          rzapi.pc
#   P/LIBDIR/cmake/rzapi/        the CMake package: find_package(rzapi CONFIG)
#                                gives the imported target rzapi::rzapi
#   P/share/rz/device/Windows/   aygshell.dll RPZEB52.CPL (libraries of the device)
#   P/share/rz/scenarios/        the card emulator's scenario files
#   P/lib/python3/dist-packages/rzapi/   the Python module (python/), with
#                                its dist-info beside it
#   P/share/man/man1/            the programs' manual pages
#   P/share/bash-completion/completions/, P/share/zsh/site-functions/
#                                the programs' shell completions
#   P/share/doc/PACKAGE/         copyright, changelog.Debian.gz of each Debian
#                                package; the user guide in rz-tools'
#   P/share/lintian/overrides/PACKAGE   each Debian package's lintian overrides
#
# Each rule names its component, the Debian package it goes into
# (cmake/Packaging.cmake); a rule without one is rz-tools'.
#
# The platform libraries are static: librzapi.so carries what it needs, and
# librzsetup.so and the applet use the platform of the program that loads
# them, so nothing else goes to P/LIBDIR.
#
# Include this file once every target is declared (at the end of the
# top-level CMakeLists.txt); a second include does nothing. The folders
# install their own targets (api/: librzapi.so, rzapi.h, rzapi.pc; setup/;
# emulator/: rzcardd; platform/shell: aygshell.dll; scenarios/; monitor/ui:
# rzmon; tools/: rzctl, rzreg, rzui, rzinstall, the applet; each program's
# manual page and completions through rz_program_docs); this file adds the
# CMake package of the API library.

include_guard(GLOBAL)
include(CMakePackageConfigHelpers)

# The CMake package of the API library (api/ puts rzapi in the export set).
set(RZ_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/rzapi)
install(EXPORT rzapiTargets NAMESPACE rzapi:: DESTINATION ${RZ_CMAKE_PACKAGE_DIR}
  COMPONENT librzapi-dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/rzapiConfig.cmake.in
  ${PROJECT_BINARY_DIR}/rzapiConfig.cmake INSTALL_DESTINATION ${RZ_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rzapiConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rzapiConfig.cmake ${PROJECT_BINARY_DIR}/rzapiConfigVersion.cmake
  DESTINATION ${RZ_CMAKE_PACKAGE_DIR} COMPONENT librzapi-dev)
