qzv_add_fuzz_target(PathHitTest DEPENDS model)
