// The un-embed fix runs as an action list over files pikepdf wrote; each written file is
// checked with qpdf, its fonts with pdffonts, and its page rendered by pdftoppm against the
// input's (the viewer takes the installed font of the same name for the un-embedded one).
#include "visitors/fontsimages/GOVUnEmbedFont.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFParsedStreamManagerFiles.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govunembedfonttest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

std::string UnEmbedUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOVUnEmbedFontTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVUnEmbedFontTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "qpdf", "pdftoppm", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_unembed_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
        // The library's start installs the makers of the font replacers.
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        if (mManager)
            GOObjectFactory::Instance()->SetParsedStreamManager(nullptr);
        mManager.reset();
        PikepdfRunListTest::TearDown();
    }

    // pdffonts' emb column of every font of the file, in its order.
    static std::vector<std::string> Embedded(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + file + "' 2>/dev/null"));
        std::string line;
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::vector<std::string> columns;
        while (std::getline(fonts, line))
            columns.push_back(line.substr(72, 3) == "yes" ? "yes" : "no");
        return columns;
    }

    // The share of pixels of the first pages, rendered by pdftoppm at 72 dpi, that differ; 1
    // when a page does not render or the sizes differ.
    static double DifferingPixels(const std::string& first, const std::string& second) {
        std::vector<std::string> pages;
        for (const std::string& file : {first, second}) {
            Shell("pdftoppm -r 72 '" + file + "' '" + file + "-page'");
            pages.push_back(outputtestsupport::Slurp(file + "-page-1.ppm"));
        }
        if (pages[0].empty() || pages[0].size() != pages[1].size())
            return 1.0;
        // A P6 header of three lines.
        size_t start = 0;
        for (int lines = 0; lines < 3; ++lines)
            start = pages[0].find('\n', start) + 1;
        size_t differing = 0;
        const size_t pixels = (pages[0].size() - start) / 3;
        for (size_t i = 0; i < pixels; ++i)
            if (pages[0].compare(start + 3 * i, 3, pages[1], start + 3 * i, 3) != 0)
                ++differing;
        return pixels ? double(differing) / double(pixels) : 1.0;
    }

    struct Outcome {
        std::vector<int> records;
        std::vector<std::string> names;
        std::vector<std::string> extraInfo;
        int32_t clones = 0;
    };

    // Runs the fix over the file and saves the result as "fixed-" + file.
    Outcome Fix(const std::string& file, bool failIfUnsafe, bool emulation = false) {
        Outcome outcome;
        const std::string output = Fixture("fixed-" + file);
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(file)));
            GOVUnEmbedFont prototype(emulation);
            prototype.SetSetting(
                GBuffer("FailIfUnsafe"),
                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(failIfUnsafe)));
            prototype.LoadSettings();
            prototype.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({&prototype}, entries);
            auto* fix = EntryOf<GOVUnEmbedFont>(entries);
            EXPECT_NE(fix, nullptr);
            if (!fix)
                return outcome;
            std::vector<GSharedObject<GOPage>> pages;
            // The clones the run made, counted before its end lets them go.
            Run(entries, document, pages, [&](GOVisitorBase& entry) {
                if (&entry == fix)
                    outcome.clones = fix->GetCloneCount();
            });
            for (int32_t record = 0; record < GOVUnEmbedFont::kRecordCount; ++record) {
                GrRecordConfiguration* configuration = fix->GetConfiguration(record);
                outcome.records.push_back(Instances(document, configuration));
                for (const GrValueRef& value : Values(document, configuration, "FontName"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        outcome.names.push_back(UnEmbedUtf8(text->GetText()));
                for (const GrValueRef& value : Values(document, configuration, "ExtraInfo"))
                    if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                        outcome.extraInfo.push_back(UnEmbedUtf8(text->GetText()));
            }
            EXPECT_EQ(fix->GetCloneCount(), 0);
            EXPECT_EQ(fix->GetReplacerCount(), 0);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        return outcome;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
};

TEST_F(GOVUnEmbedFontTest, FontsLoseTheirProgramsAndRenderAlike) {
    struct Case {
        const char* file;
        bool failIfUnsafe;
        // Unembedded, no system font, encoding unreliable, width changed, failed.
        std::vector<int> records;
        int32_t clones;
        // pdffonts' emb column before and after.
        std::vector<std::string> before;
        std::vector<std::string> after;
        std::vector<std::string> extraInfo;
    };
    const Case kCases[] = {
        // Two texts share one copy.
        {"ue-tt.pdf", true, {2, 0, 0, 0, 0}, 1, {"yes"}, {"no"}, {}},
        {"ue-nosystem.pdf", true, {0, 1, 0, 0, 0}, 1, {"yes"}, {"no"}, {}},
        // Adobe-Identity without an installed font of its name: the encoding would be lost.
        {"ue-identity.pdf",
         true,
         {0, 0, 0, 0, 1},
         0,
         {"yes"},
         {"yes"},
         {"the resulting encoding is not reliable"}},
        {"ue-identity.pdf", false, {0, 0, 1, 0, 0}, 1, {"yes"}, {"no"}, {}},
        // The installed DejaVuSans would draw the text narrower than the widths of 1000 say.
        {"ue-identity-installed.pdf",
         true,
         {0, 0, 0, 0, 1},
         0,
         {"yes"},
         {"yes"},
         {"the text width has changed"}},
        // With the program's widths the text takes the installed font, re-encoded.
        {"ue-identity-widths.pdf", true, {1, 0, 0, 0, 0}, 0, {"yes"}, {"no"}, {}},
        {"ue-unembedded.pdf", true, {0, 0, 0, 0, 0}, 0, {"no"}, {"no"}, {}},
        {"ue-type3.pdf", true, {0, 0, 0, 0, 0}, 0, {"yes"}, {"yes"}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.failIfUnsafe ? "" : " not failing"));
        EXPECT_EQ(Embedded(Fixture(c.file)), c.before);
        const Outcome outcome = Fix(c.file, c.failIfUnsafe);
        EXPECT_EQ(outcome.records, c.records);
        EXPECT_EQ(outcome.clones, c.clones);
        EXPECT_EQ(outcome.extraInfo, c.extraInfo);
        const std::string output = Fixture(std::string("fixed-") + c.file);
        EXPECT_EQ(Embedded(output), c.after);
        if (std::string(c.file) == "ue-tt.pdf" || std::string(c.file) == "ue-identity-widths.pdf") {
            // The viewer draws the installed DejaVuSans in place of the subset.
            EXPECT_LT(DifferingPixels(Fixture(c.file), output), 0.01);
            EXPECT_EQ(outcome.names, std::vector<std::string>{"DejaVuSans"});
        }
        if (std::string(c.file) == "ue-nosystem.pdf") {
            EXPECT_EQ(outcome.names, std::vector<std::string>{"QzvNoSuchFont"});
        }
    }
}

TEST_F(GOVUnEmbedFontTest, TheEmulationIdReportsItsOwnTexts) {
    GODocument document(pikepdffixtures::PathOf(Fixture("ue-tt.pdf")));
    GOVUnEmbedFont prototype(true);
    prototype.SetSeverity(GrDefaultLogging::kWarning);
    prototype.SetReportMode(GrDefaultLogging::kFailureCritical);
    Entries entries;
    runlistfixture::Expand({&prototype}, entries);
    auto* fix = EntryOf<GOVUnEmbedFont>(entries);
    ASSERT_NE(fix, nullptr);
    Run(entries, document);
    const int32_t kMessages[] = {4301061, 4301174, 4301175, 4301176, 4301178};
    for (int32_t record = 0; record < GOVUnEmbedFont::kRecordCount; ++record) {
        GrRecordConfiguration* configuration = fix->GetConfiguration(record);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), kMessages[record]);
    }
}

TEST(GOVUnEmbedFontRecordTest, FailIfUnsafeIsStoredOnlyWhenCleared) {
    for (bool failIfUnsafe : {true, false}) {
        SCOPED_TRACE(failIfUnsafe);
        GOVUnEmbedFont fix(false);
        fix.SetSetting(GBuffer("FailIfUnsafe"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(failIfUnsafe)));
        fix.LoadSettings();
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        fix.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], failIfUnsafe ? 1 : 2);
        EXPECT_EQ(record.Has(0), !failIfUnsafe);
        GOVUnEmbedFont read(false);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFailIfUnsafe(), failIfUnsafe);
    }
    // A first version's record reads true whatever tag 0 holds; a second version's without
    // tag 0 reads false.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteBool(0, false);
    GOVUnEmbedFont read(false);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetFailIfUnsafe());
    recordfile::RecordDocument second;
    const GOTaggedRecord bare(second.Record(), false, false);
    bare.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    EXPECT_TRUE(read.ReadSettings(bare));
    EXPECT_FALSE(read.GetFailIfUnsafe());
}

} // namespace govunembedfonttest
