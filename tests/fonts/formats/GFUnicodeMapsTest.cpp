#include "fonts/formats/GFUnicodeMaps.h"

#include "fonts/formats/GFFontLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The maps of the face's charmaps walked one after the other, the Unicode values hashed mixed or
// as they are.
GFUnicodeMaps WalkAll(FT_Face face, bool mixed) {
    // Mixed again however the walk ends.
    struct MixedAgain {
        ~MixedAgain() { GFUnicodeMapKey::SetMixedHash(true); }
    } mixedAgain;
    GFUnicodeMapKey::SetMixedHash(mixed);
    GFUnicodeMaps maps;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        if (FT_Set_Charmap(face, face->charmaps[i]) == 0)
            GFCharMapWalk(face, maps);
    }
    GFGlyphNameWalk(face, maps);
    return maps;
}

struct FaceCloser {
    FT_Face face = nullptr;
    ~FaceCloser() {
        if (face)
            FT_Done_Face(face);
    }
};

} // namespace

// Fonts whose Unicode values lie in many runs far apart (Latin, Greek, Cyrillic, Arabic, symbols
// and values above the basic plane, a CJK font's ideographs): the maps walked with the values'
// bits mixed for their home slots hold what they hold hashed as they are, and the Unicode map
// gives every value the glyph the Unicode charmap gives it.
TEST(GFUnicodeMapsTest, MixedHashingHoldsWhatIdentityHashingHolds) {
    const char* const fonts[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    };
    int32_t walked = 0;
    for (const char* path : fonts) {
        SCOPED_TRACE(path);
        if (!std::ifstream(path).good())
            continue;
        FaceCloser closer;
        ASSERT_EQ(FT_New_Face(GFGetFontLoader().GetLibrary(), path, 0, &closer.face), 0);
        const FT_Face face = closer.face;
        const GFUnicodeMaps mixed = WalkAll(face, true);
        const GFUnicodeMaps plain = WalkAll(face, false);
        ASSERT_GT(mixed.mUnicodeToGlyph.Count(), 1000);
        EXPECT_TRUE(mixed.mUnicodeToGlyph.CheckInvariants());
        EXPECT_EQ(mixed.mUnicodeToGlyph.Count(), plain.mUnicodeToGlyph.Count());
        EXPECT_EQ(mixed.mGlyphToUnicode.Count(), plain.mGlyphToUnicode.Count());
        int32_t differing = 0;
        for (int32_t i = plain.mUnicodeToGlyph.Next(0); i >= 0;
             i = plain.mUnicodeToGlyph.Next(i + 1)) {
            const int32_t* glyph = mixed.mUnicodeToGlyph.Find(plain.mUnicodeToGlyph.KeyAt(i));
            differing += glyph && *glyph == plain.mUnicodeToGlyph.ValueAt(i) ? 0 : 1;
        }
        for (int32_t i = plain.mGlyphToUnicode.Next(0); i >= 0;
             i = plain.mGlyphToUnicode.Next(i + 1)) {
            const uint32_t* value = mixed.mGlyphToUnicode.Find(plain.mGlyphToUnicode.KeyAt(i));
            differing += value && *value == plain.mGlyphToUnicode.ValueAt(i) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
        ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
        int32_t astray = 0;
        int32_t aboveBasicPlane = 0;
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
             code = FT_Get_Next_Char(face, code, &glyph)) {
            const int32_t* mapped = mixed.mUnicodeToGlyph.Find(uint32_t(code));
            astray += mapped && *mapped == int32_t(glyph) ? 0 : 1;
            aboveBasicPlane += code > 0xFFFF ? 1 : 0;
        }
        EXPECT_EQ(astray, 0);
        EXPECT_GT(aboveBasicPlane, 0);
        ++walked;
    }
    ASSERT_GT(walked, 0) << "no font of the list is installed";
}
