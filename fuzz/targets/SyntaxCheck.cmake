qzv_add_fuzz_target(SyntaxCheck DEPENDS pdf)
