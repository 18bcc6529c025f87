qzv_add_fuzz_target(UrlText DEPENDS ZQTypes)
