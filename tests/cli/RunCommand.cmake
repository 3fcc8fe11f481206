# Runs one command line and checks how it ended. Called with cmake -P and these variables:
#   COMMAND        the command and its arguments, separated by "|"
#   EXIT_CODE      the expected exit code
#   INPUT_FILE, INPUT_TEXT   optional: written before the run ("\n" in the text is a line feed)
#   STDOUT, STDERR optional regular expressions the streams must match; "^$" for empty
#   CREATED        optional: a file the command must have written (removed before the run)
#   JSON_LENGTH    optional: standard output is a JSON array of this length
#   JSON_ACRONYMS  optional, "|"-separated: each names the acronym of an element of that array

cmake_minimum_required(VERSION 3.25)

if(DEFINED INPUT_FILE)
    string(REPLACE "\\n" "\n" text "${INPUT_TEXT}")
    file(WRITE "${INPUT_FILE}" "${text}")
endif()

if(DEFINED CREATED)
    file(REMOVE "${CREATED}")
endif()

string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)

function(fail message)
    message(FATAL_ERROR "${message}\n--- exit code: ${code}\n--- stdout:\n${out}\n--- stderr:\n${err}")
endfunction()

if(NOT code STREQUAL EXIT_CODE)
    fail("expected exit code ${EXIT_CODE}")
endif()
foreach(stream IN ITEMS STDOUT STDERR)
    if(DEFINED ${stream})
        if(stream STREQUAL "STDOUT")
            set(text "${out}")
        else()
            set(text "${err}")
        endif()
        if(NOT text MATCHES "${${stream}}")
            fail("${stream} does not match: ${${stream}}")
        endif()
    endif()
endforeach()

if(DEFINED CREATED AND NOT EXISTS "${CREATED}")
    fail("${CREATED} was not written")
endif()

if(DEFINED JSON_LENGTH)
    string(JSON length ERROR_VARIABLE error LENGTH "${out}")
    if(error)
        fail("stdout is not a JSON array: ${error}")
    endif()
    if(NOT length EQUAL JSON_LENGTH)
        fail("expected ${JSON_LENGTH} elements, found ${length}")
    endif()
    string(REPLACE "|" ";" wanted "${JSON_ACRONYMS}")
    set(acronyms "")
    math(EXPR last "${length} - 1")
    foreach(index RANGE ${last})
        string(JSON acronym GET "${out}" ${index} acronym)
        list(APPEND acronyms "${acronym}")
    endforeach()
    foreach(name IN LISTS wanted)
        if(NOT name IN_LIST acronyms)
            fail("no element with acronym ${name}")
        endif()
    endforeach()
endif()
