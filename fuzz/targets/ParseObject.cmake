qzv_add_fuzz_target(ParseObject DEPENDS pdf)
