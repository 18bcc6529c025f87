qzv_add_fuzz_target(NativeObjects DEPENDS pdf)
