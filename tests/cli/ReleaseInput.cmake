# Sets INPUT to the release RELEASE in the folder that the environment variable CLEAVORA_REBASE_DATA
# names when it is set, otherwise in DATA. When the file is missing, prints "skipped" and leaves
# INPUT empty, so that the caller returns and the test passes; with CLEAVORA_REQUIRE_REAL_RELEASES
# set to 1 the test fails instead, as the compiled tests do (tests/support/RebaseReleases.h).

if(DEFINED ENV{CLEAVORA_REBASE_DATA} AND NOT "$ENV{CLEAVORA_REBASE_DATA}" STREQUAL "")
    set(DATA "$ENV{CLEAVORA_REBASE_DATA}")
endif()
set(INPUT "${DATA}/${RELEASE}")
if(NOT EXISTS "${INPUT}")
    string(CONCAT why "no REBASE release at ${INPUT}; set CLEAVORA_REBASE_DATA to a folder of "
           "bairoch.NNN files to run this test (see README)")
    if("$ENV{CLEAVORA_REQUIRE_REAL_RELEASES}" STREQUAL "1")
        message(FATAL_ERROR "${why}")
    endif()
    message("skipped: ${why}")
    set(INPUT "")
endif()
