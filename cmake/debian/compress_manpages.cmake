# CPack runs this after installing into its staging folder and before
# packing: Debian ships manual pages compressed (gzip -9n: no name, no time,
# so the package's bytes do not depend on when it was built).
file(GLOB_RECURSE rz_files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER rz_files INCLUDE REGEX "/share/man/man[1-9]/[^/]+$")
foreach(page IN LISTS rz_files)
  if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK "${page}")
    execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
