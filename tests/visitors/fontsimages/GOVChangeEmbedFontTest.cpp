// The embed-font fix runs as an action list over files pikepdf wrote, with the installed fonts
// fontconfig lists; each written file is checked with qpdf, its fonts with pdffonts (emb and sub
// columns), its embedded programs with fontTools (embedded_glyphs_probe.py: the glyphs a subset
// keeps are those the texts use, plus .notdef) and its page rendered by pdftoppm against the
// input's (the viewer draws the unembedded input with the same installed font).
#include "visitors/fontsimages/GOVChangeEmbedFont.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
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
#include "tests/visitors/fontsimages/PendingSubsetMarker.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangeembedfonttest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

std::string EmbedUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOVChangeEmbedFontTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeEmbedFontTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "qpdf", "pdftoppm", "fc-list", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_embed_fixtures.py"));
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        // The fixtures' own installed fonts (a program whose licence refuses embedding).
        files->AddFolder(GPathName(Fixture("fonts").c_str()));
        mManager = std::make_unique<GFParsedStreamManagerFiles>(std::move(files));
        GOObjectFactory::Instance()->SetParsedStreamManager(mManager.get());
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

    // pdffonts' emb and sub columns of every font, "yes/no" each, in its order.
    static std::vector<std::string> EmbeddedAndSubset(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + file + "' 2>/dev/null"));
        std::string line;
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::vector<std::string> columns;
        while (std::getline(fonts, line)) {
            const auto yes = [&](size_t at) { return line.substr(at, 3) == "yes" ? "yes" : "no"; };
            columns.push_back(std::string(yes(72)) + "/" + yes(76));
        }
        return columns;
    }

    static std::vector<std::string> ProbeRows(const std::string& file) {
        std::istringstream rows(Shell(std::string(pikepdffixtures::kPython) +
                                      " " QZV_SOURCE_DIR
                                      "/tests/visitors/fontsimages/embedded_glyphs_probe.py '" +
                                      file + "'"));
        std::vector<std::string> out;
        for (std::string row; std::getline(rows, row);)
            out.push_back(row);
        return out;
    }

    static double DifferingPixels(const std::string& first, const std::string& second) {
        std::vector<std::string> pages;
        for (const std::string& file : {first, second}) {
            Shell("pdftoppm -r 72 '" + file + "' '" + file + "-page'");
            pages.push_back(outputtestsupport::Slurp(file + "-page-1.ppm"));
        }
        if (pages[0].empty() || pages[0].size() != pages[1].size())
            return 1.0;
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
        // Instances by record.
        std::vector<int> records;
        std::vector<std::string> names;
        std::vector<std::string> reasons;
        std::string output;
    };

    // Runs the actions over the file (the fix is the first GOVChangeEmbedFont) and saves the
    // result beside it.
    // fontFiles, when given, gets the object numbers of the font files that the page's fonts
    // refer to once the contents are written, before the save (which merges equal objects).
    Outcome Run(const std::string& file, const std::vector<const GOVisitorBase*>& actions,
                const std::string& tag, std::vector<int>* checkFindings = nullptr,
                std::vector<uint32_t>* fontFiles = nullptr) {
        Outcome outcome;
        outcome.output = Fixture(tag + "-" + file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        auto* fix = EntryOf<GOVChangeEmbedFont>(entries);
        EXPECT_NE(fix, nullptr);
        if (!fix)
            return outcome;
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        for (int32_t record = 0; record < GOVChangeEmbedFont::kRecordCount; ++record) {
            GrRecordConfiguration* configuration = fix->GetConfiguration(record);
            outcome.records.push_back(Instances(document, configuration));
            for (const GrValueRef& value : Values(document, configuration, "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    outcome.names.push_back(EmbedUtf8(text->GetText()));
            for (const GrValueRef& value : Values(document, configuration, "Reason"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    outcome.reasons.push_back(EmbedUtf8(text->GetText()));
        }
        if (checkFindings) {
            if (auto* check = EntryOf<GOVCheckFontEmbedded>(entries))
                checkFindings->push_back(Instances(document, check->GetRecordConfiguration()));
            if (auto* check = EntryOf<GOVCheckFontComplSubset>(entries))
                checkFindings->push_back(Instances(document, check->GetConfiguration()));
        }
        fix->FinishRun();
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        if (fontFiles) {
            const GADict fonts = pages.at(0)->GetPageDict().GetDict("Resources").GetDict("Font");
            // The written contents name their fonts F<n>.
            for (int n = 0; n < 20; ++n) {
                const std::string key = "F" + std::to_string(n);
                // A name made from a literal keeps pointing at its text: these names own theirs.
                GName name;
                name.Assign(GBuffer(key.data(), int32_t(key.size())));
                if (!fonts.HasKey(name))
                    continue;
                const GADict descriptor = fonts.GetDict(name).GetDict("FontDescriptor");
                fontFiles->push_back(descriptor.HasKey("FontFile2")
                                         ? descriptor.GetStream("FontFile2").GetObjNum()
                                         : 0);
            }
        }
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(outcome.output));
        document.Save(nullptr);
        Shell("qpdf --check '" + outcome.output + "'");
        return outcome;
    }

    static std::vector<int> Only(int32_t record, int count) {
        std::vector<int> records(GOVChangeEmbedFont::kRecordCount, 0);
        records[record] = count;
        return records;
    }

    std::unique_ptr<GFParsedStreamManagerFiles> mManager;
    bool mStarted = false;
};

TEST_F(GOVChangeEmbedFontTest, CompleteAndSubsetEmbedding) {
    struct Case {
        const char* file;
        int32_t embedType;
        std::vector<int> records;
        // pdffonts before and after.
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool subsetChecked;
    };
    using E = GOVChangeEmbedFont;
    const Case kCases[] = {
        // Both texts of the font, one copy carrying the complete program.
        {"em-tt.pdf", 0, Only(E::kEmbedded1034, 2), {"no/no"}, {"yes/no"}, false},
        {"em-tt.pdf", 2, Only(E::kEmbedded1039, 2), {"no/no"}, {"yes/no"}, false},
        {"em-tt.pdf", 3, Only(E::kSubsetEmbedded1038, 2), {"no/no"}, {"yes/yes"}, true},
        // A complete font is left alone by the complete way and subset by the subset way.
        {"em-complete.pdf", 0, Only(E::kEmbedded1034, 0), {"yes/no"}, {"yes/no"}, false},
        {"em-complete.pdf", 4, Only(E::kSubsetEmbedded3196, 1), {"yes/no"}, {"yes/yes"}, true},
        // A composite font is subset in place of complete embedding.
        {"em-cid2.pdf", 0, Only(E::kCompositeSubset, 1), {"yes/no"}, {"yes/yes"}, true},
        // Two fonts of one program: one subset with the glyphs of both (the two copies are
        // then equal and saved as one font).
        {"em-two.pdf", 3, Only(E::kSubsetEmbedded1038, 2), {"no/no", "no/no"}, {"yes/yes"}, true},
        {"em-type3.pdf", 3, Only(E::kSubsetEmbedded1038, 0), {"yes/no"}, {"yes/no"}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.embedType));
        EXPECT_EQ(EmbeddedAndSubset(Fixture(c.file)), c.before);
        const GOVChangeEmbedFont fix(c.embedType, true, 1);
        const Outcome outcome = Run(c.file, {&fix}, "type" + std::to_string(c.embedType));
        EXPECT_EQ(outcome.records, c.records);
        EXPECT_EQ(EmbeddedAndSubset(outcome.output), c.after);
        EXPECT_LT(DifferingPixels(Fixture(c.file), outcome.output), 0.01) << outcome.output;
        if (!c.subsetChecked)
            continue;
        const std::vector<std::string> rows = ProbeRows(outcome.output);
        std::string sharedFile;
        std::string union_;
        for (const std::string& row : rows) {
            SCOPED_TRACE(row);
            std::vector<std::string> fields;
            std::istringstream split(row);
            for (std::string field; std::getline(split, field, '|');)
                fields.push_back(field);
            ASSERT_EQ(fields.size(), 4u);
            if (std::string(c.file) != "em-two.pdf") {
                // The glyphs kept are exactly those shown, with .notdef.
                EXPECT_EQ(fields[2], fields[3]);
            } else {
                // One program for both fonts, holding the glyphs of both texts.
                if (sharedFile.empty())
                    sharedFile = fields[1];
                EXPECT_EQ(fields[1], sharedFile);
                EXPECT_EQ(fields[2], ".notdef H d e l n o w");
            }
        }
    }
}

TEST_F(GOVChangeEmbedFontTest, FailuresCarryTheirReasons) {
    using E = GOVChangeEmbedFont;
    const GOVChangeEmbedFont reporting(0, true, 1);
    Outcome outcome = Run("em-other-name.pdf", {&reporting}, "failing");
    EXPECT_EQ(outcome.records, Only(E::kFailedReason1034, 1));
    EXPECT_EQ(outcome.reasons, std::vector<std::string>{"Could not find TrueType version"});
    EXPECT_EQ(outcome.names, std::vector<std::string>{"QzvNoSuchFont"});
    EXPECT_EQ(EmbeddedAndSubset(outcome.output), std::vector<std::string>{"no/no"});
    const GOVChangeEmbedFont silent(0, false, 1);
    outcome = Run("em-other-name.pdf", {&silent}, "silent");
    EXPECT_EQ(outcome.records, Only(E::kFailedReason1034, 0));
    const GOVChangeEmbedFont subsetting(3, true, 1);
    outcome = Run("em-other-name.pdf", {&subsetting}, "subsetting");
    EXPECT_EQ(outcome.records, Only(E::kFailedReason1038, 1));
    EXPECT_EQ(outcome.reasons, std::vector<std::string>{"Could not find TrueType version"});
}

// A program whose licence refuses embedding (OS/2 fsType 0x0002, as fontTools wrote it) is not
// embedded, by the complete way or by a subset, and the failure names the licence.
TEST_F(GOVChangeEmbedFontTest, LicenceRefusesEmbedding) {
    using E = GOVChangeEmbedFont;
    const struct {
        int32_t embedType;
        std::vector<int> records;
    } kCases[] = {
        {0, Only(E::kFailedReason1034, 1)},
        {2, Only(E::kFailedReason1034, 1)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.embedType);
        const GOVChangeEmbedFont fix(c.embedType, true, 1);
        const Outcome outcome =
            Run("em-restricted.pdf", {&fix}, "licence" + std::to_string(c.embedType));
        EXPECT_EQ(outcome.records, c.records);
        EXPECT_EQ(outcome.reasons,
                  std::vector<std::string>{"operation not allowed by the font license"});
        EXPECT_EQ(outcome.names, std::vector<std::string>{"QzvRestricted"});
        EXPECT_EQ(EmbeddedAndSubset(outcome.output), std::vector<std::string>{"no/no"});
    }
    const GOVChangeEmbedFont subsetting(3, true, 1);
    const Outcome outcome = Run("em-restricted.pdf", {&subsetting}, "licence-subset");
    EXPECT_EQ(outcome.records[E::kSubsetEmbedded1038], 0);
    EXPECT_EQ(outcome.records[E::kFailedReason1038] + outcome.records[E::kFailed1038], 1);
    EXPECT_EQ(EmbeddedAndSubset(outcome.output), std::vector<std::string>{"no/no"});
}

// Two fonts of one installed program embedded completely share one font file before the save
// merges equal objects; the saved file holds the one complete program, every glyph kept.
TEST_F(GOVChangeEmbedFontTest, CompleteEmbeddingWritesOneFilePerProgram) {
    const GOVChangeEmbedFont fix(0, true, 1);
    std::vector<uint32_t> fontFiles;
    const Outcome outcome = Run("em-two.pdf", {&fix}, "shared", nullptr, &fontFiles);
    EXPECT_EQ(outcome.records, Only(GOVChangeEmbedFont::kEmbedded1034, 2));
    ASSERT_EQ(fontFiles.size(), 2u);
    EXPECT_NE(fontFiles[0], 0u);
    EXPECT_EQ(fontFiles[0], fontFiles[1]);
    EXPECT_EQ(EmbeddedAndSubset(outcome.output), std::vector<std::string>{"yes/no"});
    for (const std::string& row : ProbeRows(outcome.output)) {
        std::vector<std::string> fields;
        std::istringstream split(row);
        for (std::string field; std::getline(split, field, '|');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << row;
        EXPECT_GT(fields[2].size(), 10 * fields[3].size()) << row;
    }
    EXPECT_LT(DifferingPixels(Fixture("em-two.pdf"), outcome.output), 0.01);
}

// A Type 1 font whose encoding gives one glyph under two codes: the subset's texts use the
// smallest code of each glyph (200 and 201 name A and B, which WinAnsi gives at 65 and 66), the
// CFF subset fontTools reads holds .notdef, A and B, and the descriptor's CharSet names the same
// glyphs. (pdftoppm draws the unembedded input with
// another stand-in, so the pages are not compared.)
TEST_F(GOVChangeEmbedFontTest, SubsetOfAType1FontUsesTheSmallestCodes) {
    const auto probe = [](const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/fontsimages/simple_codes_probe.py '" +
                     file + "'");
    };
    EXPECT_EQ(probe(Fixture("em-type1-codes.pdf")), "41c8c9|-||-\n");
    const GOVChangeEmbedFont fix(3, true, 1);
    const Outcome outcome = Run("em-type1-codes.pdf", {&fix}, "codes");
    EXPECT_EQ(outcome.records, Only(GOVChangeEmbedFont::kSubsetEmbedded1038, 1));
    EXPECT_EQ(EmbeddedAndSubset(outcome.output), std::vector<std::string>{"yes/yes"});
    EXPECT_EQ(probe(outcome.output), "414142|FontFile3|.notdef A B|/.notdef/A/B\n");
}

// The checks after the fix in one action list: the embedding check no longer sees the texts, and
// the complete-subset check sees the subsets the fix wrote when it left the document.
TEST_F(GOVChangeEmbedFontTest, ChecksAfterTheFixSeeThePendingSubsets) {
    const GOVChangeEmbedFont fix(3, true, 1);
    const GOVCheckFontEmbedded embedded(true, false);
    std::vector<int> findings;
    Run("em-tt.pdf", {&fix, &embedded}, "checked", &findings);
    EXPECT_EQ(findings, std::vector<int>{0});
    const GOVCheckFontComplSubset complete(false, false);
    findings.clear();
    Run("em-tt.pdf", {&fix, &complete}, "complete", &findings);
    EXPECT_EQ(findings, std::vector<int>{2});
}

TEST(GOVChangeEmbedFontRecordTest, IdsAndMessages) {
    const int32_t kIds[] = {1034, 1036, 1039, 1038, 3196};
    for (int32_t type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        GOVChangeEmbedFont fix(type, true, 1);
        EXPECT_EQ(fix.GetID(), kIds[type]);
        GString name;
        fix.GetDescription(name);
        EXPECT_EQ(EmbedUtf8(name), "Embed font");
        // Only the identity header is stored.
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        fix.WriteHeader(record);
        for (int32_t tag = 0; tag < 5; ++tag)
            EXPECT_FALSE(record.Has(tag));
    }
    EXPECT_EQ(GOVChangeEmbedFont::IdOfEmbedType(5), 0);
}

} // namespace govchangeembedfonttest
