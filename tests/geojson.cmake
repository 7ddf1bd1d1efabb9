# SPDX-License-Identifier: MIT
# geoconv convert --geojson end to end: the output of a FeatureCollection of every
# geometry type, refusals that leave an existing output as it was and no file behind,
# and the positions held to pyproj's (tests/scripts/geojson_pyproj.py).
if(NOT COMMAND geoconv_cli_test)
  return()
endif()
set(_gj ${GEOCONV_CLI_DIR}/geojson)

geoconv_cli_test(geojson_features CODE 0 COPY ${_gj}/features.geojson UNCHANGED features.geojson
  ARGS "convert|-q|--geojson|--from|EPSG:4326|--to|EPSG:32650|features.geojson|out.geojson"
  FILE_GOLDEN "out.geojson|${_gj}/features_32650.geojson")
geoconv_cli_test(geojson_stdin_to_stdout CODE 0 STDIN_FILE ${_gj}/features.geojson
  STDOUT_GOLDEN ${_gj}/features_32650.geojson
  ARGS "convert|-q|--geojson|--from|EPSG:4326|--to|EPSG:32650|-|-")
geoconv_cli_test(geojson_crs_written CODE 0 COPY ${_gj}/features.geojson
  ARGS "convert|-q|--geojson|--geojson-crs|--from|EPSG:4326|--to|EPSG:32650|features.geojson|-"
  STDOUT_REGEX "^\\{\"crs\":\\{\"type\":\"name\",\"properties\":\\{\"name\":\"urn:ogc:def:crs:EPSG::32650\"\\}\\}, \"type\": \"FeatureCollection\"")
# Refused: nothing written, an existing output untouched.
geoconv_cli_test(geojson_missing_comma CODE 1 COPY "${_gj}/bad_comma.geojson|${_gj}/previous.geojson"
  UNCHANGED previous.geojson
  ARGS "convert|-q|--geojson|--from|EPSG:4326|--to|EPSG:32650|bad_comma.geojson|previous.geojson"
  STDERR_REGEX "^geoconv: cannot convert 'bad_comma.geojson': line 3, column 34 \\(feature index 0\\): expected ',' or '\\]' in the coordinates of a LineString, found '\\[' \\(nothing written\\)\n$")
geoconv_cli_test(geojson_point_does_not_convert CODE 1 COPY ${_gj}/far_point.geojson ABSENT out.geojson
  ARGS "convert|-q|--geojson|--from|EPSG:4326|--to|EPSG:32650|far_point.geojson|out.geojson"
  STDERR_REGEX "line 3, column 86 \\(feature index 1\\): the position \\[116.0, 91.5\\] does not convert: ")
geoconv_cli_test(geojson_not_json CODE 1 COPY ${SURVEY} ABSENT out.geojson
  ARGS "convert|-q|--geojson|--from|EPSG:4326|--to|EPSG:32650|survey.dat|out.geojson"
  STDERR_REGEX "^geoconv: cannot convert 'survey.dat': line 1, column 1: ")
geoconv_cli_test(geojson_crs_needs_a_code CODE 2 COPY ${_gj}/far_point.geojson ABSENT out.geojson
  ARGS "convert|--geojson|--geojson-crs|--from|EPSG:4326|--to|WGS-84 Gauss 6,20,0,2 1,1 0,0|far_point.geojson|out.geojson"
  STDERR_REGEX "--geojson-crs needs an output side named by its EPSG code")
geoconv_cli_test(geojson_fixed_refused CODE 2 COPY ${_gj}/far_point.geojson ABSENT out.geojson
  ARGS "convert|--geojson|--fixed|--from|EPSG:4326|--to|EPSG:32650|far_point.geojson|out.geojson"
  STDERR_REGEX "--fixed does not apply to --geojson")

# pyproj as the oracle, where it is installed.
execute_process(COMMAND /usr/bin/python3 -c "import pyproj" RESULT_VARIABLE _gj_no_pyproj OUTPUT_QUIET ERROR_QUIET)
if(_gj_no_pyproj EQUAL 0)
  add_test(NAME cli.geojson_against_pyproj
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/geojson_pyproj.py $<TARGET_FILE:geoconv_tool>
            ${_gj}/features.geojson ${CMAKE_CURRENT_BINARY_DIR}/cli/geojson_against_pyproj)
  set_tests_properties(cli.geojson_against_pyproj PROPERTIES LABELS "cli;oracle" PASS_REGULAR_EXPRESSION "geojson pyproj: ok")
else()
  message(STATUS "pyproj not found: cli.geojson_against_pyproj is skipped")
endif()
