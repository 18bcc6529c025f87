qzv_add_fuzz_target(RenderPage DEPENDS graphics_render)
# The program's default profiles, read only, so that conversions between process spaces work.
if(TARGET RenderPage_fuzz_input)
    target_compile_definitions(RenderPage_fuzz_input
                               PRIVATE QZV_ICC_FOLDER="${PROJECT_SOURCE_DIR}/Resources/ICC")
endif()
