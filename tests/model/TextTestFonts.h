#pragma once

// Fonts for the text tests, built without font programs: widths, boxes and font matrices are
// plain fields, glyph fetches are counted, and the composite font reads its metrics from a real
// descendant dictionary with a CMap written by the test.

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFGlyph.h"
#include "model/GOFontResource.h"
#include "model/GOType0FontResource.h"
#include "pdf/objects/GADict.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace texttestfonts {

// Every code 500 units wide with the box (0, 0, 500, 700) unless a test sets another; font matrix
// [0.001 0 0 0.001 0 0] unless set.
class StandInSimpleFont : public GOFontResource {
public:
    StandInSimpleFont() {
        mWidths.fill(500);
        mBoxes.fill(GRectBase<double>(0, 0, 500, 700));
    }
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
    double GetWidth(uint8_t code) override { return mWidths[code]; }
    void GetGlyphBBox(uint8_t code, GRectBase<double>& box) override { box = mBoxes[code]; }
    bool GetGlyph(uint8_t code, GFGlyph& glyph) override {
        ++mFetches;
        mLastFetched = code;
        if (mGlyph.IsEmpty())
            return false;
        glyph = mGlyph;
        return true;
    }
    GFEncoding* GetEncoding() override { return mEncoding.Get(); }
    double GetCapHeight() override { return mCapHeight; }

    std::array<double, 256> mWidths;
    std::array<GRectBase<double>, 256> mBoxes;
    double mMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    GFGlyph mGlyph;
    GSharedObject<GFEncoding> mEncoding;
    double mCapHeight = 700;
    int32_t mFetches = 0;
    int32_t mLastFetched = -1;

private:
    GAObject mObject;
};

// A CID-keyed CMap program: code-space ranges ("<00> <7F>" lines), cidrange lines
// ("<00> <7F> 0") and the writing mode.
inline GFCMapCID CIDCMap(const std::vector<std::string>& spaces,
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
    const GBuffer bytes(program.data(), static_cast<int32_t>(program.size()));
    GMemoryInStream stream(bytes);
    return GFCMapCID(stream);
}

// A Type 0 font over a real dictionary (widths, W2, DW2, FontBBox from it) whose encoding is a
// composite encoding of the given CMap; glyph fetches by CID are counted.
class StandInType0Font : public GOType0FontResource {
public:
    StandInType0Font(const GADict& dict, const GFCMapCID& cmap, bool vertical)
        : GOType0FontResource(dict), mEncoding(new GFEncodingComposite), mVertical(vertical) {
        mEncoding->SetCMap(cmap);
    }
    GFEncoding* GetEncoding() override { return mEncoding.Get(); }
    bool IsVertical() override { return mVertical; }
    bool GetGlyphForCID(int32_t cid, GFGlyph& glyph) override {
        ++mFetches;
        mLastFetched = cid;
        if (mGlyph.IsEmpty())
            return false;
        glyph = mGlyph;
        return true;
    }

    GSharedObject<GFEncodingComposite> mEncoding;
    bool mVertical;
    GFGlyph mGlyph;
    int32_t mFetches = 0;
    int32_t mLastFetched = -1;
};

} // namespace texttestfonts
