qzv_add_fuzz_target(PKCS7Read DEPENDS pdf)
