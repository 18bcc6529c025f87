qzv_add_fuzz_target(XMPPacket DEPENDS model)
