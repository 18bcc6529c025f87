qzv_add_fuzz_target(CFFOperands DEPENDS fonts)
