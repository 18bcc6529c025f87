// Bytes from outside inflated through the zip stream with a 16 MiB limit: what comes out is
// what zlib's own inflate loop makes of the same bytes (a prefix of it where the stream stops
// at the limit or at a failure), and packed values are unpacked from it. Hostile input ends
// with a ZQ_EException, never a crash, a hang or unbounded memory.
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tarray.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_ttime.h"
#include "ZQTypes/zq_tunknown.h"
#include "ZQTypes/zq_tzipstream.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr ZQ_TUInt64 kZipReadLimit = 16 << 20;

[[noreturn]] void ZipReadFail(const char* what) {
    std::fprintf(stderr, "ZipRead: %s\n", what);
    std::abort();
}

bool ZipReadInitialize() {
    ZQ_TClassInfo* records[] = {
        ZQ_TAny::StaticClassInfo(),     ZQ_TString::StaticClassInfo(),
        ZQ_TList::StaticClassInfo(),    ZQ_TDict::StaticClassInfo(),
        ZQ_TArray::StaticClassInfo(),   ZQ_TDataBlock::StaticClassInfo(),
        ZQ_TUnknown::StaticClassInfo(), ZQ_TStackEntry::StaticClassInfo(),
        ZQ_TTime::StaticClassInfo(),    ZQ_TInterval::StaticClassInfo(),
    };
    for (ZQ_TClassInfo* record : records) {
        if (!record->Initialize()) {
            return false;
        }
    }
    return true;
}

// zlib's own loop over the same bytes, up to one byte past the limit; true when the
// compressed stream ended within it.
bool ZipReadReference(uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    z_stream inflater{};
    inflateInit2(&inflater, 47);
    inflater.next_in = data;
    inflater.avail_in = static_cast<uInt>(size);
    uint8_t buffer[4096];
    int result = Z_OK;
    while (result == Z_OK && out.size() <= kZipReadLimit) {
        inflater.next_out = buffer;
        inflater.avail_out = sizeof(buffer);
        result = inflate(&inflater, Z_NO_FLUSH);
        // What a failing call made counts too: the zip stream, refilling in smaller pieces,
        // may have delivered it before it met the failure.
        const size_t produced = sizeof(buffer) - inflater.avail_out;
        out.insert(out.end(), buffer, buffer + produced);
        if (result == Z_OK && produced == 0 && inflater.avail_in == 0) {
            break;
        }
    }
    inflateEnd(&inflater);
    return result == Z_STREAM_END && out.size() <= kZipReadLimit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialized = ZipReadInitialize();
    if (!initialized) {
        ZipReadFail("the classes did not initialise");
    }
    if (size > 1 << 16) {
        return 0;
    }
    auto* bytes = const_cast<uint8_t*>(data);
    const auto count = static_cast<ZQ_TUInt32>(size);
    std::vector<uint8_t> inflated;
    {
        ZQ_TMemoryStream memory(bytes, count, count, nullptr);
        ZQ_TZipStream zip(&memory, 512, 512);
        zip.SetInflateLimit(kZipReadLimit);
        uint8_t buffer[8192];
        try {
            for (;;) {
                const ZQ_TUInt32 got = zip.Read(buffer, 1, sizeof(buffer));
                inflated.insert(inflated.end(), buffer, buffer + got);
                if (inflated.size() > kZipReadLimit) {
                    ZipReadFail("more than the limit came out");
                }
            }
        } catch (const ZQ_EException&) {
        }
    }
    std::vector<uint8_t> reference;
    const bool ended = ZipReadReference(bytes, size, reference);
    if (inflated.size() > reference.size() ||
        (!inflated.empty() &&
         std::memcmp(inflated.data(), reference.data(), inflated.size()) != 0)) {
        ZipReadFail("the zip stream gave other bytes than zlib");
    }
    if (ended && inflated.size() != reference.size()) {
        ZipReadFail("the zip stream stopped before the end of a complete stream");
    }
    // Packed values from what comes out, as a reader of a compressed reply takes them.
    ZQ_TMemoryStream memory(bytes, count, count, nullptr);
    ZQ_TZipStream zip(&memory, 512, 512);
    zip.SetInflateLimit(kZipReadLimit);
    ZQ_TDataStream stream(&zip);
    try {
        for (int i = 0; i < 64; ++i) {
            std::unique_ptr<ZQ_IPackable> value(stream.UnpackNewObject(true));
        }
    } catch (const ZQ_EException&) {
    }
    return 0;
}
