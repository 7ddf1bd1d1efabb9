# SPDX-License-Identifier: MIT
# The generated EPSG registry (projection/detail/EpsgRegistryTables.inc) is what
# scripts/generate-epsg-registry gives from this machine's proj.db: the check runs where
# proj.db is present and skips where it is missing or of another EPSG Dataset or PROJ
# release than the one the committed file names.
find_file(GEOCONV_PROJ_DB proj.db PATHS /usr/share/proj /usr/local/share/proj NO_DEFAULT_PATH)
if(GEOCONV_PROJ_DB)
  add_test(NAME epsg_registry.generated_table_is_current
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/generate-epsg-registry --check --proj-db ${GEOCONV_PROJ_DB})
  set_tests_properties(epsg_registry.generated_table_is_current PROPERTIES LABELS unit SKIP_RETURN_CODE 77)
else()
  message(STATUS "proj.db not found: the check of the generated EPSG registry is left out")
endif()
