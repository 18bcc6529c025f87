qzv_add_fuzz_target(ReadActionIDs DEPENDS ui)
