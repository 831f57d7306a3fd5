# A module is a folder with a short CMakeLists.txt:
#
#     zq_add_module(DEPENDS foundation math LIBRARIES Lib::zlib TEST_DEPENDS harness_arena THREADED)
#
# The target is named after the folder: src/client/ui is client_ui, harness/sim is harness_sim, tests/support/host is
# support_host. Every .cpp below the folder is compiled, except a main.cpp, which PROGRAM turns into an executable.
# The mirror folder under tests/ becomes <target>_tests. THREADED tests also run under the thread sanitizer.
include(GoogleTest)

add_custom_target(threaded_tests)

function(zq_add_folders)
    list(TRANSFORM ARGN APPEND /CMakeLists.txt OUTPUT_VARIABLE patterns)
    file(GLOB lists CONFIGURE_DEPENDS ${patterns})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(zq_add_precompiled_headers name)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/Empty.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(common_headers <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <span> <string> <unordered_map> <unordered_set> <variant> <vector> <fmt/format.h>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
zq_add_precompiled_headers(common_headers ${common_headers})
if(NOT ZQ_CORE_ONLY)
    zq_add_precompiled_headers(test_headers ${common_headers} <gtest/gtest.h> <gmock/gmock.h>)
    target_link_libraries(test_headers PRIVATE GTest::gmock)
endif()

function(zq_use_headers target headers)
    target_precompile_headers(${target} REUSE_FROM ${headers})
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
endfunction()

# zq_add_tests(<target> <folder> DEPENDS ... [THREADED]): one executable; CTest runs each test in its own process.
# SERIAL names a gtest filter of tests that run alone, with nothing else beside them: those whose pass depends on the
# machine keeping pace, such as several processes playing one online match.
function(zq_add_tests target folder)
    cmake_parse_arguments(arg "THREADED" "SERIAL" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    zq_use_headers(${target} test_headers)
    target_link_libraries(${target} PRIVATE ${arg_DEPENDS} support_main)
    if(arg_THREADED)
        add_dependencies(threaded_tests ${target})
        set(properties PROPERTIES LABELS threaded)
    endif()
    if(arg_SERIAL)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${arg_SERIAL}"
                             ${properties})
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${arg_SERIAL}"
                             PROPERTIES RUN_SERIAL TRUE)
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
    endif()
endfunction()

function(zq_add_module)
    cmake_parse_arguments(arg "THREADED" "PROGRAM" "DEPENDS;LIBRARIES;TEST_DEPENDS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^(src|tests)/" "" path ${folder})
    string(REPLACE "/" "_" name ${path})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    if(NOT sources)
        set(sources ${PROJECT_SOURCE_DIR}/cmake/Empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_LIBRARIES})

    if(folder MATCHES "^tests/")
        zq_use_headers(${name} test_headers)
        target_link_libraries(${name} PUBLIC GTest::gmock)
        return()
    endif()
    zq_use_headers(${name} common_headers)

    if(arg_PROGRAM)
        add_executable(${arg_PROGRAM} main.cpp)
        zq_use_headers(${arg_PROGRAM} common_headers)
        target_link_libraries(${arg_PROGRAM} PRIVATE ${name})
    endif()
    if(ZQ_CORE_ONLY)
        return()
    endif()
    if(arg_THREADED)
        set(threaded THREADED)
    endif()
    zq_add_tests(${name}_tests ${PROJECT_SOURCE_DIR}/tests/${path} DEPENDS ${name} ${arg_TEST_DEPENDS} ${threaded})
endfunction()
