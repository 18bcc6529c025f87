qzv_add_fuzz_target(ModelPages DEPENDS model)
