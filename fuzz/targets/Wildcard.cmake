qzv_add_fuzz_target(Wildcard DEPENDS ZQTypes)
