# SPDX-License-Identifier: MIT
# The geoconv tool: unit tests of its option parsing and commands (tests/cli/
# test_cli_*.cpp, linked with the tool's library) and end-to-end runs of the built
# program (tests/cli/RunCli.cmake): exit codes, messages, files left behind, and the
# golden output of the shipped example.
if(NOT TARGET geoconv_cli)
  return()
endif()

file(GLOB GEOCONV_CLI_UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cli/test_cli_*.cpp)
foreach(src IN LISTS GEOCONV_CLI_UNIT_SOURCES)
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE geoconv_cli GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GEOCONV_TEST_DATA="${GEOCONV_TEST_DATA}")
  geoconv_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endforeach()

set(GEOCONV_CLI_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cli)

# Runs a program as on a file system without unnamed temporary files (tests/UnnamedFileRefusal.h).
add_executable(without_unnamed_files cli/without_unnamed_files.cpp)
target_include_directories(without_unnamed_files PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
geoconv_warnings(without_unnamed_files)
set(GEOCONV_EXAMPLES ${PROJECT_SOURCE_DIR}/examples)
file(STRINGS ${GEOCONV_EXAMPLES}/survey.args GEOCONV_EXAMPLE_OPTIONS)
list(GET GEOCONV_EXAMPLE_OPTIONS 0 GEOCONV_EXAMPLE_FROM)
list(GET GEOCONV_EXAMPLE_OPTIONS 1 GEOCONV_EXAMPLE_TO)

# geoconv_cli_test(NAME ARGS a|b|c CODE n [key value]...): see RunCli.cmake for the keys.
function(geoconv_cli_test name)
  cmake_parse_arguments(PARSE_ARGV 1 T "STDERR_EMPTY"
    "ARGS;CODE;STDOUT_REGEX;STDERR_REGEX;STDOUT_GOLDEN;FILE_GOLDEN;STDIN_FILE;COPY;MKDIR;ABSENT;UNCHANGED" "")
  set(defs -DGEOCONV=$<TARGET_FILE:geoconv_tool> -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/cli/${name}
           "-DARGS=${T_ARGS}" -DEXPECT_CODE=${T_CODE})
  foreach(key STDOUT_REGEX STDERR_REGEX STDOUT_GOLDEN FILE_GOLDEN STDIN_FILE COPY MKDIR ABSENT UNCHANGED)
    if(DEFINED T_${key})
      list(APPEND defs "-D${key}=${T_${key}}")
    endif()
  endforeach()
  if(T_STDERR_EMPTY)
    list(APPEND defs -DSTDERR_EMPTY=ON)
  endif()
  add_test(NAME cli.${name} COMMAND ${CMAKE_COMMAND} ${defs} -P ${GEOCONV_CLI_DIR}/RunCli.cmake)
  set_tests_properties(cli.${name} PROPERTIES LABELS "cli")
endfunction()

set(SURVEY ${GEOCONV_EXAMPLES}/survey.dat)
set(GOLDEN_SURVEY ${GEOCONV_CLI_DIR}/survey.expected)

# --- help and usage ----------------------------------------------------------------
geoconv_cli_test(help ARGS "--help" CODE 0 STDOUT_REGEX "^Usage: geoconv COMMAND.*convert.*point.*ini create" STDERR_EMPTY)
geoconv_cli_test(no_arguments ARGS "" CODE 2 STDERR_REGEX "Usage: geoconv COMMAND")
geoconv_cli_test(version ARGS "--version" CODE 0 STDOUT_REGEX "^geoconv [0-9]+\\.[0-9]+")
geoconv_cli_test(version_dataset ARGS "--version" CODE 0
  STDOUT_REGEX "^geoconv [0-9.]+\n(EPSG Geodetic Parameter Dataset v[0-9.]+ [(]PROJ [0-9.]+ proj.db[)], https://epsg.org\n)$")
foreach(cmd convert point argv)
  geoconv_cli_test(help_${cmd} ARGS "${cmd}|--help" CODE 0 STDOUT_REGEX "^Usage: geoconv ${cmd} " STDERR_EMPTY)
endforeach()
foreach(cmd create list find show)
  geoconv_cli_test(help_ini_${cmd} ARGS "ini|${cmd}|--help" CODE 0 STDOUT_REGEX "^Usage: geoconv ini ${cmd}" STDERR_EMPTY)
endforeach()
geoconv_cli_test(help_ini CODE 0 STDERR_EMPTY ARGS "ini|--help"
  STDOUT_REGEX "^Usage: geoconv ini SUBCOMMAND .*\n  ini create .*\n  ini show NAME")
geoconv_cli_test(help_command_ini CODE 0 STDERR_EMPTY ARGS "help|ini" STDOUT_REGEX "^Usage: geoconv ini SUBCOMMAND ")
foreach(cmd show search at)
  geoconv_cli_test(help_crs_${cmd} ARGS "crs|${cmd}|--help" CODE 0 STDOUT_REGEX "^Usage: geoconv crs ${cmd} " STDERR_EMPTY)
endforeach()
geoconv_cli_test(help_crs CODE 0 STDERR_EMPTY ARGS "help|crs"
  STDOUT_REGEX "^Usage: geoconv crs SUBCOMMAND .*\n  crs show CODE.*\n  crs search WORDS.*\n  crs at LON,LAT")
geoconv_cli_test(crs_search_example CODE 0 STDERR_EMPTY ARGS "crs|search|--limit|2|CGCS2000|117"
  STDOUT_REGEX "^EPSG:4548  CGCS2000 / 3-degree Gauss-Kruger CM 117E  China - 115.5°E to 118.5°E onshore\nEPSG:4527  ")
geoconv_cli_test(crs_at_nothing_outside CODE 2 ARGS "crs|at|181,0"
  STDERR_REGEX "^geoconv: the point '181,0' lies outside longitudes -180 to 180")
geoconv_cli_test(ini_without_subcommand CODE 2 ARGS "ini"
  STDERR_REGEX "^geoconv: 'ini' needs a subcommand: create, list, find or show \\(see 'geoconv ini --help'\\)\n$")
geoconv_cli_test(negative_infinity_is_an_operand CODE 1 ARGS "point|--from|WGS-84 UTM 6,33,0,2 2,2 0,0|--to|WGS-84 UTM 6,33,0,2 1,1 0,0|-inf,5"
  STDERR_REGEX "^geoconv: tuple 1: the tuple -inf,5 holds a value that is not a finite number\n$")
geoconv_cli_test(unknown_command ARGS "transform" CODE 2 STDERR_REGEX "geoconv: unknown command 'transform'")
geoconv_cli_test(unknown_option ARGS "point|--form|x" CODE 2 STDERR_REGEX "geoconv: unknown option '--form'")

# --- convert: the shipped example ---------------------------------------------------
geoconv_cli_test(example_to_stdout CODE 0 STDOUT_GOLDEN ${GOLDEN_SURVEY} STDERR_EMPTY
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|${SURVEY}|-")
geoconv_cli_test(example_to_file CODE 0 STDERR_EMPTY COPY ${SURVEY}
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|survey.out"
  FILE_GOLDEN "survey.out|${GOLDEN_SURVEY}" UNCHANGED survey.dat)
geoconv_cli_test(example_from_stdin CODE 0 STDOUT_GOLDEN ${GOLDEN_SURVEY} STDIN_FILE ${SURVEY}
  ARGS "convert|--verbose|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|-|-"
  STDERR_REGEX "converted 12 lines with 8 tuples from standard input to standard output in ")
geoconv_cli_test(example_verbose CODE 0 COPY ${SURVEY}
  ARGS "convert|--verbose|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|survey.out"
  STDERR_REGEX "parameter file: the built-in default content.*converted 12 lines with 8 tuples from 'survey.dat' to 'survey.out' in [0-9.]+ s")

# --- convert: bad input, each with its code and message, and no file left behind -------
geoconv_cli_test(missing_input CODE 1 ABSENT out.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|missing.dat|out.dat"
  STDERR_REGEX "^geoconv: cannot open input file 'missing.dat': No such file or directory\n$")
geoconv_cli_test(unknown_projection_type CODE 2 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|--from|China-1980 Polar 6,20|--to|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: unrecognised projection type 'Polar' in --from \\(known: Gauss")
geoconv_cli_test(one_token_argument_string CODE 2 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|--to|Gauss|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: argument string 'Gauss' in --to has one token")
# --strict refuses a pair of EPSG codes without a datum transformation before any output.
geoconv_cli_test(convert_strict_without_transformation CODE 2 COPY ${SURVEY} ABSENT out.dat UNCHANGED survey.dat
  ARGS "convert|--strict|--from|EPSG:4326|--to|EPSG:4548|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: cannot convert from EPSG:4326 to EPSG:4548: no transformation in the dataset between .*strict refuses")
foreach(jobs 1 3)
  geoconv_cli_test(convert_survey_jobs_${jobs} CODE 0 STDERR_EMPTY COPY ${SURVEY}
    ARGS "convert|--jobs|${jobs}|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|survey.out"
    FILE_GOLDEN "survey.out|${GOLDEN_SURVEY}" UNCHANGED survey.dat)
endforeach()
geoconv_cli_test(jobs_out_of_range CODE 2 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|--jobs|-1|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: invalid value '-1' for --jobs: expected a whole number from 0 \\(one per core\\) to 256\n$")
geoconv_cli_test(non_numeric_digits CODE 2 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|--digits|abc|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: invalid value 'abc' for --digits: expected a whole number from 0 to 20\n$")
geoconv_cli_test(input_is_output CODE 2 COPY ${SURVEY} UNCHANGED survey.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|./survey.dat"
  STDERR_REGEX "^geoconv: refusing to overwrite input file 'survey.dat': INPUT and OUTPUT name the same file\n$")
geoconv_cli_test(output_is_directory CODE 1 COPY ${SURVEY} MKDIR outdir UNCHANGED survey.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|outdir"
  STDERR_REGEX "^geoconv: cannot open output file 'outdir': it is a directory\n$")
geoconv_cli_test(output_folder_missing CODE 1 COPY ${SURVEY} ABSENT nowhere
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|nowhere/out.dat"
  STDERR_REGEX "^geoconv: cannot write output file 'nowhere/out.dat': No such file or directory\n$")
geoconv_cli_test(bad_zone_number CODE 2 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|--from|China-1980 Gauss 6,2O,0,2 1,1 0,0|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: cannot read '2O' as a whole number in the zone token '6,2O,0,2' of --from\n$")
geoconv_cli_test(unknown_ellipsoid CODE 2 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|--from|Airy Gauss 6,20,0,2 1,1 0,0|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: unknown ellipsoid 'Airy' in --from: the built-in default parameter file has no section of that name")
geoconv_cli_test(missing_parameter_file CODE 1 COPY ${SURVEY} ABSENT out.dat
  ARGS "convert|--ini|none.ini|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  STDERR_REGEX "^geoconv: cannot open parameter file 'none.ini': No such file or directory\n$")
geoconv_cli_test(missing_output_operand CODE 2
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|survey.dat"
  STDERR_REGEX "^geoconv: 'convert' needs INPUT and OUTPUT files, only one given")

# --- point ------------------------------------------------------------------------
set(PLANE_54 "--from=54 Gauss 6,20,0,2 1,1 0,0")
set(PLANE_80 "--to=80 Gauss 6,20,0,2 1,1 0,0")
geoconv_cli_test(point_arguments CODE 0 STDERR_EMPTY
  ARGS "point|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|--digits|6|20500000,3380000|20512345.678,3381234.567,45.21"
  STDOUT_REGEX "^30\\.[0-9]+,117\n30\\.[0-9]+,117\\.[0-9]+,45\\.21\n$")
geoconv_cli_test(point_stdin_bad_line CODE 1 STDIN_FILE ${GEOCONV_CLI_DIR}/points.txt
  ARGS "point|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|--digits|3"
  STDOUT_REGEX "^30\\.[0-9]+,117\n30\\.[0-9]+,117\\.[0-9]+\n30\\.[0-9]+,116\\.[0-9]+,12\\.5\n$"
  STDERR_REGEX "^geoconv: standard input, line 3: 'GP01 20512345' is no coordinate tuple[^\n]*\ngeoconv: standard input, line 5: '1,2,3,4,5' is no coordinate tuple[^\n]*\n$")
geoconv_cli_test(point_datum_shift CODE 0 STDERR_EMPTY
  ARGS "point|${PLANE_54}|${PLANE_80}|--digits|2|20512345.678,3381234.567" STDOUT_REGEX "^205122[0-9.]+,33811[0-9.]+\n$")
geoconv_cli_test(point_geodetic_different_datums CODE 0
  ARGS "point|--from|54 Gauss 6,-1,0,2 2,2|--to|WGS-84 Gauss 6,-1,0,2 2,2|30.5,117.25"
  STDOUT_REGEX "^30\\.5,117\\.25\n$"
  STDERR_REGEX "^geoconv: warning: both sides are geodetic: no datum shift is applied between 'China-1954' and 'WGS-84'")
geoconv_cli_test(point_no_conversion_line CODE 0
  ARGS "point|--from|Bessel Gauss 6,20,0,2 1,1 0,0|--to|Hayford Gauss 6,20,0,2 1,1 0,0|20512345.678,3381234.567"
  STDERR_REGEX "^geoconv: warning: the built-in default parameter file has no datum conversion from 'Bessel' to 'Hayford' \\(\\[OldToNew\\] line 'type:Bessel->Hayford=values'\\): instead the arc-weighted correction with zero values is applied, which is no datum shift but moves every point 4.956 m south")
geoconv_cli_test(point_rules_differ CODE 2
  ARGS "point|--from|80 Gauss 6,20,0,2 1,1 0,0|--to|80 Gauss 6,20,0,2 1,1 0,1|20512345.678,3381234.567"
  STDERR_REGEX "^geoconv: the coordinate rules of the two plane sides differ \\('0,0' in --from, '0,1' in --to\\)")

# --- what the tool refuses: sides the kernels cannot serve (exit 2, before any
# conversion) and tuples whose result is no coordinate (exit 1, the others go on) ----
set(WGS_DEG "WGS-84 UTM 6,18,0,0 2,2 0,0")
foreach(refused
    "zone_61|WGS-84 UTM 6,61,0,0 2,1 0,0|zone 61: 6-degree UTM zones are numbered 1 to 60"
    "zone_width_4|WGS-84 UTM 4,6,0,0 2,1 0,0|zone width 4: the zone rule has central meridians for 6- and 3-degree zones only"
    "lambert_equal_parallels|WGS-84 Lambert 105,30,30,0 1,1 0,0|equal standard parallels \\(30\\): the cone constant is 0/0"
    "lambert_cylinder|WGS-84 Lambert 105,30,-30,0 1,1 0,0|standard parallels 30 and -30 make no cone"
    "gauss3_zone_121|WGS-84 Gauss 3,121,0,0 1,1 0,0|zone 121: 3-degree Gauss zones are numbered 0 to 120")
  string(REPLACE "|" ";" r "${refused}")
  list(GET r 0 name)
  list(GET r 1 side)
  list(GET r 2 reason)
  geoconv_cli_test(refuses_${name} CODE 2 ARGS "point|--from|${WGS_DEG}|--to|${side}|40.5,-73.5"
    STDERR_REGEX "^geoconv: cannot convert to '${side}' \\(--to\\): ${reason}")
endforeach()
# A cone opening to the south: the forward formulas serve it (PROJ's lcc gives
# 442361.4497, -4183591.0407 for 36 S 110 E), the inverse does not (it gave 45, -194.29).
set(LAMBERT_SOUTH "WGS-84 Lambert 105,-25,-47,0 1,1 0,0")
geoconv_cli_test(lambert_south_forward CODE 0 STDERR_EMPTY
  ARGS "point|--from|WGS-84 Lambert 105,-25,-47,0 2,2 0,0|--to|${LAMBERT_SOUTH}|--digits|4|-36,110"
  STDOUT_REGEX "^442361\\.4497,-4183591\\.0407\n$")
geoconv_cli_test(refuses_lambert_south_inverse CODE 2
  ARGS "point|--from|${LAMBERT_SOUTH}|--to|WGS-84 Lambert 105,-25,-47,0 2,2 0,0|442361.4497,-4183591.0407"
  STDERR_REGEX "^geoconv: cannot convert from '${LAMBERT_SOUTH}' \\(--from\\): standard parallels -25 and -47: the cone opens to the south")
geoconv_cli_test(refuses_automatic_input_zone_without_prefix CODE 2
  ARGS "point|--from|WGS-84 UTM 6,-1,0,0 1,1 0,0|--to|${WGS_DEG}|500000,4000000"
  STDERR_REGEX "^geoconv: cannot convert from 'WGS-84 UTM 6,-1,0,0 1,1 0,0' \\(--from\\): an automatic zone on the input side")
geoconv_cli_test(point_tuples_that_are_no_coordinates CODE 1
  ARGS "point|--from|${WGS_DEG}|--to|WGS-84 UTM 6,18,0,0 2,1 0,0|--digits|2|nan,nan|1e300,1e300|95,285|40.5,285|40.5,300"
  STDOUT_REGEX "^4483254\\.73,500000\n$"
  STDERR_REGEX "^geoconv: tuple 1: the tuple nan,nan holds a value that is not a finite number\ngeoconv: tuple 2: latitude 1e\\+300 is beyond 90 degrees\ngeoconv: tuple 3: latitude 95 is beyond 90 degrees\ngeoconv: tuple 5: the point lies 15 degrees from the central meridian of zone 18: beyond 9 degrees the Gauss-Krueger series is off by more than a metre\n$")
geoconv_cli_test(point_east_value_too_far CODE 1
  ARGS "point|--from|WGS-84 UTM 6,18,0,0 2,1 0,0|--to|${WGS_DEG}|4484335.4,2500000"
  STDERR_REGEX "^geoconv: tuple 1: the point lies 2000.8 km from the central meridian of zone 18: beyond 1002 km")

# convert: lines of numbers copied unchanged are reported (exit 0, with --strict exit 1
# and no file), a refused PROJECTION statement stops the conversion (exit 1, no file),
# a tuple that is no coordinate is reported by line and makes the run exit 1.
set(COLUMNS_DAT ${GEOCONV_CLI_DIR}/columns.dat)
geoconv_cli_test(convert_reports_unconverted_lines CODE 0 COPY ${COLUMNS_DAT}
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|columns.dat|out.dat"
  FILE_GOLDEN "out.dat|${GEOCONV_CLI_DIR}/columns.expected"
  STDERR_REGEX "^geoconv: warning: 'columns.dat': 2 lines of numbers were not wholly converted: line 1 \\('20512345.678': a lone number: a tuple is two to four numbers joined by commas\\), line 2 \\('20512345.678;3381234.567': ';' after the number 20512345.678: only a comma joins the numbers of a tuple\\) \\(--strict makes this an error\\)\n$")
geoconv_cli_test(convert_strict_refuses_unconverted_lines CODE 1 COPY ${COLUMNS_DAT} ABSENT out.dat
  ARGS "convert|--strict|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|columns.dat|out.dat"
  STDERR_REGEX "^geoconv: 'columns.dat', line 1: numbers not wholly converted \\('20512345.678': a lone number")
# A tuple cut from its token (text after it, a fifth number) is written as the library
# writes it and reported; --strict refuses it.
set(CUT_TOKENS_DAT ${GEOCONV_CLI_DIR}/cut_tokens.dat)
geoconv_cli_test(convert_reports_cut_tuples CODE 0 COPY ${CUT_TOKENS_DAT}
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|--digits|3|cut_tokens.dat|-"
  STDOUT_REGEX "^POINT GP01 30\\.551,117\\.129\nPOINT GP02 30\\.551,117\\.129\nPOINT GP03 30\\.551,117\\.129,45\\.2,1\n\n\n$"
  STDERR_REGEX "^geoconv: warning: 'cut_tokens.dat': 2 lines of numbers were not wholly converted: line 2 \\('20512345.678,3381234.567;45.2': ';45.2' after the tuple 20512345.678,3381234.567 was dropped: only the tuple was converted\\), line 3 \\('20512345.678,3381234.567,45.2,1,2': ',2' after the tuple 20512345.678,3381234.56... was dropped: a tuple has at most four numbers\\) \\(--strict makes this an error\\)\n$")
geoconv_cli_test(convert_strict_refuses_cut_tuples CODE 1 COPY ${CUT_TOKENS_DAT} ABSENT out.dat
  ARGS "convert|--strict|--jobs|3|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|cut_tokens.dat|out.dat"
  STDERR_REGEX "^geoconv: 'cut_tokens.dat', line 2: numbers not wholly converted \\('20512345.678,3381234.567;45.2': ';45.2' after the tuple [^\n]* \\(nothing written\\)\n$")
geoconv_cli_test(convert_refuses_statement CODE 1 COPY ${GEOCONV_CLI_DIR}/statement_refused.dat ABSENT out.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|statement_refused.dat|out.dat"
  STDERR_REGEX "^geoconv: unrecognised projection type 'Polar' in the PROJECTION statement of 'statement_refused.dat', line 2 \\(known: Gauss, UTM, Lambert or Taper, Mercator, Albers\\) \\(nothing written\\)\n$")
geoconv_cli_test(convert_refuses_statement_to_stdout CODE 1 STDIN_FILE ${GEOCONV_CLI_DIR}/statement_refused.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|-|-" STDOUT_REGEX "^$"
  STDERR_REGEX "in the PROJECTION statement of standard input, line 2")
geoconv_cli_test(convert_statement_replaces_from CODE 0 COPY ${SURVEY}
  ARGS "convert|--from|Krasovsky Gauss 6,20,0,2 1,1 0,0|${GEOCONV_EXAMPLE_TO}|survey.dat|out.dat"
  FILE_GOLDEN "out.dat|${GOLDEN_SURVEY}"
  STDERR_REGEX "\ngeoconv: note: 'survey.dat', line 2: the file's PROJECTION statement replaces --from: its side 'China-1980 Gauss 6,20,0,2 1,1 0,0' is the input side from here on \\(--from was 'Krasovsky Gauss 6,20,0,2 1,1 0,0'\\)\n$")
geoconv_cli_test(convert_reports_tuple_that_is_no_coordinate CODE 1 COPY ${GEOCONV_CLI_DIR}/far_tuple.dat
  ARGS "convert|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|--digits|3|far_tuple.dat|out.dat"
  FILE_GOLDEN "out.dat|${GEOCONV_CLI_DIR}/far_tuple.expected"
  STDERR_REGEX "^geoconv: 'far_tuple.dat', line 2: the point lies 20499.999 km from the central meridian of zone 20: beyond 1002 km[^\n]*\ngeoconv: 'far_tuple.dat': 1 tuple converted to values that are no coordinate \\(written all the same\\)\n$")
geoconv_cli_test(convert_fixed_decimals CODE 0 STDERR_EMPTY
  ARGS "convert|--fixed|--digits|4|${GEOCONV_EXAMPLE_FROM}|${GEOCONV_EXAMPLE_TO}|${SURVEY}|-"
  STDOUT_REGEX "\nPOINT GP01 30.5513,117.1287,45.2100 benchmark\n")
geoconv_cli_test(point_fixed_decimals CODE 0 STDERR_EMPTY
  ARGS "point|--fixed|--digits|3|${PLANE_54}|${PLANE_80}|20500000,3380000"
  STDOUT_REGEX "^20499944\\.[0-9][0-9][0-9],3379946\\.[0-9][0-9][0-9]\n$")

# Datum messages: the line applied (-v), the zero correction and its size when there is
# no line, and the line that would serve when only the reverse one exists.
geoconv_cli_test(point_verbose_names_the_datum_line CODE 0
  ARGS "point|-v|${PLANE_54}|${PLANE_80}|20512345.678,3381234.567"
  STDERR_REGEX "\ngeoconv: datum: the built-in default parameter file, \\[OldToNew\\] line '1:China-1954->China-1980=111.00697 -94.97846 -74.97962': geocentric 3-parameter shift\n")
geoconv_cli_test(point_only_reverse_datum_line CODE 0
  ARGS "point|--from|WGS-84 Gauss 6,20,0,2 1,1 0,0|--to|Krasovsky Gauss 6,20,0,2 1,1 0,0|20512345.678,3381234.567"
  STDERR_REGEX "^geoconv: warning: the built-in default parameter file has no datum conversion from 'WGS-84' to 'Krasovsky', only the reverse line '1:Krasovsky->WGS-84=-100 -248 259'; the line that would serve is '1:WGS-84->Krasovsky=100 248 -259' [^\n]*: instead the arc-weighted correction with zero values is applied, which is no datum shift but moves every point 0.542 m south \\(0.01759 arc seconds of latitude\\) and its height by -0.544 m; add the line")

# ThreadSanitizer defers a signal to its own safe points, where the handler's write did
# not reach the terminal; the test runs in the release and ASan builds.
find_program(GEOCONV_PYTHON python3)
if(GEOCONV_PYTHON AND NOT GEOCONV_SANITIZE STREQUAL "thread")
  add_test(NAME cli.progress_bar_cleared_on_interrupt
    COMMAND ${GEOCONV_PYTHON} ${GEOCONV_CLI_DIR}/progress_on_interrupt.py $<TARGET_FILE:geoconv_tool>
            ${CMAKE_CURRENT_BINARY_DIR}/cli/progress_bar_cleared_on_interrupt)
  set_tests_properties(cli.progress_bar_cleared_on_interrupt PROPERTIES LABELS "cli" TIMEOUT 60)
endif()
find_program(GEOCONV_BASH bash)
if(GEOCONV_BASH)
  add_test(NAME cli.point_million_tuples_in_a_pipe
    COMMAND ${GEOCONV_BASH} ${GEOCONV_CLI_DIR}/million_tuples.sh $<TARGET_FILE:geoconv_tool>)
  set_tests_properties(cli.point_million_tuples_in_a_pipe PROPERTIES LABELS "cli")
  add_test(NAME cli.signal_leaves_no_temporary_file
    COMMAND ${GEOCONV_BASH} ${GEOCONV_CLI_DIR}/signal_cleanup.sh $<TARGET_FILE:geoconv_tool>
            $<TARGET_FILE:without_unnamed_files> ${GEOCONV_EXAMPLES}/survey.dat)
  set_tests_properties(cli.signal_leaves_no_temporary_file PROPERTIES LABELS "cli" TIMEOUT 60)
  add_test(NAME cli.stop_keeps_the_lines_before_it
    COMMAND ${GEOCONV_BASH} ${GEOCONV_CLI_DIR}/stop_keeps_prefix.sh $<TARGET_FILE:geoconv_tool>)
  set_tests_properties(cli.stop_keeps_the_lines_before_it PROPERTIES LABELS "cli" TIMEOUT 120)
  add_test(NAME cli.output_target_kinds
    COMMAND ${GEOCONV_BASH} ${GEOCONV_CLI_DIR}/output_targets.sh $<TARGET_FILE:geoconv_tool> ${SURVEY})
  set_tests_properties(cli.output_target_kinds PROPERTIES LABELS "cli" TIMEOUT 60)
  add_test(NAME cli.full_disk_reports_what_it_left
    COMMAND ${GEOCONV_BASH} ${GEOCONV_CLI_DIR}/full_disk.sh $<TARGET_FILE:geoconv_tool>)
  set_tests_properties(cli.full_disk_reports_what_it_left PROPERTIES LABELS "cli" TIMEOUT 60 SKIP_RETURN_CODE 77)
endif()

# --- ini ----------------------------------------------------------------------------
geoconv_cli_test(ini_list_default CODE 0 STDERR_EMPTY ARGS "ini|list"
  STDOUT_REGEX "^Ellipsoids \\(18\\):\nname +a \\[m\\] +1/f +b \\[m\\] +date +note\nChina-1954 +6378245 +298\\.3 +6356863\\.0188 +1954\n.*WGS-84 +6378137 +298\\.257223563 +6356752\\.3142 +1984 +GPS\n.*\nDatum conversions \\(8\\):\n.*1 +China-1954 +China-1980 +111\\.00697 -94\\.97846 -74\\.97962 +geocentric 3-parameter shift\n")
geoconv_cli_test(ini_create CODE 0 ARGS "ini|create|my.ini"
  STDOUT_REGEX "^wrote the default parameter file 'my.ini' \\(18 ellipsoids, 8 datum conversions\\)\n$")
geoconv_cli_test(ini_create_refuses_existing CODE 2 COPY ${SURVEY} UNCHANGED survey.dat ARGS "ini|create|survey.dat"
  STDERR_REGEX "^geoconv: refusing to replace the existing file 'survey.dat' \\(add --force to replace it\\)\n$")
geoconv_cli_test(ini_find_wgs84 CODE 0 STDERR_EMPTY ARGS "ini|find|--a|6378137|--rf|298.257223563"
  STDOUT_REGEX "\nWGS-84 +6378137 +298\\.257223563 .*\ndifference: a 0 m, 1/f 0\n$")
geoconv_cli_test(ini_find_filter CODE 0 ARGS "ini|find|--a|6378137|--b|6356752.314245|--filter|China"
  STDOUT_REGEX "\nChina-1980 +6378137 +298\\.257 ")
geoconv_cli_test(ini_find_nothing CODE 1 ARGS "ini|find|--a|6378137|--rf|298.257|--filter|Mars"
  STDERR_REGEX "^geoconv: no ellipsoid of the built-in default parameter file whose name contains 'Mars' fits")
geoconv_cli_test(ini_find_needs_b_or_rf CODE 2 ARGS "ini|find|--a|6378137"
  STDERR_REGEX "^geoconv: 'ini find' needs exactly one of --b")
geoconv_cli_test(ini_show CODE 0 STDERR_EMPTY ARGS "ini|show|krasovsky"
  STDOUT_REGEX "^name +Krasovsky\na +6378245 m\n1/f +298\\.3\n.*datum conversions: 3\n +1:WGS-72->Krasovsky +-27 135 89 ")
geoconv_cli_test(ini_show_unknown CODE 1 ARGS "ini|show|gem"
  STDERR_REGEX "^geoconv: no ellipsoid named 'gem' in the built-in default parameter file")

# --- argv ---------------------------------------------------------------------------
geoconv_cli_test(argv_explains CODE 0 ARGS "argv|54 utm 6,auto 2,1"
  STDERR_REGEX "^geoconv: note: '54 utm 6,auto 2,1' takes defaults: the zone token gives no flags: the zone prefix \\(flags 2\\)\n$"
  STDOUT_REGEX "^China-1954 UTM 6,-1,0,2 2,1 0,0\n  ellipsoid +China-1954 \\(written '54'\\): a = 6378245 m, 1/f = 298\\.3 .*\n  projection +UTM: .*\n  zone +6-degree zones, zone automatic.*\n  axis,unit +2,1: north value first .*metres")
geoconv_cli_test(argv_zone_meridian CODE 0 ARGS "argv|China-1980|Gauss|3,39,0,2|1,1|0,0"
  STDOUT_REGEX "zone +3-degree zones, zone 39: central meridian 117 degrees\n")

# argv says what the conversion does (the library's own table test converts a point for
# each explained number): no false easting for Lambert, no prefix with a custom meridian.
geoconv_cli_test(argv_lambert_has_no_false_easting CODE 0 STDERR_EMPTY ARGS "argv|WGS-84 Lambert 105,25,47,0 1,1 0,0"
  STDOUT_REGEX "\n  cone +central meridian 105, standard parallels 25 and 47, latitude of origin 0 degrees; x north of the origin, y east of the central meridian, no false easting or northing\n.*\n  rules +0,0: not applied to a Lambert side")
geoconv_cli_test(argv_custom_meridian_has_no_prefix CODE 0 STDERR_EMPTY ARGS "argv|Krasovsky Gauss 6,0,1173000,3 1,1 0,0"
  STDOUT_REGEX "\n  flags +3: custom central meridian; the zone prefix \\(bit 1\\) is not applied with a custom central meridian\n.*\n  rules +0,0: north X = x; east Y = y \\+ 500000 \\(false easting\\);")
geoconv_cli_test(argv_names_refusal CODE 0 ARGS "argv|WGS-84 UTM 6,61,0,0 1,1 0,0"
  STDOUT_REGEX "\n  refused +zone 61: 6-degree UTM zones are numbered 1 to 60\n$")

# Defaults made visible, and a packed DMS value that looks like DDD.MMSSsss.
geoconv_cli_test(point_notes_defaults CODE 0 ARGS "point|--from|WGS-84 UTM 6,33,0,2 2,2 0,0|--to|WGS-84 UTM 6,33|52.5,15"
  STDOUT_REGEX "^33500,5816\\.652[0-9]+\n$"
  STDERR_REGEX "^geoconv: note: --to 'WGS-84 UTM 6,33' takes defaults: the zone token gives no flags: the zone prefix \\(flags 2\\); no axis,unit token: east value first, kilometres \\(1,3\\)\n$")
geoconv_cli_test(point_warns_about_degrees_written_as_dms CODE 0
  ARGS "point|--from|WGS-84 Gauss 6,-1,0,2 2,0 0,0|--to|WGS-84 Gauss 6,-1,0,2 2,2 0,0|30.3304635,1173000"
  STDERR_REGEX "^geoconv: warning: tuple 1: the packed DMS value 30.3304635 reads as 30.3304635 seconds of arc \\(packed DMS is DDDMMSS.sss\\); if it means 30 degrees 33 minutes 4.635 seconds, write 303304.635\n$")

# GEOCONV_PARAMETER_FILE names the parameter file where --ini gives none; a file it
# names that cannot be read fails the run instead of falling back to the default.
geoconv_cli_test(ini_from_environment CODE 0 ARGS "argv|--verbose|WGS-84 Gauss 6,-1,0,2 2,2 0,0"
  STDERR_REGEX "^geoconv: parameter file: '[^']*projection_datum.ini' \\(from GEOCONV_PARAMETER_FILE\\)\n$"
  STDOUT_REGEX "a = 6378137 m, 1/f = 298.257223563 \\(parameter file '[^']*projection_datum.ini'\\)")
set_tests_properties(cli.ini_from_environment PROPERTIES
  ENVIRONMENT "GEOCONV_PARAMETER_FILE=${GEOCONV_TEST_DATA}/projection_datum.ini")
geoconv_cli_test(ini_from_environment_missing CODE 1 ARGS "argv|WGS-84 Gauss 6,-1,0,2 2,2 0,0"
  STDERR_REGEX "^geoconv: cannot open parameter file '[^']*missing.ini': No such file or directory \\(named by GEOCONV_PARAMETER_FILE\\)\n$")
set_tests_properties(cli.ini_from_environment_missing PROPERTIES
  ENVIRONMENT "GEOCONV_PARAMETER_FILE=${GEOCONV_TEST_DATA}/missing.ini")
