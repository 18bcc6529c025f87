qzv_add_fuzz_target(CFFFontSet DEPENDS fonts)
