// The page scaling factor's removal and change run as action lists over files pikepdf wrote:
// pikepdf reads the boxes, /UserUnit and annotation rectangles of each output, pdftoppm renders
// a page whose factor was baked in like the file pikepdf made by wrapping the content in the
// scale, and qpdf accepts every output.
#include "visitors/editing/GOVChangeScalingFactor.h"
#include "visitors/output/GOVRemoveScalingFactor.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace govpagescalingfactortest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

class PageScalingFactorTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_scaling_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The action run over the input and the document saved as output; the instances of each
    // given record, counted before the save.
    std::vector<int> RunAndSave(const std::string& input, const std::string& output,
                                const GOVisitorBase& action) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> counts;
        GOVisitorBase* entry = nullptr;
        for (const auto& e : entries)
            if (e->GetID() == action.GetID())
                entry = e.get();
        if (auto* remove = dynamic_cast<GOVRemoveScalingFactor*>(entry)) {
            counts.push_back(Instances(document, remove->GetRecordConfiguration()));
            counts.push_back(Instances(document, remove->GetAppliedConfiguration()));
            counts.push_back(Instances(document, remove->GetFailureConfiguration()));
        } else if (entry != nullptr) {
            counts.push_back(Instances(document, entry->GetRecordConfiguration()));
            mTheValues.clear();
            mFinalValues.clear();
            for (const char* key : {"TheValue", "FinalValue"})
                for (const GrValueRef& value :
                     Values(document, entry->GetRecordConfiguration(), key))
                    if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                        (key[0] == 'T' ? mTheValues : mFinalValues).push_back(number->GetValue());
        }
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return counts;
    }

    static std::string Geometry(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/editing/scaling_probe.py '" + file + "'");
    }

    // The pixels of the two files' first pages rendered by pdftoppm (which does not apply
    // /UserUnit) that differ by more than 24 of 255 in a channel, as a share of all pixels.
    static double OffPixels(const std::string& a, const std::string& b) {
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "d=ImageChops.difference(a,b).getdata()\n"
            "print(sum(1 for p in d if max(p)>24)/float(len(d)))\" '" +
            a + "-page-1.ppm' '" + b + "-page-1.ppm'");
        return std::stod(out);
    }

    std::vector<double> mTheValues;
    std::vector<double> mFinalValues;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> PageScalingFactorTest::sFolder;

const char* const kSixHundred = "media=[0 0 600 600] crop=- trim=- unit=- annots=[50 100 90 140]\n";

// Removing the factor: applied (scaled) or simply dropped, refused out of range.
TEST_F(PageScalingFactorTest, TheRemovalBakesInOrDropsTheFactor) {
    const struct {
        const char* input;
        bool scale;
        const char* geometry;
        // Instances of the own, the applied and the failure record.
        std::vector<int> counts;
        // The file the output renders like; null for none.
        const char* renders;
    } kCases[] = {
        {"unit2.pdf",
         true,
         "media=[0 0 1200 1200] crop=[20 20 1180 1180] trim=[40 40 1160 1160] unit=- "
         "annots=[100 200 180 280]\n",
         {0, 1, 0},
         "unit2-expected.pdf"},
        // Scaled, the media box would reach 40000.
        {"huge.pdf",
         true,
         "media=[0 0 20000 20000] crop=- trim=- unit=2 annots=[50 100 90 140]\n",
         {0, 0, 1},
         nullptr},
        // A factor of 1 within the tolerance goes without any scaling.
        {"nearly-one.pdf", true, kSixHundred, {0, 1, 0}, nullptr},
        {"unit3.pdf", false, kSixHundred, {1, 0, 0}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.input);
        const std::string output = Fixture(std::string("removed-") + c.input);
        GOVRemoveScalingFactor remove(c.scale);
        remove.SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(RunAndSave(Fixture(c.input), output, remove), c.counts);
        EXPECT_EQ(Geometry(output), c.geometry);
        if (c.renders) {
            EXPECT_LT(OffPixels(output, Fixture(c.renders)), 0.01);
        }
    }
}

TEST_F(PageScalingFactorTest, TheChangeSetsMultipliesOrChoosesTheFactor) {
    const struct {
        const char* name;
        const char* input;
        double set;
        double multiply;
        int32_t option;
        bool keep;
        const char* geometry;
        int instances;
        std::vector<double> theValues;
        std::vector<double> finalValues;
        const char* renders;
    } kCases[] = {
        {"optimal leaves 14400 alone",
         "square.pdf",
         1,
         2,
         2,
         false,
         "media=[0 0 14400 14400] crop=- trim=- unit=- annots=[50 100 90 140]\n",
         0,
         {},
         {},
         nullptr},
        // 14401 wide needs a factor of 2: everything halves, whatever the keep flag.
        {"optimal halves 14401",
         "wide.pdf",
         1,
         2,
         2,
         false,
         "media=[0 0 7200.5 50] crop=- trim=- unit=2 annots=[25 50 45 70]\n",
         2,
         {1},
         {2},
         "wide-expected.pdf"},
        {"set without keeping",
         "plain.pdf",
         3,
         2,
         0,
         false,
         "media=[0 0 300 300] crop=- trim=- unit=3 annots=[50 100 90 140]\n",
         2,
         {1},
         {3},
         nullptr},
        {"set keeping",
         "plain.pdf",
         2,
         2,
         0,
         true,
         "media=[0 0 150 150] crop=- trim=- unit=2 annots=[25 50 45 70]\n",
         2,
         {1},
         {2},
         "plain-half-expected.pdf"},
        {"set to the current factor",
         "unit15.pdf",
         1.5,
         2,
         0,
         true,
         "media=[0 0 600 600] crop=- trim=- unit=1.5 annots=[50 100 90 140]\n",
         0,
         {},
         {},
         nullptr},
        {"set to no factor",
         "unit15.pdf",
         -1,
         2,
         0,
         false,
         "media=[0 0 600 600] crop=- trim=- unit=1.5 annots=[50 100 90 140]\n",
         0,
         {},
         {},
         nullptr},
        {"multiply without keeping",
         "unit15.pdf",
         1,
         2,
         1,
         false,
         "media=[0 0 600 600] crop=- trim=- unit=3 annots=[50 100 90 140]\n",
         2,
         {2},
         {3},
         nullptr},
        {"multiply keeping",
         "plain.pdf",
         1,
         2,
         1,
         true,
         "media=[0 0 150 150] crop=- trim=- unit=2 annots=[25 50 45 70]\n",
         2,
         {2},
         {2},
         "plain-half-expected.pdf"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string output = Fixture(std::string("changed-") + c.name + ".pdf");
        GOVChangeScalingFactor change(c.set, c.multiply, c.option, c.keep);
        change.SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(RunAndSave(Fixture(c.input), output, change), std::vector<int>{c.instances});
        EXPECT_EQ(Geometry(output), c.geometry);
        EXPECT_EQ(mTheValues, c.theValues);
        EXPECT_EQ(mFinalValues, c.finalValues);
        if (c.renders) {
            EXPECT_LT(OffPixels(output, Fixture(c.renders)), 0.01);
        }
    }
}

// A media box side that no file can hold but a page built in memory can: no factor brings an
// endless side within the limit, so the automatic choice leaves the page as it is instead of
// writing an endless /UserUnit.
TEST_F(PageScalingFactorTest, TheOptimalChoiceLeavesAnEndlessPageAlone) {
    const double kEndless = HUGE_VAL;
    const struct {
        const char* name;
        double box[4];
    } kCases[] = {
        {"endless width", {0, 0, kEndless, 300}},
        {"endless height", {0, 0, 300, kEndless}},
        {"endless below", {0, -kEndless, 300, 300}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GODocument document(pikepdffixtures::PathOf(Fixture("plain.pdf")));
        std::vector<GSharedObject<GOPage>> pages{document.GetPage(0)};
        const GADict& dict = pages[0]->GetPageDict();
        GAArray box(dict.GetDoc(), GAObjectImp::kCreateDirect);
        for (double side : c.box)
            box.Append(GANumber(dict.GetDoc(), side, GAObjectImp::kCreateDirect));
        dict.Put("MediaBox", box);
        GOVChangeScalingFactor change(1, 2, GOVChangeScalingFactor::kOptimalFactor, true);
        change.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&change}, entries);
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVChangeScalingFactor>(entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Instances(document, entry->GetRecordConfiguration()), 0);
        EXPECT_FALSE(dict.HasKey("UserUnit"));
        EXPECT_EQ(pages[0]->GetUserUnit(), 1);
        // The content was not rescaled either.
        const GRectBase<double> media = pages[0]->GetBox(GOPage::kMediaBox, false, 0);
        EXPECT_EQ(media.mX0, c.box[0]);
        EXPECT_EQ(media.mY0, c.box[1]);
    }
}

// Setting the factor needs the document's permission to change it: a document that forbids
// changes keeps its pages as they were and nothing is reported.
TEST_F(PageScalingFactorTest, ADocumentThatMayNotChangeKeepsItsFactor) {
    for (const int32_t option :
         {GOVChangeScalingFactor::kSetFactor, GOVChangeScalingFactor::kMultiplyFactor}) {
        SCOPED_TRACE(option);
        GODocument document(pikepdffixtures::PathOf(Fixture("locked.pdf")));
        std::vector<GSharedObject<GOPage>> pages;
        GOVChangeScalingFactor change(3, 2, option, true);
        change.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&change}, entries);
        Run(entries, document, pages);
        auto* entry = runlistfixture::EntryOf<GOVChangeScalingFactor>(entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Instances(document, entry->GetRecordConfiguration()), 0);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_FALSE(pages[0]->GetPageDict().HasKey("UserUnit"));
        const GRectBase<double> media = pages[0]->GetBox(GOPage::kMediaBox, false, 0);
        EXPECT_EQ(media.mX1, 300);
    }
}

TEST(GOVPageScalingFactorSettingsTest, RecordsSettingsAndNames) {
    ASSERT_TRUE(GOVLibraryStartup());
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeScalingFactor written(1.25, 3.5, GOVChangeScalingFactor::kMultiplyFactor, true);
    written.WriteSettings(record);
    GOVChangeScalingFactor read(1.0, 2.0, 0, false);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetSetFactor(), 1.25);
    EXPECT_EQ(read.GetMultiplier(), 3.5);
    EXPECT_EQ(read.GetOption(), GOVChangeScalingFactor::kMultiplyFactor);
    EXPECT_TRUE(read.GetKeepEffectiveValues());
    GString name;
    read.GetName(name);
    EXPECT_TRUE(name == GString("Change page scaling factor"));

    const GOTaggedRecord removal(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVRemoveScalingFactor(true).WriteSettings(removal);
    GOVRemoveScalingFactor remove(false);
    EXPECT_EQ(remove.GetID(), GOVRemoveScalingFactor::kRemoveID);
    EXPECT_TRUE(remove.ReadSettings(removal));
    EXPECT_TRUE(remove.GetScale());
    for (const bool scale : {true, false}) {
        GOVRemoveScalingFactor prototype(scale);
        prototype.GetName(name);
        EXPECT_TRUE(name ==
                    GString(scale ? "Apply page scaling factor" : "Remove page scaling factor"));
        EXPECT_TRUE(prototype.CanReportFailure());
    }
    GOVLibraryShutdown();
}

} // namespace govpagescalingfactortest
