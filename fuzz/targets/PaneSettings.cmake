qzv_add_fuzz_target(PaneSettings DEPENDS ui)
