qzv_add_fuzz_target(LinearizedSave DEPENDS pdf)
