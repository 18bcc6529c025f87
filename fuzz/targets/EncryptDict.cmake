qzv_add_fuzz_target(EncryptDict DEPENDS pdf)
