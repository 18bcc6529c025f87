qzv_add_fuzz_target(DeviceLinkRecords DEPENDS visitors_ink)
# The profiles come from the source tree's resources.
if(TARGET DeviceLinkRecords_fuzz_input)
    target_compile_definitions(DeviceLinkRecords_fuzz_input PRIVATE
                               QZV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
