# vel-QEL, the shared library a chess GUI loads: the 40 exported functions over driver_core and
# the ports it runs on (glib timer, GTK or headless window, POSIX folders). Only the exports are visible.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)

file(GLOB velqel_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/api/*.cpp)
add_library(vel-QEL SHARED ${velqel_sources})
target_link_libraries(vel-QEL PRIVATE driver_gtk driver_core PkgConfig::GLIB project_warnings)
set_target_properties(vel-QEL PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/driver
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON
  LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
target_compile_options(driver_core PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
# nodelete: a host may dlclose us after a stop while the loop still holds our timer source.
target_link_options(vel-QEL PRIVATE
  -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/exports.map
  -Wl,-z,nodelete
  -Wl,--no-undefined)
