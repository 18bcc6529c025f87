qzv_add_fuzz_target(Type1ToCFF DEPENDS fonts)
