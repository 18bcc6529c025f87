#pragma once

// What the encoding normalizer tests share: an owner that records its callbacks and can reject
// or throw, the fixture fonts opened through the loader, source encodings built as a PDF font
// resource would hold them, and the readings of fontTools and python's codecs that results are
// compared with.

#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingNormalizerPDF.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/CMapServicesSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace normtest {

constexpr const char* kNimbusSans = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// The first face of a font file; empty when it cannot be opened.
inline GFFont FaceOf(const char* path) {
    const GSharedObject<GFFontImp> face = GFGetFontLoader().OpenFontFromFile(GPathName(path), 0);
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

// A font program known to the layer only as a font: no CFF, Type 1 or TrueType kind.
inline GFFont PlainFont(const char* path) {
    FT_Face face = nullptr;
    if (FT_New_Face(GFGetFontLoader().GetLibrary(), path, 0, &face) != 0)
        return GFFont();
    return GFFont(GFParsedStream(new GFFontImp(GFFace(face, nullptr))));
}

inline GString Utf16Text(const std::u16string& text) {
    GBuffer bytes;
    for (char16_t unit : text)
        bytes.AppendUInt16(static_cast<uint16_t>(unit));
    return GString(bytes, GUnicodeEncodingGet(), true);
}

inline std::u16string Units(const GBuffer& utf16) {
    std::u16string units;
    for (int32_t i = 0; i + 1 < utf16.Length(); i += 2) {
        uint16_t unit;
        std::memcpy(&unit, utf16.Data() + i, 2);
        units += static_cast<char16_t>(unit);
    }
    return units;
}

inline std::string HexUnits(const std::u16string& text) {
    std::string hex;
    char digits[8];
    for (char16_t unit : text) {
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex;
}

// A simple encoding of a font resource: base encoding and differences, with the font.
inline GSharedObject<GFEncodingSimple>
SimpleSource(const GFFont& font, const char* base,
             const std::vector<std::pair<int, std::string>>& differences = {}) {
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    encoding->SetBaseEncodingName(GBuffer(base));
    for (const auto& entry : differences)
        encoding->SetDifference(static_cast<uint8_t>(entry.first), GBuffer(entry.second.c_str()));
    if (!font.IsEmpty())
        encoding->SetFont(font);
    return encoding;
}

// A composite encoding of a font resource over a published CMap.
inline GSharedObject<GFEncodingComposite> CompositeSource(cmaptest::RecordingManager& manager,
                                                          const GFFont& font, const char* cmap,
                                                          bool identityGlyphMap) {
    GFParsedStream found;
    if (!manager.FindCMapCID(GBuffer(cmap), found))
        return GSharedObject<GFEncodingComposite>();
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    manager.SetupCompositeEncoding(font, identityGlyphMap, GFCMapCID(found), *encoding);
    return encoding;
}

// One OnNormalized call as the owner saw it.
struct Result {
    GBuffer bytes;
    GSharedObject<GFEncoding> encoding;
    bool changed;
    bool accepted;
};

// An owner that records both callbacks; it accepts unless told otherwise, and can throw from
// OnNormalized.
class RecordingNormalizer : public GFEncodingNormalizerPDF {
public:
    RecordingNormalizer(int32_t mode, GFParsedStreamManager* manager)
        : GFEncodingNormalizerPDF(mode, manager) {}

    bool OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                      bool changed) override {
        const bool accepted = decide ? decide() : accept;
        results.push_back(Result{bytes, encoding, changed, accepted});
        if (onNormalized)
            onNormalized();
        return accepted;
    }
    void OnFailed() override { failures.push_back(GetFailureReason()); }

    bool accept = true;
    std::function<bool()> decide;
    std::function<void()> onNormalized;
    std::vector<Result> results;
    std::vector<int32_t> failures;
};

// The Unicode of bytes read through an encoding; "(lossy)" when the encoding cannot say all.
inline std::u16string ReadBack(GEncoding& encoding, const GBuffer& bytes) {
    GBuffer text;
    if (encoding.ToUnicode(bytes, GUnicodeEncodingGet(), text) != kEncodingOk)
        return u"(lossy)";
    return Units(text);
}

// The glyph index that each code of the bytes selects in the encoding's font; -1 for none.
inline std::vector<int> GlyphsOf(GFEncoding& encoding, const GBuffer& bytes) {
    GTable<GShortString> codes;
    std::vector<int> glyphs;
    if (!encoding.SplitCodes(bytes, codes))
        return glyphs;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        int32_t glyph = -1;
        if (!encoding.CodeToGlyphIndex(codes[i], glyph))
            glyph = -1;
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// fontTools: the glyph index of each character of the text through the font's best cmap and
// glyph order; -1 for a character the font lacks.
inline std::vector<int> FontToolsGlyphs(const char* path, const std::u16string& text) {
    const std::string output = fonttest::Python(
        "import sys\nfrom fontTools.ttLib import TTFont\n"
        "f = TTFont(sys.argv[1], fontNumber=0, lazy=True)\n"
        "order = f.getGlyphOrder()\ncmap = f.getBestCmap()\n"
        "text = bytes.fromhex(sys.argv[2]).decode('utf-16-be')\n"
        "print(' '.join(str(order.index(cmap[ord(c)]) if ord(c) in cmap else -1) for c in text))",
        std::string("'") + path + "' " + HexUnits(text));
    std::istringstream in(output);
    std::vector<int> glyphs;
    int glyph;
    while (in >> glyph)
        glyphs.push_back(glyph);
    return glyphs;
}

// python's codecs: the text of bytes in a named codec, as UTF-16 units.
inline std::u16string PythonDecode(const GBuffer& bytes, const char* codec) {
    const std::string hex = enctest::Hex(bytes);
    const std::string output =
        fonttest::Python("import sys\nprint(bytes.fromhex(sys.argv[1]).decode(sys.argv[2])"
                         ".encode('utf-16-be').hex())",
                         "'" + hex + "' " + codec);
    std::u16string units;
    for (size_t i = 0; i + 3 < output.size(); i += 4)
        units += static_cast<char16_t>(std::stoi(output.substr(i, 4), nullptr, 16));
    return units;
}

} // namespace normtest
