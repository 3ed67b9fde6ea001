# Shared helpers for Ovalith's targets: warnings per target, optional
# subdirectories (so each layer owns its own CMakeLists.txt), and the test,
# benchmark and fuzz registration used across the tree.

function(ovalith_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# Adds every immediate subdirectory of the current source dir that has a CMakeLists.txt,
# except those named after EXCEPT.
function(ovalith_add_all_subdirectories)
    cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
    file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _children)
    foreach(_child IN LISTS _children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt
           AND NOT _child IN_LIST ARG_EXCEPT)
            add_subdirectory(${_child})
        endif()
    endforeach()
endfunction()

function(ovalith_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(OVALITH_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                                 -Wnon-virtual-dtor -Wold-style-cast
                                                 -Wcast-align -Woverloaded-virtual
                                                 -Wimplicit-fallthrough)
        if(OVALITH_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()

# ovalith_gtest(NAME name SOURCES ... LIBS ... [ENV var=value ...] [LABELS ...])
# One GoogleTest program registered with ctest test by test.
function(ovalith_gtest)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    ovalith_warnings(${T_NAME})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    include(GoogleTest)
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${T_ENV}" LABELS "${T_LABELS}")
endfunction()

# ovalith_benchmark(NAME name SOURCES ... LIBS ... [SMOKE_ARGS ...])
# A Google Benchmark program. ctest runs it once as a smoke test with a tiny
# minimum time so it keeps building and running; real figures come from
# scripts/bench.sh.
function(ovalith_benchmark)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS;SMOKE_ARGS" ${ARGN})
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} ovalith_bench_run benchmark::benchmark)
    ovalith_warnings(${B_NAME})
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    if(OVALITH_BUILD_TESTS)
        add_test(NAME bench.${B_NAME}
                 COMMAND ${B_NAME} --benchmark_min_time=0.001 ${B_SMOKE_ARGS})
        set_tests_properties(bench.${B_NAME} PROPERTIES LABELS bench TIMEOUT 600)
    endif()
endfunction()

# ovalith_fuzz_target(NAME name SOURCES ... LIBS ... CORPUS dir)
# With OVALITH_FUZZ (clang) this is a libFuzzer program, and ctest fuzzes it
# for OVALITH_FUZZ_SECONDS starting from the seed corpus. Otherwise it links a
# small driver that replays the seed corpus, so every build keeps the target
# compiling and the seeds passing (under the sanitizers too).
set(OVALITH_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under ctest")
function(ovalith_fuzz_target)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    ovalith_warnings(${F_NAME})
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(OVALITH_FUZZ)
        target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
        set(_work ${CMAKE_BINARY_DIR}/fuzz/${F_NAME}.corpus)
        add_test(NAME fuzz.${F_NAME}
                 COMMAND ${CMAKE_COMMAND} -E env
                         sh -c "mkdir -p '${_work}' && exec \"$0\" -max_total_time=${OVALITH_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 '${_work}' '${F_CORPUS}'"
                         $<TARGET_FILE:${F_NAME}>)
        set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 900)
    else()
        target_sources(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
        if(OVALITH_BUILD_TESTS)
            add_test(NAME fuzz.replay.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS})
            set_tests_properties(fuzz.replay.${F_NAME} PROPERTIES LABELS fuzz)
        endif()
    endif()
endfunction()
