# Builds a shared-mime-info database as a system that installed Cleavora has it, from the
# freedesktop.org types and Cleavora's, with shared-mime-info's own update-mime-database, and fails
# on anything it complains about. Called with cmake -P and:
#   SOURCE     Cleavora's mime-info XML file
#   FREEDESKTOP  the freedesktop.org types (shared-mime-info's freedesktop.org.xml)
#   DATABASE   the data folder to build in: the database lands in DATABASE/mime

cmake_minimum_required(VERSION 3.25)

find_program(update_mime_database update-mime-database REQUIRED)
file(REMOVE_RECURSE "${DATABASE}")
file(MAKE_DIRECTORY "${DATABASE}/mime/packages")
file(COPY_FILE "${SOURCE}" "${DATABASE}/mime/packages/cleavora.xml")
file(COPY_FILE "${FREEDESKTOP}" "${DATABASE}/mime/packages/freedesktop.org.xml")
# In the search path, or it warns that applications will not find the database.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${DATABASE}"
                        "${update_mime_database}" "${DATABASE}/mime"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT code EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "update-mime-database ended with ${code}:\n${err}")
endif()
