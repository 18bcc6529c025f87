qzv_add_fuzz_target(FileTreeDrop DEPENDS ui)
