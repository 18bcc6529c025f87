// Hems or pockets: the record and settings, the overlap, and runs as an action of a list over
// pages pikepdf wrote. The outputs pass qpdf --check, the forms qpdf reads in them have the boxes
// and mirror matrices the sides ask for, and mutool and pdftoppm renders of output and input
// compared with numpy show the strips and corners as the input next to the trim line mirrored
// (see ExpectRendersAsHemmed for the shares of pixels off by more than 24 of 255), the trim area
// unchanged.
#include "visitors/bleed/GOVAddHemsOrPockets.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace govaddhemsorpocketstest {

using R = GRectBase<double>;
using runlistfixture::Entries;

GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

TEST(GOVAddHemsOrPocketsRecordTest, SettingsGoThroughTheRecordAndBack) {
    const GADoc doc(GAMakeInMemoryDocument());
    GOVAddHemsOrPockets hems;
    hems.SetHem(GOVAddHemsOrPockets::kBottom, false);
    hems.SetHemCorners(false);
    hems.SetTrimMargin(2.5);
    const GOTaggedRecord record = NewRecord(doc);
    hems.WriteSettings(record);
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    bool bottom = true;
    ASSERT_TRUE(record.ReadBool(GOVAddHemsOrPockets::kHemBottomTag, bottom));
    EXPECT_FALSE(bottom);
    double margin = 0;
    ASSERT_TRUE(record.ReadDouble(GOVAddHemsOrPockets::kTrimMarginTag, margin));
    EXPECT_DOUBLE_EQ(margin, 2.5);

    GOVAddHemsOrPockets back;
    ASSERT_TRUE(back.ReadSettings(record));
    EXPECT_TRUE(back.GetHem(GOVAddHemsOrPockets::kLeft));
    EXPECT_FALSE(back.GetHem(GOVAddHemsOrPockets::kBottom));
    EXPECT_TRUE(back.GetHem(GOVAddHemsOrPockets::kRight));
    EXPECT_TRUE(back.GetHem(GOVAddHemsOrPockets::kTop));
    EXPECT_FALSE(back.GetHemCorners());
    EXPECT_DOUBLE_EQ(back.GetTrimMargin(), 2.5);
    // The values are published as read.
    const bool* corners = GetValueAs<bool>(back.GetSetting(GBuffer("HemCorners")).Get());
    ASSERT_NE(corners, nullptr);
    EXPECT_FALSE(*corners);
}

TEST(GOVAddHemsOrPocketsRecordTest, AbsentTagsReadAsFalseOrZeroAndOtherVersionsAsTheReset) {
    const GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        const char* name;
        std::vector<int32_t> versions;
        bool read;
    };
    // No version list is version 1: the six tags are read, absent ones as false or 0. A list
    // of versions above 1 reads nothing and keeps the reset values.
    const Case cases[] = {{"no version list", {}, true}, {"[1]", {1}, true}, {"[2]", {2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOTaggedRecord record = NewRecord(doc);
        if (!c.versions.empty()) {
            GTable<int32_t> versions;
            for (int32_t v : c.versions)
                versions.Append(v);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        }
        // A margin of another type reads as 0 as well.
        record.WriteBool(GOVAddHemsOrPockets::kTrimMarginTag, true);
        GOVAddHemsOrPockets back;
        back.SetTrimMargin(7);
        back.SetHemCorners(false);
        back.ReadSettings(record);
        for (int32_t side = 0; side < 4; ++side)
            EXPECT_EQ(back.GetHem(side), !c.read) << side;
        EXPECT_EQ(back.GetHemCorners(), !c.read);
        EXPECT_DOUBLE_EQ(back.GetTrimMargin(), 0);
    }
}

TEST(GOVAddHemsOrPocketsRecordTest, SettingsLoadOnlyFromTheirOwnTypes) {
    GOVAddHemsOrPockets hems;
    EXPECT_EQ(hems.GetID(), 4929);
    EXPECT_EQ(hems.GetFlags(), 0xC01F080u);
    EXPECT_EQ(hems.GetCategory(), 2);
    for (const char* key : {"HemLeft", "HemBottom", "HemRight", "HemTop", "HemCorners"}) {
        const bool* value = GetValueAs<bool>(hems.GetSetting(GBuffer(key)).Get());
        ASSERT_NE(value, nullptr) << key;
        EXPECT_TRUE(*value) << key;
    }
    const double* margin = GetValueAs<double>(hems.GetSetting(GBuffer("TrimMargin")).Get());
    ASSERT_NE(margin, nullptr);
    EXPECT_DOUBLE_EQ(*margin, 0);

    Set(hems, "HemTop", false);
    Set(hems, "TrimMargin", 4.0);
    // Values of other types leave their settings.
    Set(hems, "HemLeft", int32_t(0));
    Set(hems, "HemCorners", 0.0);
    hems.LoadSettings();
    EXPECT_FALSE(hems.GetHem(GOVAddHemsOrPockets::kTop));
    EXPECT_TRUE(hems.GetHem(GOVAddHemsOrPockets::kLeft));
    EXPECT_TRUE(hems.GetHemCorners());
    EXPECT_DOUBLE_EQ(hems.GetTrimMargin(), 4);
    std::unique_ptr<GOVisitorBase> clone(hems.Clone());
    auto* copy = dynamic_cast<GOVAddHemsOrPockets*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetHem(GOVAddHemsOrPockets::kTop));
    EXPECT_DOUBLE_EQ(copy->GetTrimMargin(), 4);
    GString why;
    EXPECT_TRUE(hems.Validate(why));
}

TEST(GOVAddHemsOrPocketsRecordTest, TheOverlapIsAThousandthOfTheDiagonalAtMostAQuarterPoint) {
    const struct {
        const char* name;
        R trim;
        double overlap;
    } cases[] = {
        {"595 x 842", R(0, 0, 595, 842), 0.25},
        {"100 x 100", R(10, 10, 110, 110), 0.1414213562},
        {"an infinite edge", R(0, 0, HUGE_VAL, 100), 0.25},
        {"both edges infinite", R(-HUGE_VAL, 0, HUGE_VAL, 100), 0.25},
        {"empty", R(5, 5, 5, 5), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GOVAddHemsOrPockets::OverlapOf(c.trim), c.overlap, 1e-9) << c.name;
}

// One form a page paints as qpdf reads it: its box, matrix, knockout flag and the forms it
// paints.
struct Form {
    std::vector<double> bbox;
    std::vector<double> matrix;
    bool knockout = false;
    std::vector<Form> children;

    // The box mapped through the matrix, where the form shows on its parent.
    R Placed() const {
        const double xs[2] = {bbox[0], bbox[2]};
        const double ys[2] = {bbox[1], bbox[3]};
        R out(HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
        for (double x : xs)
            for (double y : ys) {
                const double px = matrix[0] * x + matrix[2] * y + matrix[4];
                const double py = matrix[1] * x + matrix[3] * y + matrix[5];
                out.mX0 = std::min(out.mX0, px);
                out.mY0 = std::min(out.mY0, py);
                out.mX1 = std::max(out.mX1, px);
                out.mY1 = std::max(out.mY1, py);
            }
        return out;
    }
};

::testing::AssertionResult Near(const R& got, const R& want, double tolerance = 1e-3) {
    if (std::fabs(got.mX0 - want.mX0) > tolerance || std::fabs(got.mY0 - want.mY0) > tolerance ||
        std::fabs(got.mX1 - want.mX1) > tolerance || std::fabs(got.mY1 - want.mY1) > tolerance)
        return ::testing::AssertionFailure()
               << "(" << got.mX0 << " " << got.mY0 << " " << got.mX1 << " " << got.mY1 << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const std::vector<double>& got, const std::vector<double>& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " numbers";
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i] - want[i]) > 1e-3) {
            std::ostringstream text;
            for (double v : got)
                text << v << " ";
            return ::testing::AssertionFailure() << text.str();
        }
    return ::testing::AssertionSuccess();
}

class HemsRunTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_hem_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    static void TearDownTestSuite() {
        sInputRenders.clear();
        sFolder.reset();
    }

    static std::string Output(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
        return output;
    }

    // Runs the action over the fixture and saves the result, which qpdf checks; the instances
    // of each page go to mInstances.
    std::string RunOver(const GOVAddHemsOrPockets& hems, const std::string& fixture) {
        const std::string out = mOut.Path("out-" + std::to_string(mRuns++) + ".pdf");
        {
            GODocument document(pikepdffixtures::PathOf(sFolder->Path(fixture)));
            Entries entries;
            runlistfixture::Expand({&hems}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            auto* run = runlistfixture::EntryOf<GOVAddHemsOrPockets>(entries);
            EXPECT_NE(run, nullptr);
            if (run == nullptr)
                return out;
            mInstances = PageInstances(document, run->GetRecordConfiguration());
            // The forms of the last page are forgotten once it is left.
            EXPECT_TRUE(run->GetAddedForms().empty());
            EXPECT_EQ(Messages(document, run->GetRecordConfiguration()),
                      (mInstances == std::vector<int>(mInstances.size(), 0)
                           ? std::vector<int32_t>{}
                           : std::vector<int32_t>{4312660}));
            mLastAdded = LastAddedOf(*pages[0]);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        const std::string check = Output("qpdf --check '" + out + "' 2>&1");
        EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
        return out;
    }

    // For each object of the page's only form, in order, whether it and the first object inside
    // it carry the last-added mark; empty when the page holds no single form.
    static std::vector<std::pair<bool, bool>> LastAddedOf(GOPage& page) {
        std::vector<std::pair<bool, bool>> marks;
        GOContent* content = page.GetContent();
        auto* container = content && content->GetCount() == 1
                              ? dynamic_cast<GOForm*>(content->GetAt(0))
                              : nullptr;
        if (container == nullptr || container->GetContent() == nullptr)
            return marks;
        const auto marked = [](const GOObject* object) {
            return object && (object->GetUserFlags() & 2) != 0;
        };
        for (int32_t i = 0; i < container->GetContent()->GetCount(); ++i) {
            auto* form = dynamic_cast<GOForm*>(container->GetContent()->GetAt(i));
            const GOContentObject* inner =
                form && form->GetContent() && form->GetContent()->GetCount()
                    ? form->GetContent()->GetAt(0)
                    : nullptr;
            marks.emplace_back(marked(form), marked(inner));
        }
        return marks;
    }

    // The forms the page paints, read by qpdf; the page's count of painted objects in painted.
    std::vector<Form> FormsOf(const std::string& file, int page, int& painted) {
        std::istringstream lines(Output(std::string(pikepdffixtures::kPython) +
                                        " " QZV_SOURCE_DIR
                                        "/tests/visitors/bleed/hem_forms_of.py '" +
                                        file + "' " + std::to_string(page)));
        std::vector<Form> top;
        std::string line;
        painted = -1;
        while (std::getline(lines, line)) {
            if (line.rfind("page ", 0) == 0) {
                painted = std::stoi(line.substr(5));
                continue;
            }
            const size_t depth = line.find_first_not_of(' ') / 2;
            std::istringstream words(line.substr(depth * 2 + 5));
            Form form;
            form.bbox.resize(4);
            form.matrix.resize(6);
            for (double& v : form.bbox)
                words >> v;
            for (double& v : form.matrix)
                words >> v;
            int knockout = 0;
            words >> knockout;
            form.knockout = knockout != 0;
            std::vector<Form>* into = &top;
            for (size_t d = 0; d < depth && !into->empty(); ++d)
                into = &into->back().children;
            into->push_back(form);
        }
        return top;
    }

    // The tool's render of the fixture's page, made once for the comparisons of the suite (the
    // fixtures are written once per test process).
    static std::string InputRender(const std::string& in, int page, const std::string& tool) {
        const std::string key = in + " " + std::to_string(page) + " " + tool;
        auto found = sInputRenders.find(key);
        if (found != sInputRenders.end())
            return found->second;
        const std::string path =
            sFolder->Path("render-" + std::to_string(sInputRenders.size()) + ".ppm");
        Output(std::string(pikepdffixtures::kPython) +
               " " QZV_SOURCE_DIR "/tests/visitors/bleed/hem_mirror_difference.py --render '" + in +
               "' " + std::to_string(page) + " " + tool + " '" + path + "'");
        sInputRenders.emplace(key, path);
        return path;
    }

    // The shares of pixels off per region of the page (hem_mirror_difference.py).
    std::map<std::string, double> Differences(const std::string& in, const std::string& out,
                                              int page, const std::string& sides, bool corners,
                                              const std::string& tool) {
        std::istringstream lines(
            Output(std::string(pikepdffixtures::kPython) +
                   " " QZV_SOURCE_DIR "/tests/visitors/bleed/hem_mirror_difference.py '" + in +
                   "' '" + out + "' " + std::to_string(page) + " '" + sides + "' " +
                   (corners ? "1" : "0") + " " + tool + " '" + InputRender(in, page, tool) + "'"));
        std::map<std::string, double> shares;
        std::string name;
        double share = 0;
        while (lines >> name >> share)
            shares[name] = share;
        return shares;
    }

    // Both tools' renders of both pages: mutool's within 1% everywhere; pdftoppm's, whose forms
    // in a knockout group take an edge line of pixels more, within 1% in the trim box and 10%
    // in the strips and corners (a strip is 36 pixels deep).
    void ExpectRendersAsHemmed(const std::string& out, const std::string& sides, bool corners) {
        for (const char* tool : {"mutool", "pdftoppm"})
            for (int page : {1, 2}) {
                SCOPED_TRACE(std::string(tool) + " page " + std::to_string(page));
                const std::map<std::string, double> shares =
                    Differences(sSourceOf(), out, page, sides, corners, tool);
                // The trim box, four strips, four corners and a band beyond each hemmed side.
                ASSERT_EQ(shares.size(), 9 + sides.size());
                const bool strict = std::string(tool) == "mutool";
                for (const auto& share : shares)
                    EXPECT_LE(share.second, strict || share.first == "trim" ? 0.01 : 0.10)
                        << share.first;
            }
    }

    static std::string sSourceOf() { return sFolder->Path("hems.pdf"); }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    static std::map<std::string, std::string> sInputRenders;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    std::vector<int> mInstances;
    std::vector<std::pair<bool, bool>> mLastAdded;
};

std::unique_ptr<scratch::ScratchFolder> HemsRunTest::sFolder;
std::map<std::string, std::string> HemsRunTest::sInputRenders;

// Media 635 x 882, trim (20, 20, 615, 862), bleed 9 points beyond: v = 0.25.
const R kTrim(20, 20, 615, 862);
const R kBleed(11, 11, 624, 871);
const double kV = 0.25;

TEST_F(HemsRunTest, EverySideAndCornerIsAMirroredCopyBehindTheCutArtwork) {
    GOVAddHemsOrPockets hems;
    const std::string out = RunOver(hems, "hems.pdf");
    // Four corners and four sides per page, each reported when the walk entered it.
    EXPECT_EQ(mInstances, (std::vector<int>{8, 8}));
    // The copies and what they hold are marked as last added; the artwork form is not, nor
    // the page's objects in it.
    std::vector<std::pair<bool, bool>> marks(8, {true, true});
    marks.emplace_back(false, false);
    EXPECT_EQ(mLastAdded, marks);
    ExpectRendersAsHemmed(out, "LBRT", true);

    int painted = 0;
    const std::vector<Form> forms = FormsOf(out, 1, painted);
    EXPECT_EQ(painted, 1);
    ASSERT_EQ(forms.size(), 1u);
    const Form& container = forms[0];
    EXPECT_TRUE(container.knockout);
    EXPECT_TRUE(Near(container.Placed(), R(0, 0, 635, 882)));
    ASSERT_EQ(container.children.size(), 9u);
    // Corners left-bottom, bottom-right, right-top, top-left; then the sides left, bottom, right,
    // top; then the artwork on top, cut at the trim box.
    const double l = 2 * kTrim.mX0 + kV, b = 2 * kTrim.mY0 + kV;
    const double r = 2 * kTrim.mX1 - kV, t = 2 * kTrim.mY1 - kV;
    const struct {
        const char* name;
        std::vector<double> matrix;
        R placed;
    } want[] = {
        {"left-bottom", {-1, 0, 0, -1, l, b}, R(11, 11, 20 + kV, 20 + kV)},
        {"bottom-right", {-1, 0, 0, -1, r, b}, R(615 - kV, 11, 624, 20 + kV)},
        {"right-top", {-1, 0, 0, -1, r, t}, R(615 - kV, 862 - kV, 624, 871)},
        {"top-left", {-1, 0, 0, -1, l, t}, R(11, 862 - kV, 20 + kV, 871)},
        {"left", {-1, 0, 0, 1, l, 0}, R(11, 20, 20 + kV, 862)},
        {"bottom", {1, 0, 0, -1, 0, b}, R(20, 11, 615, 20 + kV)},
        {"right", {-1, 0, 0, 1, r, 0}, R(615 - kV, 20, 624, 862)},
        {"top", {1, 0, 0, -1, 0, t}, R(20, 862 - kV, 615, 871)},
        {"artwork", {1, 0, 0, 1, 0, 0}, kTrim},
    };
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_TRUE(Near(container.children[i].matrix, want[i].matrix));
        EXPECT_TRUE(Near(container.children[i].Placed(), want[i].placed));
        // Each copy holds copies of the page's own objects, none of them a form.
        EXPECT_EQ(container.children[i].children.size(), 0u);
    }
}

TEST_F(HemsRunTest, ChosenSidesAloneAreHemmedAndCornersNeedBothNeighbours) {
    const struct {
        const char* name;
        bool left, bottom, right, top, corners;
        const char* sides;
        int forms;
        R kept;
    } cases[] = {
        {"left only", true, false, false, false, true, "L", 1, R(20, 0, 635, 882)},
        {"left and right", true, false, true, false, true, "LR", 2, R(20, 0, 615, 882)},
        {"bottom and right", false, true, true, false, true, "BR", 3, R(0, 20, 615, 882)},
        {"every side, no corners", true, true, true, true, false, "LBRT", 4, kTrim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVAddHemsOrPockets hems;
        // As an action list sets them: by key, then loaded.
        Set(hems, "HemLeft", c.left);
        Set(hems, "HemBottom", c.bottom);
        Set(hems, "HemRight", c.right);
        Set(hems, "HemTop", c.top);
        Set(hems, "HemCorners", c.corners);
        hems.LoadSettings();
        const std::string out = RunOver(hems, "hems.pdf");
        EXPECT_EQ(mInstances, (std::vector<int>{c.forms, c.forms}));
        ExpectRendersAsHemmed(out, c.sides, c.corners);
        int painted = 0;
        const std::vector<Form> forms = FormsOf(out, 1, painted);
        ASSERT_EQ(forms.size(), 1u);
        ASSERT_EQ(forms[0].children.size(), size_t(c.forms + 1));
        EXPECT_TRUE(Near(forms[0].children.back().Placed(), c.kept));
    }
}

TEST_F(HemsRunTest, ABleedBoxEqualToTheTrimBoxNeedsATrimMargin) {
    {
        SCOPED_TRACE("no margin: the page is untouched");
        GOVAddHemsOrPockets hems;
        const std::string out = RunOver(hems, "flush.pdf");
        EXPECT_EQ(mInstances, (std::vector<int>{0}));
        int painted = 0;
        EXPECT_TRUE(FormsOf(out, 1, painted).empty());
        EXPECT_EQ(painted, 0);
    }
    {
        SCOPED_TRACE("a margin of 1: hems 1 point deep, the artwork cut 1 point inside");
        GOVAddHemsOrPockets hems;
        hems.SetTrimMargin(1);
        const std::string out = RunOver(hems, "flush.pdf");
        EXPECT_EQ(mInstances, (std::vector<int>{8}));
        int painted = 0;
        const std::vector<Form> forms = FormsOf(out, 1, painted);
        ASSERT_EQ(forms.size(), 1u);
        ASSERT_EQ(forms[0].children.size(), 9u);
        EXPECT_TRUE(Near(forms[0].children[8].Placed(), R(21, 21, 614, 861)));
        // The left side: from the trim edge (the bleed edge) to v inside the moved edge.
        EXPECT_TRUE(Near(forms[0].children[4].Placed(), R(20, 21, 21 + kV, 861)));
        EXPECT_TRUE(Near(forms[0].children[4].matrix, {-1, 0, 0, 1, 42 + kV, 0}));
    }
}

} // namespace govaddhemsorpocketstest
