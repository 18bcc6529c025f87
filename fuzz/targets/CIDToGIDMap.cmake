qzv_add_fuzz_target(CIDToGIDMap DEPENDS fonts)
