#pragma once

// Fonts for the text tests, built without font programs: a simple font whose widths, font box
// and font matrix are plain fields, an encoding that counts glyph requests, and CMap programs
// for composite fonts over real dictionaries.

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFGlyph.h"
#include "model/elements/GOFontResource.h"
#include "pdf/objects/GAObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace texttestfonts {

// A simple encoding that counts the glyphs asked of it and has none.
class CountingEncoding : public GFEncodingSimple {
public:
    bool TryGetGlyph(const GShortString&, GFGlyph&) override {
        ++mFetches;
        return false;
    }
    int32_t mFetches = 0;
};

// Every code 500 units wide unless a test sets another; the font box (0, 0, 1000, 700), so that
// a glyph without program has the box (0, 0, width, 700); font matrix [0.001 0 0 0.001 0 0]
// unless set.
class StandInSimpleFont : public GOFontResource {
public:
    StandInSimpleFont() { mWidths.fill(500); }
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    GOResource* CreateFromObject(const GAObject&) override { return this; }
    void SetPDFObject(const GAObject& object) override { mObject = object; }
    int32_t GetFontType() const override { return 1; }
    void GetFontMatrix(double matrix[6]) override {
        for (int i = 0; i < 6; ++i)
            matrix[i] = mMatrix[i];
    }
    void GetFontBBox(GRectBase<double>& box) override { box = mFontBox; }
    GFEncoding* GetEncoding() override { return mEncoding.Get(); }
    bool IsComplete() override { return true; }
    int32_t GetCodeStatus(const GShortString&) override { return 1; }
    bool HasMissingGlyphs(const GBuffer&) override { return true; }
    void GetCodeMetrics(const GShortString& code, double& a, double& b) override {
        a = code.IsEmpty() ? 0 : mWidths[code.Data()[0]];
        b = 0;
    }
    double GetCapHeight() override { return mCapHeight; }

    std::array<double, 256> mWidths;
    GRectBase<double> mFontBox = GRectBase<double>(0, 0, 1000, 700);
    double mMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    GSharedObject<GFEncoding> mEncoding;
    double mCapHeight = 700;

private:
    GAObject mObject;
};

// A CID-keyed CMap program: code-space ranges ("<00> <7F>" lines), cidrange lines
// ("<00> <7F> 0") and the writing mode.
inline GBuffer CIDCMapProgram(const std::vector<std::string>& spaces,
                              const std::vector<std::string>& ranges, int32_t writingMode) {
    std::string program =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
        "/CMapName /Test-CID def\n/CMapType 1 def\n/WMode " +
        std::to_string(writingMode) + " def\n";
    program += std::to_string(spaces.size()) + " begincodespacerange\n";
    for (const std::string& space : spaces)
        program += space + "\n";
    program += "endcodespacerange\n";
    program += std::to_string(ranges.size()) + " begincidrange\n";
    for (const std::string& range : ranges)
        program += range + "\n";
    program += "endcidrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return GBuffer(program.data(), static_cast<int32_t>(program.size()));
}

} // namespace texttestfonts
