qzv_add_fuzz_target(ShadingFunctionRamp DEPENDS graphics_objectcolour)
# De-indexing refines in Lab through the XYZ profile of the source tree's resources.
if(TARGET ShadingFunctionRamp_fuzz_input)
    target_compile_definitions(ShadingFunctionRamp_fuzz_input PRIVATE
                               QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
