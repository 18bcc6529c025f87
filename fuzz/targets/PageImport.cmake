qzv_add_fuzz_target(PageImport DEPENDS model)
