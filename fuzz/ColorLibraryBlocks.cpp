// The input as the library block of a visitor's CMYK colour library (the first byte picks how
// the bytes are read as text): read, written and read again. The first round trip may normalise
// (line breaks become CR LF, numbers keep six decimals); from then on writing and reading again
// must give the same library, and every name must find an entry at or before its own place.
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/services/GOVCMYKColorLibrary.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

bool SameComponent(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameLibrary(const GOVCMYKColorLibrary& a, const GOVCMYKColorLibrary& b) {
    if (!(a.GetName() == b.GetName()) || a.GetColorCount() != b.GetColorCount())
        return false;
    for (int32_t i = 0; i < a.GetColorCount(); ++i) {
        const GOVCMYKColorEntry& x = a.GetColor(i);
        const GOVCMYKColorEntry& y = b.GetColor(i);
        if (!(x.mName == y.mName) || !SameComponent(x.mCyan, y.mCyan) ||
            !SameComponent(x.mMagenta, y.mMagenta) || !SameComponent(x.mYellow, y.mYellow) ||
            !SameComponent(x.mBlack, y.mBlack))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size < 1 || size > (1u << 18))
        return 0;
    const GBuffer bytes(data + 1, static_cast<int32_t>(size - 1));
    try {
        const GOVCMYKColorLibrary first(GString(bytes, TextEncodingOfSelector(data[0]), true));
        GString text;
        first.ToText(text);
        const GOVCMYKColorLibrary second(text);
        Check(second.GetColorCount() == first.GetColorCount());
        GString again;
        second.ToText(again);
        const GOVCMYKColorLibrary third(again);
        Check(SameLibrary(second, third));
        for (int32_t i = 0; i < third.GetColorCount(); ++i) {
            const int32_t found = third.IndexOf(third.GetColor(i).mName);
            Check(found >= 0 && found <= i);
        }
    } catch (const GException& e) {
        // Only a token beyond the text reader's limit may end the reading.
        Check(e.GetErrorId() == GException::kBufferTooLong);
    }
    return 0;
}
