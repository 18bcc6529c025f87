qzv_add_fuzz_target(Annotations DEPENDS model)
