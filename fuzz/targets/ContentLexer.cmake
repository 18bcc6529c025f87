qzv_add_fuzz_target(ContentLexer DEPENDS model)
