# A test unit is mostly GoogleTest's expansions, which take long to optimise and then run once:
# the sanitized build compiles them unoptimised. The code under test keeps its level.
function(zelmot_test_compile_options target)
    if(ZELMOT_SANITIZE)
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

# One GoogleTest executable per source folder, labelled by that folder (ctest -L common).
# Every test runs in its own process with HOME and XDG_* pointed at a fresh temporary folder
# (see tests/support), so no test sees the developer's settings or another test's files; none
# may run longer than a minute.
function(zelmot_add_test_folder folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    set(target tests_${folder})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock)
    zelmot_test_compile_options(${target})
    zelmot_precompile_test(${target})
    zelmot_unity_build(${target})
    # Every test starts its program anew, and a position-independent program of this size spends
    # a good part of its start on relocating itself; a fixed address has nothing to relocate.
    target_link_options(${target} PRIVATE -no-pie)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # The longest test takes about 16 s beside a full build on all cores; the limit is for a
    # hang only, far above what a loaded two-core machine takes.
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 240
        PROPERTIES LABELS ${folder} TIMEOUT 240 ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            ENVIRONMENT_MODIFICATION "ZELMOT_BIN_DIR=set:${ZELMOT_BIN_DIR}")
endfunction()

# Programs that a developer runs and no test does (benchmarks, look-at tools): built with
# everything only where ZELMOT_DEVELOPER_PROGRAMS is on, else by name.
#     zelmot_developer_programs(area_search_benchmark tel_search_benchmark)
function(zelmot_developer_programs)
    set_target_properties(${ARGN} PROPERTIES ZELMOT_DEVELOPER_PROGRAM TRUE)
    if(NOT ZELMOT_DEVELOPER_PROGRAMS)
        set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
endfunction()
