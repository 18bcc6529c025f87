/*
 * Runs a Python script through the shell for two jobs: making the fonts that tests open and
 * dumping an sfnt as lines of text. Fixture gives the path of a made font, which FaceOf can open
 * as a GFFont. Bytes of an sfnt go through Read, whose map First then queries. The two encodings
 * turn codes into glyph indexes, and ByteCodes and TwoByteCodes build strings of such codes.
 */
#pragma once

// The fixture fonts and fontTools readings of the TrueType subset tests.

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/management/EncodingTestSupport.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ttsubsettest {

inline std::string Script() {
    return std::string(QZV_SOURCE_DIR) + "/tests/fonts/tt_subset_reference.py";
}

// The fixture fonts, made once per test binary.
inline std::string Fixture(const std::string& name) {
    // The static's initializer runs the script on the first call alone; later calls, whatever the
    // name, reuse the folder.
    static const std::string folder = [] {
        const std::string made = fonttest::ScratchPath("tt_subset_fixtures");
        fonttest::Shell("mkdir -p '" + made + "' && " + fonttest::kPython + " " + Script() +
                        " make '" + made + "' && echo ok");
        return made;
    }();
    return folder + "/" + name;
}

inline GFFont FaceOf(const std::string& path, int32_t index = 0) {
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(path.c_str()), index);
    return face.IsNull() ? GFFont() : GFFont(face.Get());
}

// Lines of the reading of an sfnt by fontTools (with every checksum checked), by first word.
using Reading = std::map<std::string, std::vector<std::string>>;

inline Reading Read(const std::string& bytes) {
    const std::string path = fonttest::ScratchPath("tt_subset.ttf");
    fonttest::WriteWholeFile(path, bytes);
    Reading reading;
    std::istringstream lines(
        fonttest::Shell(std::string(fonttest::kPython) + " " + Script() + " dump '" + path + "'"));
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        // A line without a space has space == npos, so substr(0, npos) takes the whole line as the
        // key and the value is empty. "a b c" files "b c" under "a"; lines with the same first
        // word keep their order.
        reading[line.substr(0, space)].push_back(
            space == std::string::npos ? "" : line.substr(space + 1));
    }
    return reading;
}

// "(none)" marks a key that no line began with, while a line holding just the key gives an empty
// string.
inline std::string First(const Reading& reading, const std::string& key) {
    const auto found = reading.find(key);
    return found == reading.end() || found->second.empty() ? "(none)" : found->second[0];
}

// One-byte codes k that reach the k-th glyph of a list.
class GlyphTable : public GFEncodingSimple {
public:
    explicit GlyphTable(std::vector<int32_t> glyphs) : mGlyphs(std::move(glyphs)) {
        SetBaseEncodingName(GBuffer("BuiltInEncoding"));
    }
    // With glyphs {5, 9}, code 1 gives 9; code 2 returns false and leaves glyph as it was.
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override {
        if (code.FirstByte() >= mGlyphs.size())
            return false;
        glyph = mGlyphs[code.FirstByte()];
        return true;
    }

private:
    std::vector<int32_t> mGlyphs;
};

// Two-byte codes that are the glyph indexes, over Identity-H or another two-byte CMap.
class IdentityGlyphs : public GFEncodingComposite {
public:
    explicit IdentityGlyphs(const char* cmap = "Identity-H") {
        SetCMap(enctest::PublishedCMap(cmap));
        SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    }
    bool CodeToGlyphIndex(const GShortString& code, int32_t& glyph) override {
        glyph = int32_t(code.Value16());
        return true;
    }
};

// Byte k selects entry k of a GlyphTable. The cast wraps at 256, so a greater count starts again
// at 0.
inline GBuffer ByteCodes(size_t count) {
    GBuffer bytes;
    for (size_t k = 0; k < count; ++k)
        bytes.AppendByte(uint8_t(k));
    return bytes;
}

inline GBuffer TwoByteCodes(const std::vector<int32_t>& glyphs) {
    GBuffer bytes;
    for (const int32_t glyph : glyphs) {
        // High byte first: glyph 300 (0x012C) becomes 01 2C. Bits above the low 16 are dropped.
        bytes.AppendByte(uint8_t(glyph >> 8));
        bytes.AppendByte(uint8_t(glyph));
    }
    return bytes;
}

} // namespace ttsubsettest
