# Converts a release with cleavora-cli and compares the SHA-256 digests of the RENZ files it wrote
# with a list kept from an earlier conversion (lines "<digest>  <file name>", sorted by name, as
# `sha256sum` prints them). Called with cmake -P and these variables:
#   CLI      the cleavora-cli program
#   RELEASE  the release's file name, looked for in the folder that the environment variable
#            CLEAVORA_REBASE_DATA names when it is set, otherwise in DATA; when it is missing, the
#            test prints "skipped" and passes
#   DATA     the folder of releases beside the checkout
#   OUTPUT   a folder to convert into, emptied first
#   DIGESTS  the list of expected digests
#   COMPRESSED  when on, the release is gzip-compressed first and read from standard input

cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/ReleaseInput.cmake")
if(NOT INPUT)
    return()
endif()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
if(COMPRESSED)
    set(compressed "${OUTPUT}.gz")
    file(ARCHIVE_CREATE OUTPUT "${compressed}" PATHS "${INPUT}" FORMAT raw COMPRESSION GZip)
    execute_process(COMMAND "${CLI}" convert - "${OUTPUT}" INPUT_FILE "${compressed}"
                    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
else()
    execute_process(COMMAND "${CLI}" convert "${INPUT}" "${OUTPUT}"
                    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
endif()
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cleavora-cli convert ended with ${code}:\n${err}")
endif()

file(GLOB written RELATIVE "${OUTPUT}" "${OUTPUT}/*/*.renz")
list(SORT written)
set(actual "")
foreach(file IN LISTS written)
    file(SHA256 "${OUTPUT}/${file}" digest)
    get_filename_component(name "${file}" NAME)
    string(APPEND actual "${digest}  ${name}\n")
endforeach()

file(READ "${DIGESTS}" expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "the RENZ files differ from the kept digests\n--- kept:\n${expected}--- written:\n${actual}")
endif()
