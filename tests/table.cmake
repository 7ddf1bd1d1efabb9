# SPDX-License-Identifier: MIT
# geoconv convert --csv, tables of points: the tool's messages and exit codes, the hint
# for a table read as a data file, and the results against PROJ's cs2cs.
set(GPS_POINTS ${GEOCONV_CLI_DIR}/gps_points.csv)
set(_gk --from EPSG:4326 --to EPSG:32650)
string(REPLACE ";" "|" _gk "${_gk}")

# A record that does not convert is named with its line; the output is not written.
geoconv_cli_test(table_bad_record_fails CODE 1 COPY ${GPS_POINTS}
  ARGS "convert|--csv|${_gk}|gps_points.csv|out.csv"
  STDERR_REGEX "^geoconv: 'gps_points.csv', line 4: 'bad' is no number\ngeoconv: cannot convert input file 'gps_points.csv': 1 record that did not convert \\(--skip-bad writes them unchanged\\); 'out.csv' left as it was\n$"
  ABSENT out.csv UNCHANGED gps_points.csv)
# --skip-bad: written unchanged, with a warning and its count; the quoted name kept.
geoconv_cli_test(table_skip_bad_warns CODE 0 COPY ${GPS_POINTS}
  ARGS "convert|--csv|--skip-bad|--digits|3|${_gk}|gps_points.csv|-"
  STDOUT_REGEX "^id,lat,lon,h\nGP01,4417667\\.899,447988\\.43,50\n\"GP02, gate\",4416830\\.562,448709\\.38,48\\.5\nGP03,bad,116\\.41,47\n$"
  STDERR_REGEX "^geoconv: warning: 'gps_points.csv', line 4: 'bad' is no number\ngeoconv: warning: 'gps_points.csv': 1 record that did not convert, written unchanged \\(--skip-bad\\)\n$")
# Columns by number and appended results.
geoconv_cli_test(table_columns_by_number_appended CODE 0 COPY ${GPS_POINTS}
  ARGS "convert|--csv|--skip-bad|--digits|1|--columns|3,2|--append|x,y|${_gk}|gps_points.csv|-"
  STDOUT_REGEX "^id,lat,lon,h,x,y\nGP01,39\\.9075,116\\.3915,50,447988\\.4,4417667\\.9\n")
# A table read as a data file: the hint, and under --strict a refusal.
geoconv_cli_test(table_hint_without_csv CODE 0 COPY ${GPS_POINTS}
  ARGS "convert|${_gk}|gps_points.csv|out.dat"
  STDERR_REGEX "^geoconv: warning: 'gps_points.csv': its first line looks like a CSV table's header \\('id,lat,lon,h'\\): use --csv")
geoconv_cli_test(table_hint_strict_refuses CODE 1 COPY ${GPS_POINTS}
  ARGS "convert|--strict|${_gk}|gps_points.csv|out.dat"
  STDERR_REGEX "use --csv to convert its columns \\(--strict refuses to copy it unchanged\\)\n$" ABSENT out.dat)
# The options of tables need --csv; their values are checked.
geoconv_cli_test(table_options_need_csv CODE 2 ARGS "convert|--columns|3,2|${_gk}|a.csv|b.csv"
  STDERR_REGEX "--delimiter, --no-header, --columns, --append and --skip-bad need --csv")
geoconv_cli_test(table_bad_delimiter CODE 2 ARGS "convert|--csv|--delimiter|pipe|${_gk}|a.csv|b.csv"
  STDERR_REGEX "invalid value 'pipe' for --delimiter: expected comma, semicolon, tab or whitespace")
geoconv_cli_test(table_unknown_column CODE 1 COPY ${GPS_POINTS}
  ARGS "convert|--csv|--columns|lon,elev|${_gk}|gps_points.csv|out.csv"
  STDERR_REGEX "^geoconv: cannot convert input file 'gps_points.csv': no column named 'elev' in the header line\n$"
  ABSENT out.csv)

find_program(GEOCONV_TABLE_CS2CS cs2cs)
if(GEOCONV_BASH AND GEOCONV_TABLE_CS2CS)
  add_test(NAME cli.table_against_cs2cs
    COMMAND ${GEOCONV_BASH} ${GEOCONV_CLI_DIR}/table_against_cs2cs.sh $<TARGET_FILE:geoconv_tool> ${GEOCONV_TABLE_CS2CS})
  set_tests_properties(cli.table_against_cs2cs PROPERTIES LABELS "cli;oracle" PASS_REGULAR_EXPRESSION "table against cs2cs: ok")
else()
  message(STATUS "cs2cs not found: the comparison of tables of points with PROJ is skipped (apt-get install proj-bin)")
endif()
