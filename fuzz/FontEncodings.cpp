// Reads the input as a CMap program and as the text of a PDF string, and runs the text through
// the font encodings: a simple WinAnsi encoding, a composite encoding over the input's CMap (or
// Identity-H, with the input's CMap as ToUnicode CMap when it maps to Unicode) and a Unicode
// encoding, each over DejaVu Sans when the machine has it. Every encoding cuts the text into
// codes, converts it to Unicode, asks each code for its Unicode, glyph name, glyph and space
// status, and converts the text from every other encoding. Nothing may crash, hang or leak.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFCMapReader.h"
#include "fonts/formats/GFEncodingUnicode.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "fonts/management/GFParsedStream.h"
#include "fuzz/EncodingFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIdentity = "/usr/share/poppler/cMap/Identity-H";
// Text looked at per input: enough for every path, few enough to stay fast.
constexpr int32_t kMaxText = 2048;

const GFFont& Font() {
    static const GFFont font = [] {
        struct stat info;
        return stat(kFont, &info) == 0 ? GFFont(GFParsedStream(GPathName(kFont))) : GFFont();
    }();
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;
    static GFCMapReader reader;
    static const GFCMapCID identity = [] {
        struct stat info;
        return stat(kIdentity, &info) == 0 ? GFCMapCID(GFParsedStream(GPathName(kIdentity)))
                                           : GFCMapCID();
    }();

    const GBuffer bytes(data, static_cast<int32_t>(size));
    const GBuffer text(data, static_cast<int32_t>(size < size_t(kMaxText) ? size : kMaxText));
    GSharedObject<GFCMapImp> cmap;
    try {
        GMemoryInStream stream(bytes);
        cmap = reader.Read(stream);
    } catch (const GException&) {
        cmap = nullptr;
    }

    GSharedObject<GFEncodingSimple> simple(new GFEncodingSimple);
    GSharedObject<GFEncodingComposite> composite(new GFEncodingComposite);
    GSharedObject<GFEncodingUnicode> unicode(new GFEncodingUnicode(size % 2 ? 1 : 0));
    const bool japanese = size % 3 == 0;
    composite->SetSystemInfo(GBuffer("Adobe"), GBuffer(japanese ? "Japan1" : "Identity"), 0);
    if (!identity.IsEmpty())
        composite->SetCMap(identity);
    if (!cmap.IsNull() && cmap->GetMapKind() == GFCMapImp::kToCID) {
        GFCMapCID handle;
        handle.SetImp(cmap.Get());
        composite->SetCMap(handle);
        unicode->SetCIDCMap(handle);
    } else if (!cmap.IsNull() && cmap->GetMapKind() == GFCMapImp::kToUnicode) {
        GFCMapUnicode handle;
        handle.SetImp(cmap.Get());
        simple->SetToUnicodeCMap(handle);
        composite->SetToUnicodeCMap(handle);
        unicode->SetToUnicodeCMap(handle);
    }
    if (!Font().IsEmpty() && size % 5 != 0) {
        simple->SetFont(Font());
        composite->SetFont(Font());
        unicode->SetFont(Font());
    }
    if (size > 0 && data[0] == 'B')
        simple->SetBaseEncodingName(GBuffer("BuiltInEncoding"));
    if (size > 1 && data[1] < 0x20)
        simple->SetDifference(data[1], GBuffer(".notdef"));

    GFEncoding* encodings[] = {simple.Get(), composite.Get(), unicode.Get()};
    for (GFEncoding* encoding : encodings) {
        encodingfuzz::Exercise(*encoding, text);
        encoding->SetStrictToUnicode(false);
        GBuffer out;
        for (GFEncoding* source : encodings) {
            const GEncodingResult result = encoding->ConvertFrom(text, source, out);
            Check(result == kEncodingOk || result == kEncodingUnmapped ||
                  result == kEncodingFailed);
        }
    }
    return 0;
}
