// Glyph boxes of simple fonts in a file pikepdf wrote: a standard font given by its name alone
// (no descriptor, no program) is measured by the standard metrics glyph by glyph; fonts with a
// descriptor and embedded fonts keep the boxes they give.
#include "model/resources/GOSimpleFontResource.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOStandardFontWidths.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gosimplefontglyphboxtest {

class GOSimpleFontGlyphBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/resources/make_glyph_box_fixture.py", mFolder));
    }
    void TearDown() override {
        mFolder.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

const char* const kFontKeys[] = {"F1", "F2", "F3", "F4",  "F5", "F6",
                                 "F7", "F8", "F9", "F10", "F11"};

GOSimpleFontResource* FontOf(GODocument& document, const char* key) {
    const GSharedObject<GOPage> page = document.GetPage(0);
    const GADict fonts(GADict(page->GetPageDict().Get("Resources")).Get("Font"));
    return dynamic_cast<GOSimpleFontResource*>(
        GOObjectFactory::Instance()->GetFontResource(fonts.Get(key)));
}

// Every code's width and glyph box, in that order.
std::vector<double> Metrics(GOSimpleFontResource& font) {
    std::vector<double> values;
    for (int code = 0; code < 256; ++code) {
        GRectBase<double> box;
        font.GetGlyphBBox(static_cast<uint8_t>(code), box);
        values.insert(values.end(), {font.GetWidth(static_cast<uint8_t>(code)), box.mX0, box.mY0,
                                     box.mX1, box.mY1});
    }
    return values;
}

// Expects the same metrics of every code from both fonts.
void ExpectSameMetrics(GOSimpleFontResource& cached, GOSimpleFontResource& found) {
    GOSimpleFontResource::SetStandardMetricsCached(true);
    const std::vector<double> kept = Metrics(cached);
    GOSimpleFontResource::SetStandardMetricsCached(false);
    const std::vector<double> again = Metrics(found);
    GOSimpleFontResource::SetStandardMetricsCached(true);
    ASSERT_EQ(kept.size(), again.size());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], again[i]) << "code " << i / 5 << ", value " << i % 5;
}

// Expected boxes: fontTools' BoundsPen over the glyphs mutool trace names for the codes, in the
// OpenType programs of fonts-urw-base35 (NimbusSans-Regular and -Italic, NimbusRoman-Bold,
// NimbusMonoPS-Regular, StandardSymbolsPS, D050000L), and over the embedded DejaVuSans.ttf;
// 1000 units per em. The standard metrics keep whole units, widened outwards: within 1 unit.
TEST_F(GOSimpleFontGlyphBoxTest, BoxesByFontAndCode) {
    const struct {
        const char* key;
        uint8_t code;
        double x0, y0, x1, y1;
    } cases[] = {
        // Named only: the standard glyph's box.
        {"F1", 'T', 21, 0, 593, 729},
        {"F1", 'g', 35, -218, 481, 539},
        {"F1", ' ', 0, 0, 0, 0}, // no outline
        {"F2", 'T', 31, 0, 636, 676},
        {"F2", 'g', 28, -206, 483, 473},
        {"F3", 'T', 67, 0, 534, 563},
        {"F3", 'g', 58, -182.218, 568, 433},
        {"F4", 'T', 33, 0, 607, 673},   // Tau
        {"F4", 'g', 5, -219, 484, 513}, // gamma
        {"F5", 'T', 34, -15, 756, 706}, // a47
        {"F5", 'g', 34, -14, 751, 703}, // a66
        {"F6", 'T', 158, 0, 748, 729},
        {"F6", 'g', 32, -218, 601, 539},
        // Widths given: drawn widened to the file's width (1222 for 611), the box is too; a code
        // past LastChar keeps the standard glyph's.
        {"F7", 'T', 42, 0, 1186, 729},
        {"F7", 'g', 35, -218, 481, 539},
        // Differences: the glyph of the name they give; a name the standard font lacks spans the
        // standard font box (FontBBox -210 -299 1032 1075) in height and its width, 0, across.
        {"F8", 'g', 90, 0, 613, 939}, // Eacute
        {"F8", 'T', 0, -299, 0, 1075},
        // A descriptor: its box in height, the code's width across, whatever box it gives.
        {"F9", 'T', 0, -200, 611, 900},
        {"F10", 'T', 0, 0, 611, 0},
        // Embedded: the program's glyph.
        {"F11", 'T', -2.930, 0, 613.770, 729.004},
        {"F11", 'g', 55.176, -208.008, 543.945, 560.059},
    };
    GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/glyph_boxes.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    const GADict fonts(GADict(page->GetPageDict().Get("Resources")).Get("Font"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + static_cast<char>(c.code));
        auto* font = dynamic_cast<GOSimpleFontResource*>(
            GOObjectFactory::Instance()->GetFontResource(fonts.Get(c.key)));
        ASSERT_NE(font, nullptr);
        GRectBase<double> box(1, 2, 3, 4);
        font->GetGlyphBBox(c.code, box);
        EXPECT_NEAR(box.mX0, c.x0, 1);
        EXPECT_NEAR(box.mY0, c.y0, 1);
        EXPECT_NEAR(box.mX1, c.x1, 1);
        EXPECT_NEAR(box.mY1, c.y1, 1);
    }
}

// The standard metrics number kept with the font gives every code the width and box it gives when
// found again each time: for each kind of font, and after each change to the dictionary that
// decides it, made to a font that has been measured already.
TEST_F(GOSimpleFontGlyphBoxTest, KeptStandardMetricsMeasureAsFoundAgain) {
    struct ScopedCache {
        ~ScopedCache() { GOSimpleFontResource::SetStandardMetricsCached(true); }
    } restore;
    const std::string path = mFolder->Path() + "/glyph_boxes.pdf";
    GODocument keptDocument(pikepdffixtures::PathOf(path));
    GODocument foundDocument(pikepdffixtures::PathOf(path));
    for (const char* key : kFontKeys) {
        SCOPED_TRACE(key);
        GOSimpleFontResource* kept = FontOf(keptDocument, key);
        GOSimpleFontResource* found = FontOf(foundDocument, key);
        ASSERT_TRUE(kept && found);
        ASSERT_NO_FATAL_FAILURE(ExpectSameMetrics(*kept, *found));
    }
    // A font named only takes the new name in BaseFont and refuses it for want of a descriptor.
    const struct {
        const char* name;
        const char* key;
        bool raises;
        std::function<void(GOSimpleFontResource&)> change;
    } changes[] = {
        {"another standard name", "F1", true,
         [](GOSimpleFontResource& font) { font.SetBaseFont(GString("Times-Roman")); }},
        {"a name of no standard font", "F2", true,
         [](GOSimpleFontResource& font) { font.SetBaseFont(GString("QzvNoSuchFont")); }},
        {"a standard name for a font with a descriptor", "F9", false,
         [](GOSimpleFontResource& font) { font.SetBaseFont(GString("Courier")); }},
        {"an encoding written", "F11", false,
         [](GOSimpleFontResource& font) { font.WriteEncoding(font.GetSimpleEncoding(), true); }},
        {"the caches dropped", "F4", false,
         [](GOSimpleFontResource& font) { font.ReleaseCaches(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        GOSimpleFontResource* kept = FontOf(keptDocument, c.key);
        GOSimpleFontResource* found = FontOf(foundDocument, c.key);
        ASSERT_TRUE(kept && found);
        ASSERT_NO_FATAL_FAILURE(ExpectSameMetrics(*kept, *found));
        for (GOSimpleFontResource* font : {kept, found}) {
            bool raised = false;
            try {
                c.change(*font);
            } catch (const GException&) {
                raised = true;
            }
            EXPECT_EQ(raised, c.raises);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameMetrics(*kept, *found));
    }
}

// A new name that the descriptor of a font named only cannot take is still written, and the
// font is measured under it from then on.
TEST_F(GOSimpleFontGlyphBoxTest, RefusedNamesStillRemeasure) {
    GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/glyph_boxes.pdf"));
    GOSimpleFontResource* font = FontOf(document, "F1");
    ASSERT_NE(font, nullptr);
    GRectBase<double> box;
    font->GetGlyphBBox('a', box);
    EXPECT_EQ(font->GetWidth('a'), 556); // Helvetica
    EXPECT_THROW(font->SetBaseFont(GString("Times-Roman")), GException);
    const GSharedObject<GOPage> page = document.GetPage(0);
    const GADict fonts(GADict(page->GetPageDict().Get("Resources")).Get("Font"));
    EXPECT_TRUE(fonts.GetDict("F1").GetName("BaseFont").EqualsChars("Times-Roman"));
    EXPECT_EQ(font->GetWidth('a'), 444);
    GRectBase<double> renamed;
    font->GetGlyphBBox('a', renamed);
    EXPECT_NE(renamed.mX1, box.mX1);
}

// A copy of a standard font named only with Widths, made once its widths are loaded, widens its
// glyphs' boxes to the file's widths as the font does.
TEST_F(GOSimpleFontGlyphBoxTest, CopiesWidenBoxesAsTheirFont) {
    GODocument document(pikepdffixtures::PathOf(mFolder->Path() + "/glyph_boxes.pdf"));
    GOSimpleFontResource* font = FontOf(document, "F7");
    ASSERT_NE(font, nullptr);
    GRectBase<double> box;
    font->GetGlyphBBox('T', box);
    EXPECT_NEAR(box.mX1, 1186, 1);
    GOCloneStrategyShallow strategy(document.GetPDFDoc());
    const GSharedObject<GOResource> copy(font->CloneResource(strategy));
    auto* simple = dynamic_cast<GOSimpleFontResource*>(copy.Get());
    ASSERT_NE(simple, nullptr);
    GRectBase<double> copied;
    simple->GetGlyphBBox('T', copied);
    EXPECT_EQ(copied.mX0, box.mX0);
    EXPECT_EQ(copied.mX1, box.mX1);
    EXPECT_EQ(copied.mY0, box.mY0);
    EXPECT_EQ(copied.mY1, box.mY1);
}

// The standard metrics' font boxes, by font number, are the FontBBox lines of the AFM files of
// fonts-urw-base35 that the widths come from.
TEST(GOStandardFontBBoxTest, BoxesByFontNumber) {
    const struct {
        int32_t font;
        double box[4];
    } cases[] = {
        {0, {-161, -317, 761, 933}},    // NimbusMonoPS-Regular
        {4, {-210, -299, 1032, 1075}},  // NimbusSans-Regular
        {9, {-168, -341, 1079, 1044}},  // NimbusRoman-Bold
        {12, {-180, -293, 1090, 1010}}, // StandardSymbolsPS
        {13, {-1, -144, 981, 819}},     // D050000L
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        double box[4] = {};
        ASSERT_TRUE(GetStandardFontBBox(c.font, box));
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(box[i], c.box[i]) << i;
    }
    double box[4] = {};
    EXPECT_FALSE(GetStandardFontBBox(-1, box));
    EXPECT_FALSE(GetStandardFontBBox(kStandardFontCount, box));
}

// Glyph boxes are found by name in the font's own rows only (fontTools' BoundsPen over the
// OpenType programs of fonts-urw-base35, widened to whole units).
TEST(GOStandardFontBBoxTest, GlyphBoxesByFontAndName) {
    const struct {
        int32_t font;
        const char* name;
        bool found;
        double box[4];
    } cases[] = {
        {11, "zero", true, {17, -14, 477, 683}},  // NimbusRoman-BoldItalic, the last row
        {4, "A", true, {17, 0, 653, 729}},        // NimbusSans-Regular, the first row
        {12, "alpha", true, {41, -13, 622, 513}}, // StandardSymbolsPS
        {13, "a100", true, {36, 263, 634, 705}},  // D050000L
        {4, "alpha", false, {}},                  // a Symbol glyph
        {12, "A", false, {}},                     // a Latin glyph
        {4, "", false, {}},
        {-1, "A", false, {}},
        {kStandardFontCount, "A", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.font) + " " + c.name);
        double box[4] = {};
        ASSERT_EQ(GetStandardGlyphBBox(c.font, GBuffer(c.name), box), c.found);
        for (int32_t i = 0; c.found && i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i], 1) << i;
    }
}

} // namespace gosimplefontglyphboxtest
