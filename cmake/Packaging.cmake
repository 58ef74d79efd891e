# The Debian package (scripts/package.sh runs CPack with it): one package with
# the library (librzapi.so.1 and its links), the header, rzapi.pc, the CMake
# package, the programs, the device-side files, the Python module and the
# package's own documents (copyright, changelog, lintian overrides), and the
# manual pages (compressed on the way in) and shell completions the programs
# install.
#
# Include after Install.cmake.

include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "rz developers <rz-dev@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "host software of the wireless LAN PC card, with its card emulator")
# The extended description (CPack puts the summary above it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The adapter API library librzapi (C header, pkg-config file, CMake package
and a Python 3 module), the station monitor rzmon, the card emulator
rzcardd, the command-line tools rzctl, rzreg, rzui and the package
installer stand-in rzinstall with its setup library.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends from the libraries the programs link (dpkg-shlibdeps), shlibs for
# librzapi.so.1, and the ldconfig trigger for the libraries in LIBDIR.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/compress_manpages.cmake)
# Debian packages install below /usr (scripts/package.sh also configures the
# build for /usr, so that LIBDIR is the multiarch folder).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

# The package's documents, in the folders Debian expects.
set(RZ_DEBIAN_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
string(TIMESTAMP RZ_DEBIAN_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(rz_debian_out ${PROJECT_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${rz_debian_out}/changelog.Debian @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides.in
  ${rz_debian_out}/lintian-overrides/${CPACK_PACKAGE_NAME} @ONLY)
find_program(RZ_GZIP gzip REQUIRED)
execute_process(COMMAND ${RZ_GZIP} -9nkf ${rz_debian_out}/changelog.Debian COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${rz_debian_out}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${rz_debian_out}/lintian-overrides/${CPACK_PACKAGE_NAME}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

include(CPack)
