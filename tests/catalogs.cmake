# SPDX-License-Identifier: MIT
# The generated catalog tables (projection/detail/CatalogTables.inc) are what
# scripts/generate-catalogs gives from this machine's PROJ programs and proj.db: the
# check runs where both are present and skips where they are missing or of another
# release than the one the committed file names.
find_program(GEOCONV_PROJ_PROGRAM proj)
find_program(GEOCONV_CS2CS_PROGRAM cs2cs)
find_file(GEOCONV_PROJ_DB proj.db PATHS /usr/share/proj /usr/local/share/proj NO_DEFAULT_PATH)
if(GEOCONV_PROJ_PROGRAM AND GEOCONV_CS2CS_PROGRAM AND GEOCONV_PROJ_DB)
  add_test(NAME catalogs.generated_tables_are_current
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/generate-catalogs --check --proj-db ${GEOCONV_PROJ_DB})
  set_tests_properties(catalogs.generated_tables_are_current PROPERTIES LABELS unit SKIP_RETURN_CODE 77)
else()
  message(STATUS "PROJ's programs or proj.db not found: the check of the generated catalogs is left out")
endif()
