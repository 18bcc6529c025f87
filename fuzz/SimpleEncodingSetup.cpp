// Sets a simple encoding up from the parts of a PDF font dictionary, as the document model does
// for a simple font: the font name, the kind and the descriptor's flags, the base encoding name,
// the Differences and a ToUnicode CMap, with or without the font program at hand (DejaVu Sans, a
// TrueType font, or the URW Standard Symbols and Nimbus Sans Type 1 fonts with their built-in
// encodings). The encoding, and the glyph encoding the set-up may give it, then meet the text.
// The set-up must leave a base encoding the encoding knows, every difference it was given on its
// code and a glyph lookup mode of 0 to 2. Nothing may crash, hang or leak.
//
// Layout: byte 0 flags (bit 0 TrueType, bit 1 symbol map only, bit 2 symbolic, bit 3
// nonsymbolic, bit 4 embedded, bits 5-6 the program: none, DejaVu Sans, Standard Symbols, Nimbus
// Sans), byte 1 the base encoding (below 8: one of the names PDF knows or none; otherwise a name
// of that many bytes less 8 follows), a length byte and the font name, a count of differences and
// per difference a two-byte code (big-endian, signed), a name length and the name, a two-byte
// length and the ToUnicode CMap program; the remaining bytes are the text.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/formats/GFCMapReader.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFSimpleEncodingSetup.h"
#include "fuzz/EncodingFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kPrograms[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1",
    "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
};
constexpr const char* kBaseNames[] = {
    "",       "WinAnsiEncoding", "MacRomanEncoding", "MacExpertEncoding", "StandardEncoding",
    "Symbol", "BuiltInEncoding", "NoEncoding",
};
constexpr int32_t kMaxText = 1024;
constexpr int32_t kMaxDifferences = 64;

const GFFont& Program(int32_t which) {
    static GFFont fonts[3];
    static bool opened[3] = {};
    if (!opened[which]) {
        opened[which] = true;
        struct stat info;
        if (stat(kPrograms[which], &info) == 0)
            fonts[which] = GFFont(GFParsedStream(GPathName(kPrograms[which])));
    }
    return fonts[which];
}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    int Byte() { return at < size ? data[at++] : 0; }
    GBuffer Take(size_t n) {
        n = n < size - at ? n : size - at;
        const GBuffer bytes(data + at, static_cast<int32_t>(n));
        at += n;
        return bytes;
    }
};

GFCMapUnicode ReadToUnicode(const GBuffer& program) {
    static GFCMapReader reader;
    GFCMapUnicode handle;
    if (program.IsEmpty())
        return handle;
    try {
        GMemoryInStream stream(program);
        const GSharedObject<GFCMapImp> cmap = reader.Read(stream);
        if (!cmap.IsNull() && cmap->GetMapKind() == GFCMapImp::kToUnicode)
            handle.SetImp(cmap.Get());
    } catch (const GException&) {
    }
    return handle;
}

void CheckSetUp(GFEncodingSimple& encoding, const GFDifferences& differences) {
    const GBuffer& base = encoding.GetBaseEncodingName();
    bool known = false;
    for (const char* name : kBaseNames)
        known = known || (*name && base == GBuffer(name));
    Check(known);
    for (int32_t slot = 0; slot < differences.SlotCount(); ++slot) {
        if (!differences.IsUsed(slot))
            continue;
        const int32_t code = differences.KeyAt(slot);
        if (code < 0 || code > 255)
            continue;
        const GBuffer* name = encoding.FindDifference(static_cast<uint8_t>(code));
        Check(name && *name == differences.ValueAt(slot));
    }
    Check(encoding.GetGlyphLookupMode() >= 0 && encoding.GetGlyphLookupMode() <= 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;

    Reader in{data, size};
    const int flags = in.Byte();
    const bool trueType = flags & 1;
    const bool symbolMapOnly = flags & 2;
    const bool symbolic = flags & 4;
    const bool nonsymbolic = flags & 8;
    const bool embedded = flags & 16;
    const int32_t program = (flags >> 5) & 3;
    const int baseChoice = in.Byte();
    const GBuffer baseName = baseChoice < 8 ? GBuffer(kBaseNames[baseChoice])
                                            : in.Take(static_cast<size_t>(baseChoice - 8));
    const GBuffer fontName = in.Take(static_cast<size_t>(in.Byte()));
    GFDifferences differences;
    const int count = in.Byte() % (kMaxDifferences + 1);
    for (int i = 0; i < count; ++i) {
        const int high = in.Byte();
        const int code = int16_t(uint16_t(high << 8 | in.Byte()));
        differences.Set(code, in.Take(static_cast<size_t>(in.Byte())));
    }
    const size_t cmapLength = static_cast<size_t>(in.Byte()) << 8 | static_cast<size_t>(in.Byte());
    const GFCMapUnicode toUnicode = ReadToUnicode(in.Take(cmapLength));
    const GBuffer text = in.Take(kMaxText);

    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    try {
        const GFFont font = program > 0 ? Program(program - 1) : GFFont();
        if (!font.IsEmpty())
            SetupSimpleEncodingForProgram(font, symbolic, nonsymbolic, embedded, baseName,
                                          differences, toUnicode, *encoding);
        else
            SetupSimpleEncoding(fontName, trueType, symbolMapOnly, symbolic, nonsymbolic, embedded,
                                baseName, differences, toUnicode, *encoding);
    } catch (const GException&) {
        return 0;
    }
    CheckSetUp(*encoding, differences);
    encodingfuzz::Exercise(*encoding, text);
    if (GFEncodingSimple* glyphs = encoding->GetGlyphEncoding()) {
        CheckSetUp(*glyphs, GFDifferences());
        encodingfuzz::Exercise(*glyphs, text);
    }
    return 0;
}
