# One GoogleTest executable per source folder, labelled by that folder (ctest -L common).
# Every test runs in its own process with HOME and XDG_* pointed at a fresh temporary folder
# (see tests/support), so no test sees the developer's settings or another test's files; none
# may run longer than a minute.
function(zelmot_add_test_folder folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    set(target tests_${folder})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${folder} TIMEOUT 60 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            ENVIRONMENT_MODIFICATION "ZELMOT_BIN_DIR=set:${ZELMOT_BIN_DIR}")
endfunction()
