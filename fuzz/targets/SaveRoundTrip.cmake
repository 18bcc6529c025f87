qzv_add_fuzz_target(SaveRoundTrip DEPENDS pdf)
