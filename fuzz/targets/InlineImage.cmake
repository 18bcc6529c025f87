qzv_add_fuzz_target(InlineImage DEPENDS model)
