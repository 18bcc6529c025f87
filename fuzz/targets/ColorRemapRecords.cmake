qzv_add_fuzz_target(ColorRemapRecords DEPENDS visitors_colour)
# The installed profiles come from the source tree's resources.
if(TARGET ColorRemapRecords_fuzz_input)
    target_compile_definitions(ColorRemapRecords_fuzz_input PRIVATE
                               QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
