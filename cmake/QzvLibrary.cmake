# One static library per entry of QZV_LIBRARIES (root CMakeLists.txt), built from the .cpp files
# of its folder. Sources are picked up by glob so that a new class is one new file pair;
# CONFIGURE_DEPENDS re-globs when files are added. A folder nested in this one that is a target
# of its own (profiles/items in profiles) is left to that target.
#
# DEPENDS names library targets listed before this one; anything else stops the configuration,
# so a link can never point up the graph. LAYERS gives the order of the target's sub-folders,
# lowest first: a folder includes only the folders before it (scripts/check-layers checks it),
# files directly in the target's folder sit above all of them, and every sub-folder holding code
# must be listed. Without LAYERS the sub-folders form one layer.
function(qzv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;LAYERS" ${ARGN})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" expected "${folder}")
    list(FIND QZV_LIBRARIES "${folder}" index)
    if(index EQUAL -1 OR NOT name STREQUAL expected)
        message(FATAL_ERROR "Library '${name}' in ${folder}/: every library is an entry of "
                            "QZV_LIBRARIES named after its folder ('${expected}').")
    endif()
    set(targets "")
    foreach(entry IN LISTS QZV_LIBRARIES)
        string(REPLACE "/" "_" target "${entry}")
        list(APPEND targets "${target}")
    endforeach()
    foreach(dep IN LISTS ARG_DEPENDS)
        list(FIND targets "${dep}" depIndex)
        if(depIndex EQUAL -1)
            message(FATAL_ERROR "Library '${name}' DEPENDS on '${dep}', which is not an entry of "
                                "QZV_LIBRARIES; link outside libraries with target_link_libraries.")
        endif()
        if(NOT depIndex LESS index)
            message(FATAL_ERROR "Library '${name}' DEPENDS on '${dep}', which comes at or after it "
                                "in QZV_LIBRARIES: a library builds only on the ones before it.")
        endif()
    endforeach()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB_RECURSE code CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    foreach(entry IN LISTS QZV_LIBRARIES)
        string(FIND "${entry}" "${folder}/" prefix)
        if(prefix EQUAL 0)
            list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${entry}/")
            list(FILTER code EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${entry}/")
        endif()
    endforeach()
    if(ARG_LAYERS)
        foreach(file IN LISTS code)
            file(RELATIVE_PATH inner "${CMAKE_CURRENT_SOURCE_DIR}" "${file}")
            string(FIND "${inner}" "/" slash)
            if(NOT slash EQUAL -1)
                string(SUBSTRING "${inner}" 0 ${slash} sub)
                if(NOT sub IN_LIST ARG_LAYERS)
                    message(FATAL_ERROR "${folder}/${sub}/ holds code but is not in the LAYERS "
                                        "of '${name}'.")
                endif()
            endif()
        endforeach()
    endif()
    # A layer that has no sources yet builds nothing.
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    # A dependency whose folder has no sources yet is no target and has nothing to link.
    foreach(dep IN LISTS ARG_DEPENDS)
        if(TARGET ${dep})
            target_link_libraries(${name} PUBLIC ${dep})
        endif()
    endforeach()
endfunction()

# The headers every test suite precompiles: GoogleTest, GoogleMock, the standard library headers
# the tests use most and, for the suites standing on core (all but STANDALONE ones), the
# foundation's strings, buffers, encodings and exceptions.
set(QZV_TEST_PCH_HEADERS
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <limits> <map>
    <memory> <set> <sstream> <string> <utility> <vector>)
set(QZV_TEST_PCH_CORE_HEADERS
    "${PROJECT_SOURCE_DIR}/core/text/GString.h" "${PROJECT_SOURCE_DIR}/core/text/GBuffer.h"
    "${PROJECT_SOURCE_DIR}/core/encodings/GEncoding.h"
    "${PROJECT_SOURCE_DIR}/core/streams/GException.h")

# A GoogleTest executable for one library, from tests/<dir>/**.cpp. TIMEOUT (seconds) ends a test
# that hangs, such as one stuck in a modal dialog. PCH names further headers the suite's files
# mostly include, to be precompiled with the common ones.
#
# The files compile in unity batches of QZV_UNITY_BATCH_SIZE (one translation unit each): the
# names a test file keeps to itself (anonymous namespace, static) must differ from those of the
# other files of its suite, and a macro it defines is #undef'd at its end.
function(qzv_add_test_suite name dir)
    cmake_parse_arguments(ARG "STANDALONE" "TIMEOUT" "DEPENDS;PCH" ${ARGN})
    get_property(QZV_TEST_SHARED_PCH GLOBAL PROPERTY QZV_TEST_SHARED_PCH)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    # As for libraries: the tests of a nested target (tests/profiles/items) are its own suite.
    foreach(entry IN LISTS QZV_LIBRARIES)
        string(FIND "${entry}" "${dir}/" prefix)
        if(prefix EQUAL 0)
            list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${entry}/")
        endif()
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${name} PRIVATE
        QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QZV_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
    if(QZV_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON
                                                 UNITY_BUILD_BATCH_SIZE ${QZV_UNITY_BATCH_SIZE})
        # GCC takes the files of a batch for headers and warns of a test class deriving from a
        # fixture in an anonymous namespace, which is fine in a file compiled once.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    # The tests are glue around the libraries they drive: without optimisation they compile in
    # less than half the time, while the libraries (and what the tests measure) stay at -O1.
    if(QZV_SANITIZE)
        target_compile_options(${name} PRIVATE -O0)
    endif()
    # The suites standing on core with no headers of their own share the first one's PCH (same
    # flags); the others build their own.
    if(QZV_PCH)
        if(ARG_STANDALONE OR ARG_PCH OR NOT QZV_TEST_SHARED_PCH)
            set(headers ${QZV_TEST_PCH_HEADERS})
            if(NOT ARG_STANDALONE)
                list(APPEND headers ${QZV_TEST_PCH_CORE_HEADERS})
            endif()
            target_precompile_headers(${name} PRIVATE ${headers} ${ARG_PCH})
            if(NOT ARG_STANDALONE AND NOT ARG_PCH)
                set_property(GLOBAL PROPERTY QZV_TEST_SHARED_PCH ${name})
            endif()
        else()
            target_precompile_headers(${name} REUSE_FROM ${QZV_TEST_SHARED_PCH})
        endif()
    endif()
    # Listing the tests of a sanitizer build can take a while on a loaded machine.
    set(timeout "")
    if(ARG_TIMEOUT)
        set(timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${timeout})
endfunction()
