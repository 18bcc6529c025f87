qzv_add_fuzz_target(Utf8String DEPENDS ZQTypes)
