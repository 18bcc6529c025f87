qzv_add_fuzz_target(CFFSubset DEPENDS fonts)
