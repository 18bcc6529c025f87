#pragma once

#include "fonts/formats/GFDesignVector.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFType1Program.h"

#include <cstdint>

class GBuffer;
class GFReport;

// A font opened by FreeType's Type 1 driver or its CID-keyed Type 1 driver, also an instance of
// a multiple master font at a design vector. Its stems and boldness come from the Private
// dictionary (a CIDFont's first font dictionary). For embedding, a plain font hands out its
// binary program with the eexec section still encrypted; CID-keyed fonts and multiple master
// instances, which PDF cannot embed as Type 1, hand out a bare CFF program.
class GFFontType1Imp : public GFFontImp {
public:
    // Take the face over; the second form keeps a copy of the instance's design vector.
    explicit GFFontType1Imp(GFFace&& face);
    GFFontType1Imp(GFFace&& face, const GFDesignVector& design);
    ~GFFontType1Imp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    // Degrees, as the FontInfo states it (not scaled); 0 when FreeType has no FontInfo.
    double GetItalicAngle() override;
    double GetStemH() override;
    double GetStemV() override;
    bool IsForceBold() override;
    // The font's own FSType bits, else 4 for a font whose family allows preview-and-print
    // embedding only.
    bool GetFSType(int32_t& bits) override;
    // Plain fonts: kind "FontType1". CID-keyed fonts and multiple master instances: converted,
    // kind "FontCFF"; GFException 700022 (kind untouched) when that fails.
    GInStream* OpenFontData(GName& kind) override;

    bool IsCIDKeyed() const;
    bool IsMultipleMaster() const;
    bool GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering, int32_t& supplement) const;
    // Any face: FreeType's CID registry, ordering and supplement; false when it has none.
    static bool GetCIDSystemInfo(FT_Face face, GBuffer& registry, GBuffer& ordering,
                                 int32_t& supplement);
    const GFDesignVector& GetDesignVector() const { return mDesign; }
    // A bare CFF program with Type 2 charstrings for a Type 1 face (a multiple master face at
    // its current instance). GFException 700022 when the conversion or the writing fails; a
    // problem the conversion reports comes as its own exception.
    static GInStream* ConvertToCFF(FT_Face face, GFReport* sink);

private:
    // The CIDFont's font dictionaries, read from the program once.
    const GFType1ProgramFacts& GetCIDFacts();

    GFDesignVector mDesign;
    bool mCIDFactsRead;
    GFType1ProgramFacts mCIDFacts;
};
