// The colour-information visitor over files written by pikepdf (make_color_info_fixtures.py):
// which spaces and colours each option set gathers, the nesting depth that forms, patterns and
// pages move, the selection, the option rows of the visitor's callers, and the bound on Indexed
// spaces nested without end.
#include "visitors/services/GOVGatherColorInfo.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOColorInfoReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govgathercolorinfotest {

using colorinfotest::ColorsOf;
using colorinfotest::Sorted;
using colorinfotest::SpacesOf;
using colorinfotest::WalkDocument;
using pikepdffixtures::PathOf;
using Texts = std::vector<std::string>;

struct Options {
    bool allLevels;
    bool groupSpaces;
    bool annotations;
    bool ignoreSelection;
};

constexpr Options kEverything{true, true, true, true};

class GOVGatherColorInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_color_info_fixtures.py", mFolder));
    }

    std::string Fixture(const std::string& name) const { return mFolder->Path(name); }

    // The spaces and colours gathered over every page of the fixture.
    void Gather(const std::string& name, int32_t mode, const Options& options, Texts& spaces,
                Texts& colors) {
        GODocument doc(PathOf(Fixture(name)));
        GOColorInfoReport report(mode);
        GOVGatherColorInfo visitor(&report, options.allLevels, options.groupSpaces,
                                   options.annotations, options.ignoreSelection);
        WalkDocument(doc, visitor);
        EXPECT_EQ(visitor.GetDepth(), 0);
        spaces = SpacesOf(report);
        colors = Sorted(ColorsOf(report));
        EXPECT_EQ(report.GetIterationCount(), 0);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

// What each construct of the fixtures gives, with colours kept.
TEST_F(GOVGatherColorInfoTest, EachConstructGivesTheSpacesItPaintsWith) {
    struct Case {
        const char* file;
        Options options;
        Texts spaces;
        Texts colors;
    };
    const Case cases[] = {
        // A and B are equal dictionaries, C differs by 1e-6, within the default tolerance.
        {"equal-spaces.pdf",
         kEverything,
         {"CalRGB", "CalRGB"},
         {"CalRGB 0.1 0.2 0.3", "CalRGB 0.1 0.2 0.3"}},
        // Two fills of one colour give one value; a path that only clips gives nothing.
        {"cmyk-values.pdf",
         kEverything,
         {"DeviceCMYK", "DeviceGray"},
         {"DeviceCMYK 0.1 0.2 0.3 0.4", "DeviceCMYK 0.5 0 0 0", "DeviceGray 0.25"}},
        // The Indexed image and fill give their base; the stencil its fill colour.
        {"indexed-image.pdf",
         kEverything,
         {"DeviceGray", "DeviceRGB"},
         {"DeviceRGB 1 0 0", "DeviceRGB 1 1 1"}},
        // The coloured pattern adds nothing itself: its cell, one level down, adds its fill.
        {"tiling.pdf", {false, true, true, true}, {"DeviceCMYK"}, {"DeviceCMYK 0 0 0 1"}},
        {"tiling.pdf",
         kEverything,
         {"DeviceCMYK", "DeviceRGB"},
         {"DeviceCMYK 0 0 0 1", "DeviceRGB 0 0 1"}},
        // A shading and a shading pattern give their spaces without colours.
        {"shading.pdf", kEverything, {"DeviceGray", "Lab"}, {}},
        {"forms.pdf",
         kEverything,
         {"CalGray", "DeviceCMYK", "DeviceGray", "DeviceRGB"},
         {"DeviceGray 0.5", "DeviceRGB 0 1 0", "DeviceRGB 1 0 0"}},
        // Only the top level: the form's group space, not what the form paints; page 2 is at
        // the top level again.
        {"forms.pdf",
         {false, true, true, true},
         {"CalGray", "DeviceCMYK", "DeviceRGB"},
         {"DeviceRGB 0 1 0", "DeviceRGB 1 0 0"}},
        {"forms.pdf",
         {true, false, true, true},
         {"DeviceGray", "DeviceRGB"},
         {"DeviceGray 0.5", "DeviceRGB 0 1 0", "DeviceRGB 1 0 0"}},
        // Square: C and IC; Text: C only; Line: C and IC; the appearance's form one level down.
        {"annotations.pdf",
         kEverything,
         {"DeviceCMYK", "DeviceGray", "DeviceRGB"},
         {"DeviceCMYK 0 0 0 0.5", "DeviceCMYK 0 0 0 1", "DeviceGray 0.2", "DeviceGray 0.5",
          "DeviceRGB 0 0 1", "DeviceRGB 0 1 0", "DeviceRGB 0 1 1", "DeviceRGB 1 0 0"}},
        {"annotations.pdf",
         {false, true, true, true},
         {"DeviceCMYK", "DeviceGray", "DeviceRGB"},
         {"DeviceCMYK 0 0 0 1", "DeviceGray 0.2", "DeviceGray 0.5", "DeviceRGB 0 0 1",
          "DeviceRGB 0 1 0", "DeviceRGB 0 1 1", "DeviceRGB 1 0 0"}},
        // Without annotations the form inside the appearance leaves page 2 at the top level.
        {"annotations.pdf",
         {false, true, false, true},
         {"DeviceRGB"},
         {"DeviceRGB 0 1 1", "DeviceRGB 1 0 0"}},
        {"annotations.pdf",
         {true, true, false, true},
         {"DeviceRGB"},
         {"DeviceRGB 0 1 1", "DeviceRGB 1 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.options.allLevels ? " all levels" : " top") +
                     (c.options.groupSpaces ? " groups" : ""));
        Texts spaces, colors;
        Gather(c.file, GOColorInfoReport::kCollectValues, c.options, spaces, colors);
        EXPECT_EQ(spaces, c.spaces);
        EXPECT_EQ(colors, c.colors);
    }
}

// The option rows of the visitor's callers over the page with groups and a form, and the page
// after it, and over the annotated page.
TEST_F(GOVGatherColorInfoTest, CallersOptionRowsGatherWhatTheyAskFor) {
    struct Case {
        const char* caller;
        int32_t mode;
        Options options;
        Texts spaces;
        Texts colors;
        Texts annotatedSpaces;
    };
    const Case cases[] = {
        {"device-colour scan",
         0,
         {true, true, true, true},
         {"CalGray", "DeviceCMYK", "DeviceGray", "DeviceRGB"},
         {},
         {"DeviceCMYK", "DeviceGray", "DeviceRGB"}},
        {"default-colours fix",
         0,
         {false, true, false, true},
         {"CalGray", "DeviceCMYK", "DeviceRGB"},
         {},
         {"DeviceRGB"}},
        {"non-solid colours",
         1,
         {true, false, false, true},
         {"DeviceGray", "DeviceRGB"},
         {"DeviceGray 0.5", "DeviceRGB 0 1 0", "DeviceRGB 1 0 0"},
         {"DeviceRGB"}},
        {"spot colorants for marks",
         0,
         {true, false, false, true},
         {"DeviceGray", "DeviceRGB"},
         {},
         {"DeviceRGB"}},
        {"renderer's inks",
         0,
         {true, true, false, true},
         {"CalGray", "DeviceCMYK", "DeviceGray", "DeviceRGB"},
         {},
         {"DeviceRGB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        Texts spaces, colors;
        Gather("forms.pdf", c.mode, c.options, spaces, colors);
        EXPECT_EQ(spaces, c.spaces);
        EXPECT_EQ(colors, c.colors);
        Gather("annotations.pdf", c.mode, c.options, spaces, colors);
        EXPECT_EQ(spaces, c.annotatedSpaces);
    }
}

// Without ignoring the selection only selected objects count: the path selected on page 2, and
// nothing of page 1 (neither its objects nor its group).
TEST_F(GOVGatherColorInfoTest, OnlySelectedObjectsUnlessTheSelectionIsIgnored) {
    GODocument doc(PathOf(Fixture("forms.pdf")));
    // Held, so that the walk meets the same page and content.
    const GSharedObject<GOPage> page = doc.GetPage(1);
    auto* path = dynamic_cast<GOPath*>(page->GetContent()->GetAt(0));
    ASSERT_NE(path, nullptr);
    path->PushSelection(true);
    GOColorInfoReport report(GOColorInfoReport::kCollectValues);
    GOVGatherColorInfo visitor(&report, true, true, true, false);
    EXPECT_EQ(visitor.OperandCount(), 1);
    WalkDocument(doc, visitor);
    EXPECT_EQ(SpacesOf(report), Texts{"DeviceRGB"});
    EXPECT_EQ(ColorsOf(report), Texts{"DeviceRGB 0 1 0"});
    EXPECT_EQ(GOVGatherColorInfo(&report, true, true, true, true).OperandCount(), 0);
}

// The identity of an inform action that changes nothing; its copy shares the report and keeps
// the options and the depth it was made at.
TEST_F(GOVGatherColorInfoTest, CopyKeepsTheReportOptionsAndDepth) {
    GODocument doc(PathOf(Fixture("forms.pdf")));
    GOColorInfoReport report(0);
    GOVGatherColorInfo visitor(&report, false, true, false, true);
    EXPECT_EQ(visitor.GetID(), GOVGatherColorInfo::kVisitorID);
    EXPECT_EQ(visitor.GetKind(), 3);
    EXPECT_EQ(visitor.ModificationFlags(), 0);
    GString why;
    EXPECT_TRUE(visitor.Validate(why));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    visitor.VisitPage(page.Get());
    EXPECT_EQ(visitor.GetDepth(), 1);
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    auto* gatherer = dynamic_cast<GOVGatherColorInfo*>(copy.get());
    ASSERT_NE(gatherer, nullptr);
    EXPECT_EQ(gatherer->GetDepth(), 1);
    EXPECT_EQ(gatherer->OperandCount(), 0);
    // Its walk of page 2 goes on at the copied depth and fills the shared report, which holds
    // page 1's group space already.
    visitor.LeavePage(page.Get());
    gatherer->LeavePage(page.Get());
    colorinfotest::WalkPage(doc, 1, *gatherer);
    EXPECT_EQ(SpacesOf(report), (Texts{"DeviceCMYK", "DeviceRGB"}));
    EXPECT_EQ(gatherer->GetDepth(), 0);
}

// Indexed spaces nested sixteen deep still give their base; one level more is left out rather
// than followed on.
TEST_F(GOVGatherColorInfoTest, NestedIndexedSpacesStopAtTheBound) {
    GODocument doc(PathOf(Fixture("nested.pdf")));
    const Texts expected[] = {{"DeviceRGB"}, {}};
    for (int32_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        GOColorInfoReport report(0);
        GOVGatherColorInfo visitor(&report, true, true, true, true);
        colorinfotest::WalkPage(doc, page, visitor);
        EXPECT_EQ(SpacesOf(report), expected[page]);
    }
}

} // namespace govgathercolorinfotest
