qzv_add_fuzz_target(ColourSets DEPENDS visitors_colour)
# The installed profiles come from the source tree's resources.
if(TARGET ColourSets_fuzz_input)
    target_compile_definitions(ColourSets_fuzz_input PRIVATE
                               QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
