# Lists a release as JSON with cleavora-cli and compares the SHA-256 digest of the output with one
# kept from an earlier listing. Called with cmake -P and these variables:
#   CLI      the cleavora-cli program
#   RELEASE  the release's file name, looked for in the folder that the environment variable
#            CLEAVORA_REBASE_DATA names when it is set, otherwise in DATA; when it is missing, the
#            test prints "skipped" and passes
#   DATA     the folder of releases beside the checkout
#   DIGEST   the expected digest

cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/ReleaseInput.cmake")
if(NOT INPUT)
    return()
endif()

execute_process(COMMAND "${CLI}" list --json "${INPUT}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cleavora-cli list --json ended with ${code}:\n${err}")
endif()
string(SHA256 digest "${out}")
if(NOT digest STREQUAL DIGEST)
    message(FATAL_ERROR "the JSON listing differs from the kept one: digest ${digest}")
endif()
