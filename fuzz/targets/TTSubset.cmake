qzv_add_fuzz_target(TTSubset DEPENDS fonts)
