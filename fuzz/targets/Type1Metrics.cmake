qzv_add_fuzz_target(Type1Metrics DEPENDS fonts)
