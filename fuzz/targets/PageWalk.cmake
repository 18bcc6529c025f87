qzv_add_fuzz_target(PageWalk DEPENDS model)
