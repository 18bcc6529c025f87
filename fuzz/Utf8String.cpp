// Bytes as UTF-8 text into a ZQ_TString, its UTF-8 form back into a string: the two strings hold
// the same units up to the first 0 unit (overlong and over-range forms re-encode differently but
// decode alike), the byte count agrees with the bytes, or the bytes are refused with a clean
// ZQ_EIllegalUTF8Character.
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tstring.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void Utf8StringFail(const char* what) {
    std::fprintf(stderr, "Utf8String: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    const char* bytes = reinterpret_cast<const char*>(data);
    try {
        const ZQ_TString text(bytes, static_cast<ZQ_TInt64>(size));
        const char* utf8 = text.GetUTF8();
        const ZQ_TString again(utf8);
        if (ZQ_UTF8Length(text.GetUnits()) != std::strlen(utf8)) {
            Utf8StringFail("byte count and bytes disagree");
        }
        // Units up to the first 0 unit survive the round trip.
        ZQ_TUInt32 units = 0;
        while (units < text.GetLength() && text.At(static_cast<ZQ_TInt32>(units)) != 0) {
            ++units;
        }
        if (again.GetLength() != units ||
            std::memcmp(again.GetUnits(), text.GetUnits(), units * sizeof(ZQ_TUniChar)) != 0) {
            Utf8StringFail("units changed on the way back");
        }
    } catch (const ZQ_EIllegalUTF8Character&) {
    }
    return 0;
}
