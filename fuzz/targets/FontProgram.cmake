qzv_add_fuzz_target(FontProgram DEPENDS fonts)
