# Sets INPUT to the release RELEASE in the folder that the environment variable CLEAVORA_REBASE_DATA
# names when it is set, otherwise in DATA. When the file is missing, prints "skipped" and leaves
# INPUT empty, so that the caller returns and the test passes.

if(DEFINED ENV{CLEAVORA_REBASE_DATA} AND NOT "$ENV{CLEAVORA_REBASE_DATA}" STREQUAL "")
    set(DATA "$ENV{CLEAVORA_REBASE_DATA}")
endif()
set(INPUT "${DATA}/${RELEASE}")
if(NOT EXISTS "${INPUT}")
    message("skipped: no REBASE release at ${INPUT}; set CLEAVORA_REBASE_DATA to a folder of "
            "bairoch.NNN files to run this test (see README)")
    set(INPUT "")
endif()
