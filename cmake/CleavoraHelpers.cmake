# Shared compiler settings and the helpers that add tests.

function(cleavora_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CLEAVORA_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# cleavora_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [GUI])
# Adds a GoogleTest executable (or a QtTest one with GUI) and registers it with CTest. Every test
# runs with its runtime and config folders inside the build tree, so nothing leaks into $HOME.
function(cleavora_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    cleavora_set_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    target_compile_definitions(${name} PRIVATE
        CLEAVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        CLEAVORA_SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/../shared/data")
    set(runtime_dir "${CMAKE_CURRENT_BINARY_DIR}/runtime")
    file(MAKE_DIRECTORY "${runtime_dir}")
    file(CHMOD "${runtime_dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(env "XDG_RUNTIME_DIR=${runtime_dir}" "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config")
    if(ARG_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ENVIRONMENT "${env}")
    endif()
endfunction()

# cleavora_install_compressed(<file.in> <destination>)
# Installs a text file with the project's version filled in, compressed as Debian keeps manual
# pages and changelogs, under the file's name without ".in".
function(cleavora_install_compressed source destination)
    get_filename_component(name "${source}" NAME_WLE)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/compressed")
    configure_file("${source}" "${folder}/${name}" @ONLY)
    add_custom_command(OUTPUT "${folder}/${name}.gz"
        COMMAND gzip -9nkf "${name}"
        DEPENDS "${folder}/${name}"
        WORKING_DIRECTORY "${folder}"
        VERBATIM)
    add_custom_target("compressed_${name}" ALL DEPENDS "${folder}/${name}.gz")
    install(FILES "${folder}/${name}.gz" DESTINATION "${destination}")
endfunction()

# cleavora_install_manual_page(<page.N.in>)
function(cleavora_install_manual_page source)
    string(REGEX REPLACE ".*\\.([0-9])\\.in$" "\\1" section "${source}")
    cleavora_install_compressed("${source}" "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()
