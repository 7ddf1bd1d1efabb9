# Installs the library, its public headers (under include/geoconv/, in their subsystem
# folders; the detail/ headers stay behind) and a CMake package, so that a program does
#   find_package(geoconv CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE geoconv::geoconv)
# and includes <geoconv/geoconv.h>. The package's one include directory is
# <prefix>/include: the installed headers include each other as <geoconv/...>.
include(CMakePackageConfigHelpers)

foreach(hdr IN LISTS GEOCONV_HEADERS)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${hdr})
  get_filename_component(reldir ${rel} DIRECTORY)
  install(FILES ${hdr} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geoconv/${reldir})
endforeach()
install(FILES ${GEOCONV_UMBRELLA_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geoconv)

install(TARGETS geoconv EXPORT geoconvTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT geoconvTargets NAMESPACE geoconv:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)

configure_package_config_file(cmake/geoconvConfig.cmake.in
  ${PROJECT_BINARY_DIR}/geoconvConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)
# The same promise as the soname: at 0.x a release is compatible only with its own
# minor version, afterwards with its major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(_compatibility SameMinorVersion)
else()
  set(_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/geoconvConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/geoconvConfig.cmake ${PROJECT_BINARY_DIR}/geoconvConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/geoconv)
