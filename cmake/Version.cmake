# The system's version in one place: the project version, as the generated
# header rz_version.h. A program that prints its version links rz_version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/rz_version.h.in
               ${PROJECT_BINARY_DIR}/generated/rz_version.h @ONLY)
add_library(rz_version INTERFACE)
rz_own_headers(rz_version INCLUDE_ROOT ${PROJECT_BINARY_DIR}/generated)
