qzv_add_fuzz_target(CMapWalk DEPENDS fonts)
