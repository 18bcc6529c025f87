qzv_add_fuzz_target(OutputIntentVisitors DEPENDS visitors_conformance)
# The reference profile of the output-intent fix comes from the source tree's resources.
if(TARGET OutputIntentVisitors_fuzz_input)
    target_compile_definitions(OutputIntentVisitors_fuzz_input PRIVATE
                               QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
