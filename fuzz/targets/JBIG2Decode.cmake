qzv_add_fuzz_target(JBIG2Decode DEPENDS pdf)
