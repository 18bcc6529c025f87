// The input as the stored table text of the alternate colour-space remap (the first byte picks
// how the bytes are read as text): the user libraries read, written and read again. The first
// round trip may normalise (line breaks become CR LF, numbers keep six decimals); from then on
// writing and reading again must give the same table text and the same libraries, and the
// remap's look-up must find the name of each colour.
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/editing/GOVChangeRemapAltCS.h"
#include "visitors/services/GOVCMYKColorEntry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size < 1 || size > (1u << 18))
        return 0;
    const GBuffer bytes(data + 1, static_cast<int32_t>(size - 1));
    try {
        GOVChangeRemapAltCS first;
        first.ReadTable(GString(bytes, TextEncodingOfSelector(data[0]), true));
        GString text;
        first.WriteTable(text);
        GOVChangeRemapAltCS second;
        second.ReadTable(text);
        Check(second.GetLibraries().GetCount() == first.GetLibraries().GetCount());
        GString again;
        second.WriteTable(again);
        GOVChangeRemapAltCS third;
        third.ReadTable(again);
        GString last;
        third.WriteTable(last);
        Check(last == again);
        const GTable<GOVCMYKColorLibrary>& libraries = third.GetLibraries();
        for (int32_t l = 0; l < libraries.GetCount(); ++l) {
            for (int32_t i = 0; i < libraries[l].GetColorCount(); ++i) {
                const GOVCMYKColorEntry& colour = libraries[l].GetColor(i);
                GOVCMYKColorEntry found;
                Check(third.FindColor(colour.mName, found));
            }
        }
    } catch (const GException& e) {
        // Only a token beyond the text reader's limit may end the reading.
        Check(e.GetErrorId() == GException::kBufferTooLong);
    }
    return 0;
}
