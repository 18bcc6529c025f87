qzv_add_fuzz_target(CMapProgram DEPENDS fonts)
