qzv_add_fuzz_target(TextRuns DEPENDS model)
