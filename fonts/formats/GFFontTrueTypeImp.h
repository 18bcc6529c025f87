#pragma once

#include "core/containers/GDict.h"
#include "fonts/formats/GFFontImp.h"

#include <array>
#include <cstdint>

// A font opened by FreeType's "truetype" driver: TrueType fonts, faces of TrueType collections
// and OpenType fonts with TrueType outlines. Its Unicode maps follow the cmap subtables in an
// order of trust; a Macintosh Roman subtable that disagrees with the Unicode ones goes to a
// second pair of maps that only the variant lookups consult.
class GFFontTrueTypeImp : public GFFontImp {
public:
    enum : int32_t {
        kNoSubstitution = 0,
        kVerticalSubstitution = 1,
    };

    explicit GFFontTrueTypeImp(GFFace&& face);
    ~GFFontTrueTypeImp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    void GetNames(GTable<GString>& names) override;
    double GetItalicAngle() override;
    bool IsSmallCap() override;
    bool IsScript() override;
    bool IsSerif() override;
    int32_t GetSymbolicKind() override;
    bool GetVendorName(GString& name) override;
    bool GetManufacturer(GString& name) override;
    bool GetDesigner(GString& name) override;
    bool GetNotice(GString& notice) override;
    bool GetGlyphName(int32_t glyph, int32_t variant, GBuffer& name) override;
    bool GetBuiltInEncoding(GTable<int32_t>& encoding) override;
    int32_t FindGlyphByName(const GBuffer& name, int32_t variant) override;
    // The bytes of this one font, rebuilt as a standalone file for a collection member.
    GInStream* OpenFontData(GName& kind) override;
    int32_t FindGlyphByUnicode(const GShortString& unicode, int32_t variant) override;
    bool GetGlyphUnicode(int32_t glyph, int32_t variant, GShortString& unicode) override;

    bool HasCharMap(int32_t platformId, int32_t encodingId) const;
    // The count of encoding records of the 'cmap' table; 0 for a short table or another version.
    int32_t GetCharMapCount() const;
    int32_t SubstituteGlyph(int32_t glyph, int32_t kind);
    bool HasSubstitutions(int32_t kind);

private:
    void BuildUnicodeMaps();
    // The maps a lookup of the given variant consults, in order; a null entry is no map.
    std::array<const GFUnicodeMaps*, 2> SearchOrder(int32_t variant) const;
    bool IsMacCharMapSuspect();
    void InheritSubstitutedUnicodes();
    const GDict<int32_t, int32_t>& GetSubstitutionMap(int32_t kind);
    bool HasCharMapOfEncoding(FT_Encoding encoding) const;

    bool mUnicodeMapsBuilt;
    GFUnicodeMaps mPrimary;
    GFUnicodeMaps mSecondary;
    GDict<int32_t, GDict<int32_t, int32_t>*> mSubstitutions;
};
