# vel-QEL, the shared library a chess GUI loads: the 40 exported functions over driver_core and
# the ports it runs on (glib timer, GTK or headless window, POSIX folders). Only the exports are visible.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET GLOBAL glib-2.0)

file(GLOB velqel_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/api/*.cpp)
add_library(velqel_api OBJECT ${velqel_sources})
target_link_libraries(velqel_api PUBLIC driver_gtk driver_core PkgConfig::GLIB project_warnings)
set_target_properties(velqel_api PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_compile_options(driver_core PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)

# A shared library of the exports (and the extra sources), exporting what the version script names.
function(add_velqel_library target output_dir version_script)
  add_library(${target} SHARED $<TARGET_OBJECTS:velqel_api> ${ARGN})
  target_link_libraries(${target} PRIVATE velqel_api)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${version_script})
  # nodelete: a host may dlclose us after a stop while the loop still holds our timer source.
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${version_script}
    -Wl,-z,nodelete
    -Wl,--no-undefined)
endfunction()

add_velqel_library(vel-QEL ${CMAKE_BINARY_DIR}/driver ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
