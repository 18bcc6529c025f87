qzv_add_fuzz_target(PaneSettings DEPENDS ui OWN_TEST)
if(QZV_BUILD_TESTS)
    set_tests_properties(fuzz_replay.PaneSettings PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/PaneSettings.lsan")
endif()
