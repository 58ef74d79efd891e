# Small wrappers so every folder declares its targets the same way and the
# build graph shows the layering (PUBLIC deps are part of a target's interface).

set(RZ_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion
  $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast> $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
if(RZ_WERROR)
  list(APPEND RZ_WARNINGS -Werror)
endif()

if(RZ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Each target's own headers and include folder, and the list of targets for
# rz_layering_test.
include(${CMAKE_CURRENT_LIST_DIR}/RzHeaders.cmake)

# rz_library(NAME [STATIC|SHARED|INTERFACE] [SRCS ...] [FOLDERS ...] [HEADERS ...]
#            [INCLUDE_ROOT DIR] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# An INTERFACE library has no sources; its PUBLIC_DEPS are its links.
function(rz_library name)
  cmake_parse_arguments(A "STATIC;SHARED;INTERFACE" "INCLUDE_ROOT"
    "SRCS;FOLDERS;HEADERS;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  set(own_headers FOLDERS ${A_FOLDERS} HEADERS ${A_HEADERS})
  if(A_INCLUDE_ROOT)
    list(APPEND own_headers INCLUDE_ROOT ${A_INCLUDE_ROOT})
  endif()
  if(A_INTERFACE)
    add_library(${name} INTERFACE)
    rz_own_headers(${name} ${own_headers})
    target_link_libraries(${name} INTERFACE ${A_PUBLIC_DEPS})
    return()
  endif()
  set(kind STATIC)
  if(A_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${A_SRCS})
  target_compile_options(${name} PRIVATE ${RZ_WARNINGS})
  rz_own_headers(${name} ${own_headers})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# rz_executable(NAME SRCS ... [DEPS ...])
function(rz_executable name)
  cmake_parse_arguments(A "" "" "SRCS;DEPS" ${ARGN})
  add_executable(${name} ${A_SRCS})
  target_compile_options(${name} PRIVATE ${RZ_WARNINGS})
  rz_own_headers(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# rz_test(NAME SRCS ... [DEPS ...] [LABELS ...])
# Tests get RZ_BIN_DIR so they can start the real programs (rzcardd, rzmon, ...).
function(rz_test name)
  cmake_parse_arguments(A "" "" "SRCS;DEPS;LABELS" ${ARGN})
  rz_executable(${name} SRCS ${A_SRCS} DEPS ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    RZ_BIN_DIR="${PROJECT_BINARY_DIR}/bin"
    RZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(props TIMEOUT 120)
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ${props})
endfunction()

# Programs land in one folder so tests and scripts find them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
