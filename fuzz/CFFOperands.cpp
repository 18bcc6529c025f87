// Decodes the input as CFF operands from every position, reads it as one DICT, as an INDEX and
// as a DICT INDEX, and writes every decoded number back: an integer must come back unchanged and
// a real as the nearest value our nine-digit reader gives. Nothing may crash, hang or leak.
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFOperands.h"
#include "fonts/formats/GFReportCFF.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void WriteBack(double value) {
    GBuffer out;
    if (!AppendCFFReal(out, value)) {
        Check(!std::isfinite(value));
        return;
    }
    double back = 0;
    Check(ReadCFFReal(out, back));
    if (value == std::trunc(value) && std::fabs(value) <= 2147483647.0) {
        Check(back == value);
        int32_t integer = 0;
        Check(ReadCFFInteger(out, integer) && integer == int32_t(value));
    } else if (std::fabs(value) > 1e-290 && std::fabs(value) < 1e290) {
        Check(std::fabs(back - value) <= 1e-8 * std::fabs(value));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* end = data + size;
    for (const uint8_t* at = data; at < end; ++at) {
        double value = 0;
        const int32_t used = DecodeCFFNumber(at, end, value);
        Check(used == -1 || (used >= 1 && used <= end - at));
        if (used > 0)
            WriteBack(value);
    }
    const GBuffer bytes(data, int32_t(size));
    int32_t first = 0;
    int32_t second = 0;
    ReadCFFInteger(bytes, first);
    ReadCFFIntegerPair(bytes, first, second);
    GTable<int> numbers;
    Check(ReadCFFIntegers(bytes, numbers) <= int32_t(size));

    GFReport report;
    GFReportCFF cff(&report);
    GFCFFDict dict;
    const int64_t dictLength = dict.Read(data, int64_t(size), false, cff);
    Check(dictLength == -1 || dictLength == int64_t(size));
    if (dictLength >= 0) {
        GBuffer out;
        GTable<CFFFixup> fixups;
        dict.Write(1, out, fixups);
        Check(out.Length() == dict.GetSize(1));
    }
    GFCFFIndex index;
    const int64_t indexLength = index.Read(data, int64_t(size), true, cff);
    Check(indexLength <= int64_t(size));
    if (indexLength > 0) {
        GTable<GBuffer> items;
        index.GetItems(items);
        Check(items.GetCount() == index.GetCount());
    }
    GFCFFDictIndex dicts;
    Check(dicts.Read(data, int64_t(size), false, cff) <= int64_t(size));
    return 0;
}
