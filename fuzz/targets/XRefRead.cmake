qzv_add_fuzz_target(XRefRead DEPENDS pdf)
