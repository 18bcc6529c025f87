qzv_add_fuzz_target(JsonToAny DEPENDS QJServer)
