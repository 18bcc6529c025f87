qzv_add_fuzz_target(TTSubsetCmap DEPENDS fonts)
