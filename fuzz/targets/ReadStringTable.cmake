qzv_add_fuzz_target(ReadStringTable DEPENDS ui)
