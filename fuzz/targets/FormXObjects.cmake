qzv_add_fuzz_target(FormXObjects DEPENDS model)
