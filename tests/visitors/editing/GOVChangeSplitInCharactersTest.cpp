// The split in characters runs as an action list over files pikepdf wrote. mutool trace lists the
// glyphs of every text-showing operation of each output: those of the input, in the same order at
// the same places, one operation per glyph; pdftoppm renders each output as the input, and qpdf
// accepts it.
#include "visitors/library/GOVChangeSplitInCharacters.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOTextBase.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace govchangesplitincharacterstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;

constexpr int32_t kClipTextKind = 26;

class SplitInCharactersTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_split_fixtures.py",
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

    // The actions run over the input, the pages committed and the document saved as output;
    // the instances of the split's record and of its failure record.
    void RunAndSave(const std::string& input, const std::string& output,
                    const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* split = runlistfixture::EntryOf<GOVChangeSplitInCharacters>(entries);
        ASSERT_NE(split, nullptr);
        mInstances = Instances(document, split->GetRecordConfiguration());
        mFailures = Instances(document, split->GetFailureConfiguration());
        mReasons.clear();
        for (const GrValueRef& value : Values(document, split->GetFailureConfiguration(), "Reason"))
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                mReasons.push_back(text->GetText());
        if (mMapCheck)
            mMapCheck();
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
    }

    // The text-showing operations mutool trace reads, one line each; with perGlyph the input's
    // operations cut into one per glyph.
    static std::string Texts(const std::string& file, bool perGlyph) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/editing/split_probe.py '" + file + "'" +
                     (perGlyph ? " --per-glyph" : ""));
    }

    // The pixels of the two files' first pages rendered by pdftoppm without anti-aliasing that
    // differ, as a share of all pixels.
    static double OffPixels(const std::string& a, const std::string& b) {
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 144 -aa no -aaVector no '" + file + "' '" + file + "-page'");
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "d=ImageChops.difference(a,b).getdata()\n"
            "print(sum(1 for p in d if max(p)>0)/float(len(d)))\" '" +
            a + "-page-1.ppm' '" + b + "-page-1.ppm'");
        return std::stod(out);
    }

    int mInstances = 0;
    int mFailures = 0;
    std::vector<GString> mReasons;
    // Run after the walk, while the pages are still held.
    std::function<void()> mMapCheck;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> SplitInCharactersTest::sFolder;

// Everything selected: each text of several characters, in the page and in the form, simple and
// composite, filled, stroked or clipping, becomes one operation per glyph where the glyph stood;
// the one-character text stays as it was. Each new object is one instance.
TEST_F(SplitInCharactersTest, EveryTextOfSeveralCharactersBecomesOneTextPerCharacter) {
    const std::string output = Fixture("split-out.pdf");
    GOVChangeSplitInCharacters split;
    split.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("split.pdf"), output, {&split});
    EXPECT_EQ(Texts(output, false), Texts(Fixture("split.pdf"), true));
    EXPECT_EQ(OffPixels(output, Fixture("split.pdf")), 0.0);
    // "ABC D" 5, "Hi" 2, "OK" 2, "Waffle" 6, the clip "AB" 2.
    EXPECT_EQ(mInstances, 17);
    EXPECT_EQ(mFailures, 0);
}

// Only the selected clipping text is split: into a text clipping group that clips the red
// rectangle as the text did.
TEST_F(SplitInCharactersTest, OnlySelectedTextsAreSplit) {
    const std::string output = Fixture("clip-only-out.pdf");
    GOVSelectType clips{GOObjectKindSet(kClipTextKind)};
    GOVChangeSplitInCharacters split;
    split.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("split.pdf"), output, {&clips, &split});
    // The clip "AB" is the page's last text.
    std::string expected = Texts(Fixture("split.pdf"), false);
    const std::string clipLine = "show page 4142\n";
    const size_t at = expected.rfind(clipLine);
    ASSERT_NE(at, std::string::npos) << expected;
    expected.replace(at, clipLine.size(), "show page 41\nshow page 42\n");
    EXPECT_EQ(Texts(output, false), expected);
    EXPECT_EQ(OffPixels(output, Fixture("split.pdf")), 0.0);
    EXPECT_EQ(mInstances, 2);
}

// A composite font whose CMap is nowhere: its text stays whole and the failure says why; the next
// text is split.
TEST_F(SplitInCharactersTest, ATextWithoutItsCMapIsReportedAndLeftWhole) {
    const std::string output = Fixture("missing-cmap-out.pdf");
    GOVChangeSplitInCharacters split;
    split.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(Fixture("missing-cmap.pdf"), output, {&split});
    EXPECT_EQ(mFailures, 1);
    ASSERT_EQ(mReasons.size(), 1u);
    EXPECT_TRUE(mReasons[0] == GString("CMap not found"));
    EXPECT_EQ(mInstances, 2);
    // "Ok" is the page's last text.
    std::string expected = Texts(Fixture("missing-cmap.pdf"), false);
    const std::string okLine = "show page 4f6b\n";
    const size_t at = expected.rfind(okLine);
    ASSERT_NE(at, std::string::npos) << expected;
    expected.replace(at, okLine.size(), "show page 4f\nshow page 6b\n");
    EXPECT_EQ(Texts(output, false), expected);
}

// A split map receives, for each split text, the new objects' text parts in character order:
// their codes, joined, are the codes of the text they replace.
TEST_F(SplitInCharactersTest, TheSplitMapListsTheNewTextsInCharacterOrder) {
    GOVSplitMap map;
    GOVChangeSplitInCharacters split;
    split.SetSplitMap(&map);
    std::vector<std::string> joined;
    mMapCheck = [&] {
        for (int32_t slot = map.Next(0); slot >= 0; slot = map.Next(slot + 1)) {
            const GTable<GOTextBase*>& parts = map.ValueAt(slot);
            std::string codes;
            for (int32_t i = 0; i < parts.GetCount(); ++i) {
                GBuffer bytes;
                parts[i]->GetAllCodes(bytes);
                const auto* data = reinterpret_cast<const unsigned char*>(bytes.Data());
                if (bytes.Length() == 2)
                    codes += "<" + std::to_string(data[0] * 256 + data[1]) + ">";
                else
                    codes += std::string(bytes.Data(), bytes.Data() + bytes.Length());
            }
            joined.push_back(codes);
        }
    };
    RunAndSave(Fixture("split.pdf"), Fixture("map-out.pdf"), {&split});
    std::sort(joined.begin(), joined.end());
    // The glyph ids of "Waffle" in DejaVu Sans, as fontTools gives them: W 58, a 68, f 73,
    // l 79, e 72.
    const std::vector<std::string> expected = {"<58><68><73><73><79><72>", "ABC D", "AB", "Hi",
                                               "OK"};
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(joined, sortedExpected);
}

TEST(GOVChangeSplitInCharactersSettingsTest, NoSettingsAndTheMapGoesWithAClone) {
    const GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeSplitInCharacters split;
    split.WriteSettings(record);
    EXPECT_EQ(record.GetDict().GetCount(), 0);
    EXPECT_TRUE(split.ReadSettings(record));
    GOVSplitMap map;
    split.SetSplitMap(&map);
    const std::unique_ptr<GOVisitorBase> clone(split.Clone());
    auto* copy = dynamic_cast<GOVChangeSplitInCharacters*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSplitMap(), &map);
    EXPECT_EQ(copy->GetID(), 1100);
    GString why;
    EXPECT_TRUE(copy->Validate(why));
}

} // namespace govchangesplitincharacterstest
