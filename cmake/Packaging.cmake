# The Debian packages (scripts/package.sh runs CPack with this), split as
# Debian splits a library: each install rule's component is its package.
#
#   librzapi1      librzapi.so.1 and its file (SONAME package: the symbols
#                  file of the exports, the ldconfig trigger)
#   librzapi-dev   rzapi.h, the librzapi.so link, rzapi.pc, the CMake package
#   python3-rzapi  the Python module (every architecture alike)
#   rz-tools       the programs, their manual pages and completions, the
#                  setup library in its private folder, the device-side files
#                  and scenarios, the user guide: every install rule without a
#                  component of its own (CMAKE_INSTALL_DEFAULT_COMPONENT_NAME)
#
# Each has its copyright and changelog in /usr/share/doc/PACKAGE. Library
# packages get ldconfig through the trigger, not through maintainer scripts:
# CPack writes those for a library below /usr/lib, and a script it runs after
# packing (debian/without_ldconfig_scripts.cmake) takes them out again.
#
# Include after Install.cmake.

include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL librzapi1 librzapi-dev python3-rzapi rz-tools)
set(CPACK_PACKAGE_NAME rz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "rz developers <rz-dev@example.org>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds librzapi.so.1, which the programs need, in the build
# tree; the programs' dependency on its package is written out (rz-tools).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/compress_manpages.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/without_ldconfig_scripts.cmake)
# Debian packages install below /usr (scripts/package.sh also configures the
# build for /usr, so that LIBDIR is the multiarch folder).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(RZ_DEBIAN_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(rz_debian_in ${CMAKE_CURRENT_LIST_DIR}/debian)
set(rz_debian_out ${PROJECT_BINARY_DIR}/debian)
string(TIMESTAMP RZ_DEBIAN_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
find_program(RZ_GZIP gzip REQUIRED)

# rz_debian_package(NAME SECTION S [ARCHITECTURE all] [DEPENDS D] [CONTROL FILE...]
#                   SUMMARY "one line" DESCRIPTION "paragraph")
# One package: its control fields and the documents Debian expects of it.
function(rz_debian_package name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SECTION;ARCHITECTURE;DEPENDS;SUMMARY;DESCRIPTION"
                        "CONTROL")
  string(TOUPPER "${name}" var)
  set(CPACK_DEBIAN_${var}_PACKAGE_NAME ${name} PARENT_SCOPE)
  set(CPACK_DEBIAN_${var}_PACKAGE_SECTION ${arg_SECTION} PARENT_SCOPE)
  set(CPACK_DEBIAN_${var}_DESCRIPTION "${arg_SUMMARY}\n${arg_DESCRIPTION}" PARENT_SCOPE)
  if(arg_ARCHITECTURE)
    set(CPACK_DEBIAN_${var}_PACKAGE_ARCHITECTURE ${arg_ARCHITECTURE} PARENT_SCOPE)
  endif()
  if(arg_DEPENDS)
    set(CPACK_DEBIAN_${var}_PACKAGE_DEPENDS "${arg_DEPENDS}" PARENT_SCOPE)
  endif()
  if(arg_CONTROL)
    set(CPACK_DEBIAN_${var}_PACKAGE_CONTROL_EXTRA "${arg_CONTROL}" PARENT_SCOPE)
  endif()

  set(CPACK_PACKAGE_NAME ${name})
  set(out ${rz_debian_out}/${name})
  configure_file(${rz_debian_in}/changelog.in ${out}/changelog.Debian @ONLY)
  configure_file(${rz_debian_in}/lintian-overrides.in ${out}/lintian-overrides @ONLY)
  if(EXISTS ${rz_debian_in}/${name}.lintian-overrides.in)
    configure_file(${rz_debian_in}/${name}.lintian-overrides.in ${out}/own-overrides @ONLY)
    file(READ ${out}/own-overrides own)
    file(APPEND ${out}/lintian-overrides "${own}")
  endif()
  execute_process(COMMAND ${RZ_GZIP} -9nkf ${out}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${rz_debian_in}/copyright ${out}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${name})
  install(FILES ${out}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME ${name} COMPONENT ${name})
endfunction()

set(rz_exact "(= ${RZ_DEBIAN_VERSION})")

# The symbols file names the version that brought each export; it is the
# reference the packaging test checks the built library against
# (dpkg-gensymbols), so a change of the exports shows there first.
# (Its shlibs file is written here too: CPack would write one for every
# package with a shared object, the device's files and the setup library.)
configure_file(${rz_debian_in}/librzapi1.symbols ${rz_debian_out}/librzapi1/symbols COPYONLY)
configure_file(${rz_debian_in}/triggers ${rz_debian_out}/librzapi1/triggers COPYONLY)
file(WRITE ${rz_debian_out}/librzapi1/shlibs "librzapi ${PROJECT_VERSION_MAJOR} librzapi1 (>= ${PROJECT_VERSION})\n")
rz_debian_package(librzapi1 SECTION libs
  CONTROL ${rz_debian_out}/librzapi1/symbols ${rz_debian_out}/librzapi1/triggers
          ${rz_debian_out}/librzapi1/shlibs
  SUMMARY "adapter API library of the wireless LAN PC card"
  DESCRIPTION "librzapi offers programs about 180 flat C functions that read and write
the card's records with range checks, check driver and firmware
compatibility, scan for networks and manage the card's configuration
profiles. This package holds the shared library.")
rz_debian_package(librzapi-dev SECTION libdevel DEPENDS "librzapi1 ${rz_exact}"
  SUMMARY "adapter API library of the wireless LAN PC card (development files)"
  DESCRIPTION "The C header rzapi.h (C99, C11 and C++), the librzapi.so link, the
pkg-config file rzapi.pc and the CMake package rzapi (find_package(rzapi
CONFIG) and the imported target rzapi::rzapi), to build programs against
librzapi.")
rz_debian_package(python3-rzapi SECTION python ARCHITECTURE all
  DEPENDS "python3:any (>= 3.10), librzapi1 (>= ${PROJECT_VERSION})"
  SUMMARY "adapter API library of the wireless LAN PC card (Python 3 module)"
  DESCRIPTION "The module rzapi offers every function of librzapi to Python 3 through
ctypes, with checked arguments, the codes as an enum, the typed buffers as
classes, failures as exceptions and type hints, and a pytest plugin that
gives each test a card emulator.")
rz_debian_package(rz-tools SECTION misc DEPENDS "librzapi1 ${rz_exact}"
  SUMMARY "programs of the wireless LAN PC card, with its card emulator"
  DESCRIPTION "The station monitor rzmon, the card emulator rzcardd, the command-line
tools rzctl, rzreg and rzui, and the package installer stand-in rzinstall
with its setup library, the device-side files and the emulator's
scenarios, and the user guide.")
set(CPACK_DEBIAN_RZ-TOOLS_PACKAGE_RECOMMENDS "python3, fonts-dejavu-core")

# The user guide where the manual pages send the reader, with its pictures.
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/user-guide.md rz_guide_pictures REGEX "\\]\\([a-z0-9-]+\\.png\\)")
set(rz_guide_files ${PROJECT_SOURCE_DIR}/docs/user-guide.md)
foreach(line IN LISTS rz_guide_pictures)
  string(REGEX MATCHALL "\\(([a-z0-9-]+\\.png)\\)" pictures "${line}")
  foreach(picture IN LISTS pictures)
    string(REGEX REPLACE "[()]" "" picture "${picture}")
    list(APPEND rz_guide_files ${PROJECT_SOURCE_DIR}/docs/${picture})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES rz_guide_files)
install(FILES ${rz_guide_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rz-tools COMPONENT rz-tools)

include(CPack)
