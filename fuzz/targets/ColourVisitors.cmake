qzv_add_fuzz_target(ColourVisitors DEPENDS visitors_colour)
# The working CMYK profile and the installed profiles come from the source tree's resources.
if(TARGET ColourVisitors_fuzz_input)
    target_compile_definitions(ColourVisitors_fuzz_input PRIVATE
                               QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
