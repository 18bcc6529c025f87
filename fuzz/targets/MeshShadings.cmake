qzv_add_fuzz_target(MeshShadings DEPENDS model)
