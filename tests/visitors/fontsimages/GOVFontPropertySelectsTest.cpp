// The font property selects, the parent-content select and the artificial-style select and
// check run as action lists over files pikepdf wrote; the fonts' embedding and subset state is
// first confirmed with pdffonts, and the glyph offsets of the artificial-style files are
// fractions of the glyph box fontTools reads.
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVSelectFontArtificial.h"
#include "visitors/fontsimages/GOVSelectFontCanBeEmulated.h"
#include "visitors/fontsimages/GOVSelectFontStandard14.h"
#include "visitors/fontsimages/GOVSelectFontSubsetted.h"
#include "visitors/fontsimages/GOVSelectParentContentObject.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOText.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/structure/GOVCollectChars.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontpropertyselectstest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVFontPropertySelectsTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontPropertySelectsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_property_fixtures.py"));
    }

    // pdffonts' emb and sub columns of the file's one font, as "yes|no".
    static std::string EmbSub(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + Fixture(file) + "' 2>/dev/null"));
        std::string line;
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::getline(fonts, line);
        const auto column = [&](size_t from, size_t width) {
            std::string text = line.substr(from, width);
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        };
        return column(72, 3) + "|" + column(76, 3);
    }

    // The objects of the kind the action list leaves selected, page by page.
    std::vector<int> SelectedPerPage(const std::string& file,
                                     const std::vector<const GOVisitorBase*>& actions,
                                     int32_t kind) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> counts(pages.size(), 0);
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if (seen.Is(kind) && seen.selected && seen.page >= 1)
                ++counts[size_t(seen.page - 1)];
        return counts;
    }

    // The texts (and clipping texts) the select leaves selected.
    int SelectedTexts(const std::string& file, const GOVisitorBase& select) {
        int total = 0;
        for (int32_t kind : {25, 26})
            for (int count : SelectedPerPage(file, {&select}, kind))
                total += count;
        return total;
    }

    // The check's instances, with the font names it reported.
    int CheckFindings(const std::string& file, const GOVisitorBase& prototype,
                      std::vector<std::string>* names = nullptr,
                      GrRecordConfiguration** configuration = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        std::unique_ptr<GOVisitorBase> action(prototype.Clone());
        action->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        auto* check = EntryOf<GOVCheckFontArtificial>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return -1;
        Run(entries, document);
        const int found = Instances(document, check->GetRecordConfiguration());
        if (names)
            for (const GrValueRef& value :
                 Values(document, check->GetRecordConfiguration(), "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    names->push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        if (configuration)
            *configuration = check->GetRecordConfiguration();
        return found;
    }
};

TEST_F(GOVFontPropertySelectsTest, FontPropertySelects) {
    struct Case {
        const char* file;
        // pdffonts' emb|sub; empty for a Type 3 font.
        const char* embSub;
        int subsetted;
        int standard14;
        int emulated;
    };
    const Case kCases[] = {
        // A subset tag before a standard name still names the standard font.
        {"std-times-tagged.pdf", "no|yes", 0, 1, 1},
        // Commas, hyphens and case do not count.
        {"std-helv-comma.pdf", "no|no", 0, 1, 1},
        // An alias is no standard name, nor a TrueType font of a standard alias.
        {"std-times-new.pdf", "no|no", 0, 0, 1},
        {"tt-times-psmt.pdf", "no|no", 0, 0, 1},
        {"type3.pdf", "", 0, 0, 0},
        // A subset is an embedded font with a tag.
        {"tt-subset.pdf", "yes|yes", 1, 0, 1},
        {"tt-tag-unembedded.pdf", "no|yes", 0, 0, 1},
        {"tt-whole.pdf", "yes|no", 0, 0, 1},
        // Without a descriptor the name decides; flags 36 go by the embedding.
        {"tt-symbol-nodesc.pdf", "no|no", 0, 0, 0},
        {"tt-arial-nodesc.pdf", "no|no", 0, 0, 1},
        {"tt-flags36.pdf", "no|no", 0, 0, 1},
        {"tt-flags36-emb.pdf", "yes|no", 0, 0, 0},
        {"tt-flags4.pdf", "no|no", 0, 0, 0},
    };
    const GOVSelectFontSubsetted subsetted;
    const GOVSelectFontStandard14 standard14;
    const GOVSelectFontCanBeEmulated emulated;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        if (*c.embSub) {
            EXPECT_EQ(EmbSub(c.file), c.embSub);
        }
        EXPECT_EQ(SelectedTexts(c.file, subsetted), c.subsetted);
        EXPECT_EQ(SelectedTexts(c.file, standard14), c.standard14);
        EXPECT_EQ(SelectedTexts(c.file, emulated), c.emulated);
    }
}

TEST_F(GOVFontPropertySelectsTest, ParentOfASelectedPathIsSelectedOnItsPageOnly) {
    const GOVSelectType paths{GOObjectKindSet(21)};
    const GOVSelectParentContentObject parent;
    // The form that holds the path; on page 2 a form without selected content.
    EXPECT_EQ(SelectedPerPage("parent-form.pdf", {&paths, &parent}, 28), (std::vector<int>{1, 0}));
    // The path itself and the text are not parents.
    EXPECT_EQ(SelectedPerPage("parent-form.pdf", {&paths, &parent}, 21), (std::vector<int>{0, 0}));
    EXPECT_EQ(SelectedPerPage("parent-form.pdf", {&paths, &parent}, 25), (std::vector<int>{0, 0}));
    // Without a selected child nothing is selected.
    const GOVSelectType texts{GOObjectKindSet(25)};
    EXPECT_EQ(SelectedPerPage("parent-form.pdf", {&texts, &parent}, 28), (std::vector<int>{0, 0}));
}

TEST_F(GOVFontPropertySelectsTest, ArtificialStylesSelected) {
    struct Case {
        const char* file;
        // Texts selected by the bold, italic and outline selects.
        int bold;
        int italic;
        int outline;
    };
    const Case kCases[] = {
        {"art-shift3.pdf", 2, 0, 0},      {"art-shifthalf.pdf", 0, 0, 0},
        {"art-fill-stroke.pdf", 1, 0, 0}, {"art-fill-red-stroke.pdf", 0, 0, 1},
        {"art-same-filled.pdf", 0, 0, 0}, {"art-same-mixed.pdf", 2, 0, 1},
        {"art-colours.pdf", 0, 0, 0},     {"art-stroked.pdf", 0, 0, 1},
        {"art-filled.pdf", 0, 0, 0},      {"art-skewed.pdf", 0, 1, 0},
    };
    const GOVSelectFontArtificial bold(GOVSelectFontArtificial::kBold);
    const GOVSelectFontArtificial italic(GOVSelectFontArtificial::kItalic);
    const GOVSelectFontArtificial outline(GOVSelectFontArtificial::kOutline);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(SelectedTexts(c.file, bold), c.bold);
        EXPECT_EQ(SelectedTexts(c.file, italic), c.italic);
        EXPECT_EQ(SelectedTexts(c.file, outline), c.outline);
    }
}

TEST_F(GOVFontPropertySelectsTest, ArtificialStyleCheckReportsWhatItsSelectSelects) {
    struct Case {
        const char* file;
        int32_t style;
        int findings;
        int32_t styleConstant;
    };
    const Case kCases[] = {
        {"art-shift3.pdf", 1, 2, 4309480},
        {"art-skewed.pdf", 2, 1, 4309481},
        {"art-stroked.pdf", 3, 1, 4309482},
        {"art-filled.pdf", 3, 0, 4309482},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> names;
        GrRecordConfiguration* configuration = nullptr;
        EXPECT_EQ(CheckFindings(c.file, GOVCheckFontArtificial(c.style), &names, &configuration),
                  c.findings);
        // pdffonts names the font "ABCDEF+DejaVuSans"; the report leaves the tag out (equal
        // values are stored once).
        EXPECT_EQ(names, std::vector<std::string>(c.findings ? 1 : 0, "DejaVuSans"));
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4301070);
        const GrValue* style = configuration->GetConstants()->GetValue(GName("FontStyle"));
        EXPECT_TRUE(style && style->Equals(GrValueStringID(c.styleConstant)));
    }
}

TEST_F(GOVFontPropertySelectsTest, CollectorGivesPageSpaceBoxesAndLeavesTheTextAsItWas) {
    double expected[4] = {0, 0, 0, 0};
    {
        std::ifstream in(Fixture("collect.txt"));
        in >> expected[0] >> expected[1] >> expected[2] >> expected[3];
    }
    GODocument document(pikepdffixtures::PathOf(Fixture("collect-form.pdf")));
    const std::vector<GSharedObject<GOPage>> pages = selectionchain::PagesOf(document);
    GTable<GOVCollectChars::TextRecord> records;
    {
        const selectionchain::DocumentScope scope(document);
        GOVCollectChars collector(&records);
        pages[0]->Process(collector);
    }
    ASSERT_EQ(records.GetCount(), 1);
    ASSERT_EQ(records[0].mGlyphs.GetCount(), 1);
    const GOVCollectChars::GlyphItem& glyph = records[0].mGlyphs[0];
    // The form's matrix and the cm before it are applied.
    EXPECT_NEAR(glyph.mLeft, expected[0], 0.01);
    EXPECT_NEAR(glyph.mBottom, expected[1], 0.01);
    EXPECT_NEAR(glyph.mRight, expected[2], 0.01);
    EXPECT_NEAR(glyph.mTop, expected[3], 0.01);
    EXPECT_TRUE(glyph.mCode == GShortString(static_cast<unsigned char>('H')));
    // Measured as stroking, then back to filling, and the form's content not marked changed.
    auto* text = dynamic_cast<GOText*>(records[0].mText);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsTextStroked());
    EXPECT_TRUE(text->IsTextFilled());
    ASSERT_NE(text->GetOwner(), nullptr);
    EXPECT_FALSE(text->GetOwner()->IsChanged());
}

TEST(GOVFontArtificialRecordTest, IdsTextsAndReadRecords) {
    struct Case {
        int32_t style;
        int32_t id;
        const char* description;
    };
    const Case kCases[] = {{1, 1186, "Check for artificial bold"},
                           {2, 1187, "Check for artificial italic"},
                           {3, 1188, "Check for artificial outline"},
                           {7, 1186, "Check for artificial "}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.style);
        GOVCheckFontArtificial check(c.style);
        EXPECT_EQ(check.GetID(), c.id);
        EXPECT_EQ(check.GetFlags(), 0x6000u);
        GString description;
        check.GetDescription(description);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), c.description);
        const auto* select = dynamic_cast<const GOVSelectFontArtificial*>(check.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetArtificialType(), c.style);
        EXPECT_EQ(select->GetID(), 4229);
        EXPECT_EQ(select->GetSubID(), c.style == 1 ? 1 : 0);
    }
    // An italic record read into the bold check: italic select and text, the id kept.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVCheckFontArtificial(2).WriteSettings(record);
    int32_t stored = 0;
    EXPECT_TRUE(record.ReadLong(1, stored));
    EXPECT_EQ(stored, 2);
    GOVCheckFontArtificial read(1);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetID(), 1186);
    EXPECT_EQ(read.GetArtificialType(), 2);
    const auto* select = dynamic_cast<const GOVSelectFontArtificial*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetArtificialType(), 2);
    GString description;
    read.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), "Check for artificial italic");
    // An empty action-list record reads as style 0.
    recordfile::RecordDocument empty;
    GOVSelectFontArtificial selectRead(1);
    EXPECT_TRUE(selectRead.ReadSettings(GOTaggedRecord(empty.Record(), false, false)));
    EXPECT_EQ(selectRead.GetArtificialType(), 0);
    EXPECT_EQ(selectRead.GetSubID(), 0);
    // Loading by key changes the style and the select with it, so that a check changed in the
    // editor finds what it finds once read from its record; the id stays; another value kind is
    // left alone.
    read.SetSetting(GBuffer("ArtificialType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    read.LoadSettings();
    EXPECT_EQ(read.GetArtificialType(), 3);
    EXPECT_EQ(read.GetID(), 1186);
    EXPECT_EQ(
        dynamic_cast<const GOVSelectFontArtificial*>(read.GetSelectVisitor())->GetArtificialType(),
        3);
    read.SetSetting(GBuffer("ArtificialType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    read.LoadSettings();
    EXPECT_EQ(read.GetArtificialType(), 3);
    EXPECT_EQ(
        dynamic_cast<const GOVSelectFontArtificial*>(read.GetSelectVisitor())->GetArtificialType(),
        3);
}

TEST(GOVFontArtificialRecordTest, OffsetBoxes) {
    using Box = GOVSelectFontArtificial::GlyphBox;
    const Box a{0, 10, 20, 0};
    struct Case {
        Box b;
        bool offset;
    };
    const Case kCases[] = {
        {{0.3, 10.3, 20, 0}, true},  // 3 % to the right
        {{5, 15, 20, 0}, false},     // half a glyph
        {{2.4, 12.4, 20, 0}, false}, // within a quarter, overlapping too little
        {{1, 9, 19, 1}, true},       // strictly inside
        {{0, 10, 20.5, 0.5}, true},  // up by 2.5 % of the height
        {{20, 30, 20, 0}, false},    // apart
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.b.mLeft);
        EXPECT_EQ(GOVSelectFontArtificial::AreOffsetBoxes(a, c.b), c.offset);
    }
}

} // namespace govfontpropertyselectstest
