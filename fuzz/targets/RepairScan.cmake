qzv_add_fuzz_target(RepairScan DEPENDS pdf)
