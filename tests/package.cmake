# The installed package: installs geoconv into a prefix inside the build tree, then
# configures, builds and runs a small outside program that finds it with
# find_package(geoconv CONFIG REQUIRED), so a broken package fails the tests.
set(GEOCONV_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package-test)
set(GEOCONV_PACKAGE_PREFIX ${GEOCONV_PACKAGE_DIR}/prefix)

set(_consumer_options
  -DCMAKE_PREFIX_PATH=${GEOCONV_PACKAGE_PREFIX}
  -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=Release)
if(GEOCONV_SANITIZE)
  list(APPEND _consumer_options
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all"
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()

add_test(NAME package.clean
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GEOCONV_PACKAGE_DIR})
add_test(NAME package.install
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${GEOCONV_PACKAGE_PREFIX} --config $<CONFIG>)
add_test(NAME package.consumer
  COMMAND ${CMAKE_CTEST_COMMAND}
    --build-and-test ${CMAKE_CURRENT_SOURCE_DIR}/consumer ${GEOCONV_PACKAGE_DIR}/consumer
    --build-generator ${CMAKE_GENERATOR}
    --build-options ${_consumer_options}
    --test-command ${GEOCONV_PACKAGE_DIR}/consumer/geoconv_consumer)

set_tests_properties(package.clean PROPERTIES FIXTURES_SETUP geoconv_package_clean LABELS package)
set_tests_properties(package.install PROPERTIES FIXTURES_SETUP geoconv_package
  FIXTURES_REQUIRED geoconv_package_clean LABELS package)
set_tests_properties(package.consumer PROPERTIES FIXTURES_REQUIRED geoconv_package LABELS package
  PASS_REGULAR_EXPRESSION "geoconv consumer: ok")
