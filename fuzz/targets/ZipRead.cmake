find_package(ZLIB REQUIRED)
qzv_add_fuzz_target(ZipRead DEPENDS ZQTypes ZLIB::ZLIB)
