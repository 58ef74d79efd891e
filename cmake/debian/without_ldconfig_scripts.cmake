# CPack runs this after packing: it takes the postinst and postrm scripts that
# CPack writes for a library below /usr/lib (each only runs ldconfig) out of
# the packages again. Debian runs ldconfig through the trigger of the
# library's package (debian/triggers) instead.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script postinst postrm)
    if(EXISTS "${tree}/DEBIAN/${script}")
      file(READ "${tree}/DEBIAN/${script}" text)
      string(REGEX REPLACE "#[^\n]*\n|set -e|if|then|fi|ldconfig|\\[[^]]*\\]|[ \t\n;]" "" rest "${text}")
      if(NOT rest STREQUAL "")
        message(FATAL_ERROR "${deb}: ${script} does more than ldconfig:\n${text}")
      endif()
      file(REMOVE "${tree}/DEBIAN/${script}")
      set(changed TRUE)
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
