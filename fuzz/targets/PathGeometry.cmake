qzv_add_fuzz_target(PathGeometry DEPENDS model)
