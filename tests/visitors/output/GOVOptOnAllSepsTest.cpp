// Overprint on all separations run as an action of a list over pages pikepdf wrote: on each
// page an overprinting object lies over a cyan ground, and Ghostscript's tiffsep separations of
// the fixed file show the ground's cyan kept under it wherever the object inks no cyan, with its
// own ink unchanged. Also its run list, records, settings and stored versions.
#include "visitors/output/GOVChangeOptOnAllSeps.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVSelectSubPathsFromPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVSelectByOverprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace govoptonallsepstest {

using Counts = std::vector<int>;

// Per page the ink of Cyan, Black and Spot1 inside the middle square and just outside it; -1
// for a separation the page has not.
struct Inks {
    int inside[3];
    int outside[3];
};

std::vector<Inks> ParseInks(const std::string& text) {
    std::vector<Inks> pages;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Inks inks{};
        std::string word;
        for (int i = 0; i < 7 && words >> word; ++i) {
            if (i == 3)
                continue;
            const int value = word == "-" ? -1 : std::stoi(word);
            if (i < 3)
                inks.inside[i] = value;
            else
                inks.outside[i - 4] = value;
        }
        pages.push_back(inks);
    }
    return pages;
}

std::vector<int> SpaceTypes(const std::vector<GrValueRef>& values) {
    std::vector<int> types;
    for (const GrValueRef& value : values) {
        const auto* space = dynamic_cast<const GrValueColorSpace*>(value.Get());
        types.push_back(space && space->GetColorSpace() ? space->GetColorSpace()->GetType() : -1);
    }
    return types;
}

class OptOnAllSepsTest : public pikepdfrunlisttest::PikepdfRunListTest<OptOnAllSepsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("gs", "qpdf");
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_transfer_overprint_fixtures.py"));
    }

    std::vector<Inks> Separations(const std::string& file) {
        return ParseInks(Shell(std::string(pikepdffixtures::kPython) +
                               " " QZV_SOURCE_DIR "/tests/visitors/output/separation_probe.py '" +
                               Fixture(file) + "' '" + Folder()->Path() + "'"));
    }

    // The report values are read while the document lives: a colour-space value holds a
    // resource of the document.
    struct Outcome {
        Counts remaps;
        Counts modes;
        // Per page the colour-space types under the keys, the message ids of the overprint
        // action and the overprint modes asked for.
        std::vector<std::vector<int>> actual;
        std::vector<std::vector<int>> required;
        std::vector<std::vector<int>> action;
        std::vector<std::vector<double>> mode;
    };

    // With a selection action, the fix works on what it left selected.
    Outcome RunFix(const GOVChangeOptOnAllSeps& fix, const std::string& saveAs,
                   const GOVisitorBase* selection = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture("separations.pdf")));
        runlistfixture::Entries entries;
        if (selection)
            runlistfixture::Expand({selection, &fix}, entries);
        else
            runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Outcome outcome;
        if (auto* run = runlistfixture::EntryOf<GOVChangeOptOnAllSeps>(entries)) {
            outcome.remaps = PageInstances(document, run->GetRemapRecord());
            outcome.modes = PageInstances(document, run->GetOPMRecord());
            for (const auto& values :
                 PageValues(document, run->GetRemapRecord(), "ActualColorType"))
                outcome.actual.push_back(SpaceTypes(values));
            for (const auto& values :
                 PageValues(document, run->GetRemapRecord(), "RequiredColorType"))
                outcome.required.push_back(SpaceTypes(values));
            for (const auto& values :
                 PageValues(document, run->GetRemapRecord(), "OverprintAction")) {
                outcome.action.emplace_back();
                for (const GrValueRef& value : values) {
                    const auto* id = dynamic_cast<const GrValueStringID*>(value.Get());
                    outcome.action.back().push_back(id ? id->GetID() : 0);
                }
            }
            for (const auto& values :
                 PageValues(document, run->GetOPMRecord(), "RequiredOPMState")) {
                outcome.mode.emplace_back();
                for (const GrValueRef& value : values) {
                    const auto* number = dynamic_cast<const GrValueNumber*>(value.Get());
                    outcome.mode.back().push_back(number ? number->GetValue() : -1);
                }
            }
        }
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(saveAs)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        Shell("qpdf --check '" + Fixture(saveAs) + "'");
        // The records' colour-space values hold resources of the document: the database goes
        // before the document does, and the next run gets a new one.
        RunListTest::TearDown();
        RunListTest::SetUp();
        return outcome;
    }
};

// Ghostscript's 8-bit separations of colours converted through different routes.
const int kTolerance = 3;
const int kGround = 127;

bool Near(int a, int b) {
    return std::abs(a - b) <= kTolerance;
}

TEST_F(OptOnAllSepsTest, OverprintingObjectsKeepTheSeparationsTheyDoNotInk) {
    GOVChangeOptOnAllSeps fix(true, true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    const Outcome outcome = RunFix(fix, "separations-fixed.pdf");
    // Gray, neutral RGB, DeviceN with an unused colorant, the gray fill of page 9, the gray
    // image and shading, the overprinting gray stroke, the gray text, the gray stencil mask and
    // the CMYK shading are remapped; the CMYK fill of page 4, the CMYK stroke of page 9 and the
    // CMYK stencil mask get overprint mode 1.
    EXPECT_EQ(outcome.remaps, (Counts{1, 1, 0, 0, 0, 2, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(outcome.modes, (Counts{0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}));

    const std::vector<Inks> before = Separations("separations.pdf");
    const std::vector<Inks> after = Separations("separations-fixed.pdf");
    ASSERT_EQ(before.size(), 17u);
    ASSERT_EQ(after.size(), 17u);
    // The cyan under the object: the ground's where the object now overprints without inking
    // cyan; as before where it inks cyan itself (pages 3 and 7, and page 2, whose neutral RGB
    // Ghostscript takes through profiles into a rich black), overprints already (page
    // 5), is left alone (page 8 does not overprint; the Indexed image of page 16, whose samples
    // are palette indices), knocks out with its fill (page 12) or lies elsewhere (the text of
    // page 13).
    const bool keepsGround[] = {true, false, false, true,  false, true, false, false, true,
                                true, true,  false, false, true,  true, false, true};
    for (size_t page = 0; page < after.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const Inks& was = before[page];
        const Inks& is = after[page];
        if (keepsGround[page]) {
            EXPECT_LT(was.inside[0], kGround - kTolerance) << "the fixture already overprints";
            EXPECT_TRUE(Near(is.inside[0], kGround)) << is.inside[0];
        } else {
            EXPECT_TRUE(Near(is.inside[0], was.inside[0])) << is.inside[0] << " " << was.inside[0];
        }
        // The object's own inks stay, but for the neutral RGB colour, which Ghostscript takes
        // through profiles into CMYK while the fix makes it a tint of black.
        if (page != 1) {
            EXPECT_TRUE(Near(is.inside[1], was.inside[1])) << is.inside[1] << " " << was.inside[1];
        }
        EXPECT_EQ(is.inside[2] < 0, was.inside[2] < 0);
        if (is.inside[2] >= 0) {
            EXPECT_TRUE(Near(is.inside[2], was.inside[2]));
        }
        for (int plate = 1; plate < 3; ++plate)
            EXPECT_TRUE(Near(is.outside[plate], was.outside[plate])) << plate;
    }
    // The strokes along the square's edge: the CMYK one now keeps the ground's cyan, the gray
    // one of the last page is a tint of black over it.
    EXPECT_LT(before[8].outside[0], kGround - kTolerance);
    EXPECT_TRUE(Near(after[8].outside[0], kGround)) << after[8].outside[0];
    EXPECT_LT(before[11].outside[0], kGround - kTolerance);
    EXPECT_TRUE(Near(after[11].outside[0], kGround)) << after[11].outside[0];
    EXPECT_TRUE(Near(after[11].outside[1], before[11].outside[1]));

    // What the records say of the gray square, the DeviceN square and the CMYK square.
    ASSERT_EQ(outcome.actual.size(), 17u);
    EXPECT_EQ(outcome.actual[12], std::vector<int>{GOColorSpaceResource::kDeviceGray});
    EXPECT_EQ(outcome.required[12], std::vector<int>{GOColorSpaceResource::kSeparation});
    ASSERT_EQ(outcome.required.size(), 17u);
    ASSERT_EQ(outcome.action.size(), 17u);
    ASSERT_EQ(outcome.mode.size(), 17u);
    EXPECT_EQ(outcome.actual[0], std::vector<int>{GOColorSpaceResource::kDeviceGray});
    EXPECT_EQ(outcome.required[0], std::vector<int>{GOColorSpaceResource::kSeparation});
    EXPECT_EQ(outcome.action[0], std::vector<int>{4309525});
    EXPECT_EQ(outcome.actual[1], std::vector<int>{GOColorSpaceResource::kDeviceRGB});
    EXPECT_EQ(outcome.actual[5], std::vector<int>{GOColorSpaceResource::kDeviceN});
    EXPECT_EQ(outcome.required[5], std::vector<int>{GOColorSpaceResource::kDeviceN});
    EXPECT_EQ(outcome.mode[3], std::vector<double>{1});
    // Both squares of page 6 paint in one renamed space, whose unused Cyan is now None.
    const std::string spaces =
        Shell(std::string(pikepdffixtures::kPython) + " -c '" +
              "import pikepdf, sys\n"
              "pdf = pikepdf.open(sys.argv[1])\n"
              "spaces = pdf.pages[5].Resources.get(\"/ColorSpace\", {})\n"
              "for key in sorted(spaces.keys()):\n"
              "    space = spaces[key]\n"
              "    if isinstance(space, pikepdf.Array) and str(space[0]) == \"/DeviceN\":\n"
              "        print(\" \".join(str(name) for name in space[1]))' '" +
              Fixture("separations-fixed.pdf") + "'");
    EXPECT_EQ(spaces, "/None /Spot1\n");
}

TEST_F(OptOnAllSepsTest, OnlyTheChosenPaintsAreTreated) {
    const struct {
        bool fill;
        bool stroke;
        Counts remaps;
        Counts modes;
    } cases[] = {
        {true,
         false,
         {1, 1, 0, 0, 0, 2, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 1},
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {false,
         true,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke));
        GOVChangeOptOnAllSeps fix(c.fill, c.stroke);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        const Outcome outcome = RunFix(fix, "separations-paint.pdf");
        EXPECT_EQ(outcome.remaps, c.remaps);
        EXPECT_EQ(outcome.modes, c.modes);
    }
}

TEST_F(OptOnAllSepsTest, OnlyObjectsOfTheIncomingSelectionAreTreated) {
    // Selected beforehand: what strokes with overprint on, the squares of pages 9 and 12. The
    // gray fill of page 9 overprints as well and is treated with its stroke. Shading resources
    // are rewritten wherever they are met, but reported only for selected objects.
    const GOVSelectByOverprint strokes(GOVSelectByOverprint::kNotChecked,
                                       GOVSelectByOverprint::kOverprintOn);
    GOVChangeOptOnAllSeps fix(true, true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    const Outcome outcome = RunFix(fix, "separations-selected.pdf", &strokes);
    EXPECT_EQ(outcome.remaps, (Counts{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(outcome.modes, (Counts{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::vector<Inks> before = Separations("separations.pdf");
    const std::vector<Inks> after = Separations("separations-selected.pdf");
    ASSERT_EQ(after.size(), 17u);
    // The gray square of page 1 still knocks the cyan out.
    EXPECT_TRUE(Near(after[0].inside[0], before[0].inside[0]));
    EXPECT_TRUE(Near(after[8].inside[0], kGround)) << after[8].inside[0];
}

TEST(OptOnAllSepsRecordTest, TheFixRunsBehindItsOwnSelection) {
    GTable<GOVisitorBase*> list;
    GOVChangeOptOnAllSeps(true, false).ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 9);
    auto code = [&list](int32_t i) {
        auto* op = dynamic_cast<GOVSelectOperator*>(list[i]);
        return op ? op->GetCode() : -1;
    };
    EXPECT_EQ(code(0), GOVSelectOperator::kDuplicateTop);
    auto* paths = dynamic_cast<GOVSelectPathFromSubPath*>(list[1]);
    ASSERT_NE(paths, nullptr);
    EXPECT_FALSE(paths->GetAllSubPaths());
    EXPECT_EQ(code(2), GOVSelectOperator::kOr);
    auto* fills = dynamic_cast<GOVSelectByOverprint*>(list[3]);
    auto* strokes = dynamic_cast<GOVSelectByOverprint*>(list[4]);
    ASSERT_NE(fills, nullptr);
    ASSERT_NE(strokes, nullptr);
    EXPECT_TRUE(fills->GetFillCheck() && fills->GetFillState() && !fills->GetStrokeCheck());
    EXPECT_TRUE(strokes->GetStrokeCheck() && strokes->GetStrokeState() && !strokes->GetFillCheck());
    EXPECT_EQ(code(5), GOVSelectOperator::kOr);
    EXPECT_EQ(code(6), GOVSelectOperator::kAnd);
    auto* copy = dynamic_cast<GOVChangeOptOnAllSeps*>(list[7]);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetChangeFillColor());
    EXPECT_FALSE(copy->GetChangeStrokeColor());
    EXPECT_EQ(code(8), GOVSelectOperator::kRemoveTop);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

TEST(OptOnAllSepsRecordTest, BothPaintsAreStoredAsTheFirstVersion) {
    GADoc doc(GAMakeInMemoryDocument());
    const struct {
        bool fill;
        bool stroke;
        int32_t version;
    } cases[] = {{true, true, 1}, {true, false, 2}, {false, true, 2}, {false, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke));
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVChangeOptOnAllSeps written(c.fill, c.stroke);
        written.WriteHeader(record);
        GTable<int32_t> versions;
        GOVChangeOptOnAllSeps read(!c.fill, !c.stroke);
        ASSERT_TRUE(read.ReadVersionList(record, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        bool flag = false;
        EXPECT_EQ(record.ReadBool(GOVChangeOptOnAllSeps::kChangeFillColorTag, flag),
                  c.version == 2);
        read.ReadHeader(record);
        EXPECT_EQ(read.GetChangeFillColor(), c.fill);
        EXPECT_EQ(read.GetChangeStrokeColor(), c.stroke);
        EXPECT_EQ(*GetValueAs<bool>(read.GetSetting(GBuffer("ChangeStrokeColor")).Get()), c.stroke);
        GString why;
        EXPECT_EQ(written.Validate(why), c.fill || c.stroke);
    }
    GString why;
    EXPECT_FALSE(GOVChangeOptOnAllSeps(false, false).Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: No fill or stroke color selected");
    GOVChangeOptOnAllSeps fix(true, true);
    EXPECT_EQ(fix.GetID(), 4321);
    EXPECT_EQ(fix.GetFlags(), 0x1F000u);
    GString text;
    fix.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Overprint on all separations");
}

} // namespace govoptonallsepstest
