qzv_add_fuzz_target(PressInventories DEPENDS visitors_document)
# The program's default profiles, read only, so that the ink inventory's conversions work.
if(TARGET PressInventories_fuzz_input)
    target_compile_definitions(PressInventories_fuzz_input
                               PRIVATE QZV_ICC_FOLDER="${PROJECT_SOURCE_DIR}/Resources/ICC")
endif()
