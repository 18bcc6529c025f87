qzv_add_fuzz_target(Type1RunInt DEPENDS fonts)
