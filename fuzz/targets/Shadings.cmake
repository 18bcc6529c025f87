qzv_add_fuzz_target(Shadings DEPENDS model)
