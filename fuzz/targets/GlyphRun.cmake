qzv_add_fuzz_target(GlyphRun DEPENDS fonts)
