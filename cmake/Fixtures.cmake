# The real maps made by their authors: one folder outside the tree, read by path by the tests and the
# benchmarks and never copied into it. Both also take VERDANIS_FIXTURES_DIR from the environment at
# run time (tests/support/Fixtures.h), so that one build can be run as a clone without them.
set(VERDANIS_FIXTURES_DIR "${PROJECT_SOURCE_DIR}/../shared/fixtures" CACHE PATH "Folder of the real map fixtures")

if((VERDANIS_TESTS OR VERDANIS_BENCH) AND NOT IS_DIRECTORY "${VERDANIS_FIXTURES_DIR}")
  message(WARNING "No fixture folder at ${VERDANIS_FIXTURES_DIR}: the tests that need a real map are "
                  "skipped and the benchmarks that need one say so. Set VERDANIS_FIXTURES_DIR to the folder.")
endif()

add_library(verdanis_fixtures INTERFACE)
target_include_directories(verdanis_fixtures INTERFACE ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(verdanis_fixtures INTERFACE VERDANIS_FIXTURES_DIR="${VERDANIS_FIXTURES_DIR}")
