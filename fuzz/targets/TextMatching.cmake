qzv_add_fuzz_target(TextMatching DEPENDS core)
