#pragma once

#include "fonts/formats/GFFontCFFImp.h"

#include <cstdint>
#include <unordered_map>

// An OpenType font with CFF outlines: the CFF stems and boldness, and the names, style facts
// and vendor of the sfnt tables like a TrueType font.
class GFFontOTFCFFImp : public GFFontCFFImp {
public:
    explicit GFFontOTFCFFImp(GFFace&& face);
    ~GFFontOTFCFFImp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    void GetNames(GTable<GString>& names) override;
    double GetItalicAngle() override;
    bool IsSmallCap() override;
    bool IsScript() override;
    bool IsSerif() override;
    bool GetVendorName(GString& name) override;
    bool GetManufacturer(GString& name) override;
    bool GetDesigner(GString& name) override;
    bool GetNotice(GString& notice) override;
    // The font's own names first, then the glyph of the name's Unicode value.
    int32_t FindGlyphByName(const GBuffer& name, int32_t variant) override;
    // The whole font file; for a member of a collection, the member rebuilt as a file of its
    // own rather than the whole collection.
    GInStream* OpenFontData(GName& kind) override;

    // A new stream over exactly the bytes of the "CFF " table (owned by the caller).
    GInStream* OpenCFFTable();
    // The glyph index of a CID of a CID-keyed CFF table, through its charset: the glyph
    // indices of an OpenType font are not its CIDs, as a bare CID-keyed CFF program's are. The
    // lowest glyph of the CID; false for a CID no glyph has and for a font not CID-keyed.
    bool CIDToGlyphIndex(int32_t cid, int32_t& glyph);
    // The CID of a glyph of a CID-keyed CFF table; false for a glyph outside the font and for a
    // font not CID-keyed.
    bool GlyphIndexToCID(int32_t glyph, int32_t& cid) const;

protected:
    bool LoadCFFBytes(GBuffer& bytes) override;

private:
    bool mCIDsRead = false;
    std::unordered_map<int32_t, int32_t> mGlyphOfCID;
};
