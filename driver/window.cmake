# driver_gtk: the GTK 3 window "eBoard Control" over the pictures. Only src/fpgui includes GTK.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

file(GLOB driver_gtk_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/fpgui/*.cpp)
add_library(driver_gtk STATIC ${driver_gtk_sources})
target_link_libraries(driver_gtk PUBLIC driver_pictures PkgConfig::GTK3 PRIVATE project_warnings)
target_compile_options(driver_gtk PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
set_target_properties(driver_gtk PROPERTIES POSITION_INDEPENDENT_CODE ON)
