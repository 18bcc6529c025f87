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
#
# With QZV_UNITY the library compiles in unity batches of QZV_UNITY_BATCH_SIZE files, as the test
# suites do: the names a source file keeps to itself (anonymous namespace, static) must differ from
# those of every other file of its library, whatever files a batch happens to hold (the batches
# shift as files come and go). A file that cannot share a unit says so with
# SKIP_UNITY_BUILD_INCLUSION and a comment. PCH names headers most of the library's files include,
# precompiled once per library; a header that no longer exists there is left out (files move).
function(qzv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;LAYERS;PCH" ${ARGN})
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
    if(QZV_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON
                                                 UNITY_BUILD_BATCH_SIZE ${QZV_UNITY_BATCH_SIZE})
    endif()
    if(QZV_PCH AND ARG_PCH)
        set(headers "")
        foreach(header IN LISTS ARG_PCH)
            if(header MATCHES "^<" OR EXISTS "${PROJECT_SOURCE_DIR}/${header}")
                # Through the include path, not by absolute path: the compiler cache serves one
                # precompiled header to every checkout, and an absolute path would make it read
                # the headers of the checkout that first built it.
                if(NOT header MATCHES "^<")
                    set(header "<${header}>")
                endif()
                list(APPEND headers "${header}")
            endif()
        endforeach()
        if(headers)
            target_precompile_headers(${name} PRIVATE ${headers})
        endif()
    endif()
    # A dependency whose folder has no sources yet is no target and has nothing to link.
    foreach(dep IN LISTS ARG_DEPENDS)
        if(TARGET ${dep})
            target_link_libraries(${name} PUBLIC ${dep})
        endif()
    endforeach()
endfunction()

# The headers most files of a visitor family include, precompiled once per family library.
set(QZV_VISITOR_PCH_HEADERS
    <algorithm> <memory> <string> <vector>
    core/text/GString.h core/text/GBuffer.h core/text/GName.h core/localization/GStringTable.h
    model/GOObjectKindSet.h model/GODocument.h pdf/objects/GADict.h
    visitors/framework/GOTaggedRecord.h visitors/framework/GOVisitorRegistration.h)

# The headers every test suite precompiles: GoogleTest, GoogleMock, the standard library headers
# the tests use most and, for the suites standing on core (all but STANDALONE ones), the
# foundation's strings, buffers, encodings and exceptions.
set(QZV_TEST_PCH_HEADERS
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <limits> <map>
    <memory> <set> <sstream> <string> <utility> <vector>)
set(QZV_TEST_PCH_CORE_HEADERS
    <core/text/GString.h> <core/text/GBuffer.h> <core/encodings/GEncoding.h>
    <core/streams/GException.h>)

# A GoogleTest executable for one library, from tests/<dir>/**.cpp. PCH names further headers the
# suite's files mostly include, to be precompiled with the common ones.
#
# CTest runs the suite in a handful of processes, not one per test: process start-up and the leak
# check at exit under the sanitizers cost more than most tests. SHARDS processes (by default one
# per QZV_TEST_FILES_PER_SHARD files, at most QZV_TEST_MAX_SHARDS) each run a fixed share of the
# tests through GoogleTest's sharding, as "<suite>.shard<i>"; a failure names its test in the
# shard's output. OWN_PROCESS names GoogleTest filter patterns of tests that need a process of
# their own (those that start child copies of the program, or change what the process cannot set
# back): each of those is a CTest test of its own, under its GoogleTest name. CORPUS names the
# test suites (GoogleTest's) that walk the corpus of real files, or single tests as
# "<TestSuite>.<Test>" where the suite's other tests hold no corpus walk: CORPUS_SHARDS processes
# ("<suite>.corpus<i>") each run all of them over their share of the files (QZV_CORPUS_SHARD,
# read by tests/CorpusShard.h), the shares together covering every file.
#
# Every CTest test has a timeout, so that a test that hangs fails with its name: TIMEOUT seconds
# for a test of its own (QZV_TEST_TIMEOUT by default), SHARD_TIMEOUT for a shard
# (QZV_SHARD_TIMEOUT), QZV_CORPUS_SHARD_TIMEOUT for a corpus shard.
#
# EXCLUDE names folders below tests/<dir> whose sources are no tests of the suite (a test server
# built as a library of its own). PRIVATE_NET names GoogleTest test suites that listen on fixed
# ports: each runs as a CTest test of its own ("<suite>.<TestSuite>") in a network namespace of its
# own (tests/run-private-net).
#
# The files compile in unity batches of QZV_TEST_UNITY_BATCH_SIZE (one translation unit each), or
# of UNITY_BATCH_SIZE for a suite whose test order has to stay as it is: the names a test file
# keeps to itself (anonymous namespace, static) must differ from those of the other files of its
# suite, and a macro it defines is #undef'd at its end.
function(qzv_add_test_suite name dir)
    cmake_parse_arguments(ARG "STANDALONE" "TIMEOUT;SHARD_TIMEOUT;SHARDS;CORPUS_SHARDS;UNITY_BATCH_SIZE"
                          "DEPENDS;PCH;OWN_PROCESS;CORPUS;EXCLUDE;PRIVATE_NET" ${ARGN})
    get_property(QZV_TEST_SHARED_PCH GLOBAL PROPERTY QZV_TEST_SHARED_PCH)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    # As for libraries: the tests of a nested target (tests/profiles/items) are its own suite.
    foreach(entry IN LISTS QZV_LIBRARIES)
        string(FIND "${entry}" "${dir}/" prefix)
        if(prefix EQUAL 0)
            list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${entry}/")
        endif()
    endforeach()
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${folder}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main
                                          qzv_test_regex)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${name} PRIVATE
        QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QZV_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus"
        QZV_REFERENCE_CACHE_DIR="${PROJECT_BINARY_DIR}/reference-cache")
    if(QZV_UNITY)
        set(batch ${QZV_TEST_UNITY_BATCH_SIZE})
        if(ARG_UNITY_BATCH_SIZE)
            set(batch ${ARG_UNITY_BATCH_SIZE})
        endif()
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
        # GCC takes the files of a batch for headers and warns of a test class deriving from a
        # fixture in an anonymous namespace, which is fine in a file compiled once.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    # GoogleTest's checks are statements of their own: GCC takes a check under an if without
    # braces for a dangling else, which it cannot be.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-dangling-else)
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
    qzv_register_test_suite(${name})
endfunction()

# Registers the CTest tests of a suite made by qzv_add_test_suite (whose sources and ARG_ values it
# reads).
macro(qzv_register_test_suite name)
    set(own_filter "")
    if(ARG_OWN_PROCESS)
        list(JOIN ARG_OWN_PROCESS ":" own_filter)
    endif()
    set(corpus_patterns "")
    foreach(suite IN LISTS ARG_CORPUS)
        if(suite MATCHES "\\.")
            list(APPEND corpus_patterns "${suite}" "*/${suite}")
        else()
            list(APPEND corpus_patterns "${suite}.*" "*/${suite}.*")
        endif()
    endforeach()
    list(JOIN corpus_patterns ":" corpus_filter)
    set(timeout ${QZV_TEST_TIMEOUT})
    if(ARG_TIMEOUT)
        set(timeout ${ARG_TIMEOUT})
    endif()
    set(shard_timeout ${QZV_SHARD_TIMEOUT})
    if(ARG_SHARD_TIMEOUT)
        set(shard_timeout ${ARG_SHARD_TIMEOUT})
    endif()
    set(results "${PROJECT_BINARY_DIR}/test-results")
    # The tests that need their own process: one CTest test each, found when the tests run.
    if(own_filter)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
            TEST_FILTER "${own_filter}"
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout})
    endif()
    # The tests on fixed ports: a network namespace each.
    set(private_patterns "")
    foreach(suite IN LISTS ARG_PRIVATE_NET)
        add_test(NAME ${name}.${suite}
                 COMMAND "${PROJECT_SOURCE_DIR}/tests/run-private-net" $<TARGET_FILE:${name}>
                         "--gtest_filter=${suite}.*")
        set_tests_properties(${name}.${suite} PROPERTIES TIMEOUT ${timeout}
            ENVIRONMENT "GTEST_BRIEF=1;GTEST_OUTPUT=xml:${results}/${name}.${suite}.xml")
        list(APPEND private_patterns "${suite}.*")
    endforeach()
    # The shards of the other tests.
    set(excluded "")
    foreach(pattern IN ITEMS ${own_filter} ${corpus_filter} ${private_patterns})
        if(pattern)
            list(APPEND excluded "${pattern}")
        endif()
    endforeach()
    if(ARG_OWN_PROCESS STREQUAL "*")
        set(shards 0)
    elseif(ARG_SHARDS)
        set(shards ${ARG_SHARDS})
    else()
        list(LENGTH sources files)
        math(EXPR shards "(${files} + ${QZV_TEST_FILES_PER_SHARD} - 1) / ${QZV_TEST_FILES_PER_SHARD}")
        if(shards GREATER QZV_TEST_MAX_SHARDS)
            set(shards ${QZV_TEST_MAX_SHARDS})
        endif()
    endif()
    if(excluded)
        list(JOIN excluded ":" filter)
        set(filter "-${filter}")
    else()
        set(filter "*")
    endif()
    if(shards GREATER 0)
        math(EXPR last "${shards} - 1")
        foreach(shard RANGE ${last})
            set(test "${name}.shard${shard}")
            add_test(NAME ${test} COMMAND ${name} "--gtest_filter=${filter}")
            set_tests_properties(${test} PROPERTIES TIMEOUT ${shard_timeout}
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};GTEST_BRIEF=1;GTEST_OUTPUT=xml:${results}/${test}.xml")
        endforeach()
    endif()
    # The corpus shards: every corpus test over a share of the files. A fixture clears the sums the
    # shards leave for the test that checks the whole corpus's counts (tests/CorpusShard.h).
    if(corpus_filter)
        set(corpus_shards ${QZV_CORPUS_SHARDS})
        if(ARG_CORPUS_SHARDS)
            set(corpus_shards ${ARG_CORPUS_SHARDS})
        endif()
        set(sums "${PROJECT_BINARY_DIR}/corpus-sums/${name}")
        add_test(NAME ${name}.corpus_start COMMAND ${CMAKE_COMMAND} -E rm -rf "${sums}")
        set_tests_properties(${name}.corpus_start PROPERTIES TIMEOUT 60
                             FIXTURES_SETUP ${name}_corpus)
        math(EXPR last "${corpus_shards} - 1")
        foreach(shard RANGE ${last})
            set(test "${name}.corpus${shard}")
            add_test(NAME ${test} COMMAND ${name} "--gtest_filter=${corpus_filter}")
            set_tests_properties(${test} PROPERTIES TIMEOUT ${QZV_CORPUS_SHARD_TIMEOUT}
                FIXTURES_REQUIRED ${name}_corpus
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QZV_CORPUS_SHARD=${shard}/${corpus_shards};QZV_CORPUS_SUMS=${sums};GTEST_BRIEF=1;GTEST_OUTPUT=xml:${results}/${test}.xml")
        endforeach()
    endif()
endmacro()

# Every CTest test has a timeout, so that one that hangs fails with its name in minutes: the tests
# of the calling folder that set none get QZV_TEST_TIMEOUT (the suites' shards set their own).
# Called at the end of each folder's CMakeLists.txt that adds tests.
function(qzv_default_timeouts)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} TIMEOUT timeout)
        if(NOT timeout)
            set_tests_properties(${test} PROPERTIES TIMEOUT ${QZV_TEST_TIMEOUT})
        endif()
    endforeach()
endfunction()
