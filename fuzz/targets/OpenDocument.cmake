qzv_add_fuzz_target(OpenDocument DEPENDS pdf)
