# Installs the library, its headers (beside their subsystem folder names, under
# include/geoconv) and a CMake package, so that a program does
#   find_package(geoconv CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE geoconv::geoconv)
# and includes <geoconv/geoconv.h>.
include(CMakePackageConfigHelpers)

foreach(hdr IN LISTS GEOCONV_HEADERS)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${hdr})
  get_filename_component(reldir ${rel} DIRECTORY)
  install(FILES ${hdr} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geoconv/${reldir})
endforeach()
install(FILES include/geoconv/geoconv.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geoconv)

install(TARGETS geoconv EXPORT geoconvTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT geoconvTargets NAMESPACE geoconv:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)

configure_package_config_file(cmake/geoconvConfig.cmake.in
  ${PROJECT_BINARY_DIR}/geoconvConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/geoconvConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/geoconvConfig.cmake ${PROJECT_BINARY_DIR}/geoconvConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)
