qzv_add_fuzz_target(ImageElement DEPENDS model)
