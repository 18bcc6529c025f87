// The fill and stroke switch, the fill-rule change and the separation of stroke and fill run as
// action lists over files pikepdf wrote: how each output paints as pikepdf reads it
// (tests/visitors/editing/paint_probe.py), the findings per file, the record constants; qpdf
// accepts every output and pdftoppm renders a separated page like its input.
#include "visitors/editing/GOVChangeFillStroke.h"
#include "visitors/editing/GOVChangeFillType.h"
#include "visitors/editing/GOVChangeSeparateStrokeAndFill.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectClosedPaths.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectLastAdded.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govfillstrokeeditstest {

using runlistfixture::Entries;

// Converts to UTF-8 so that gtest can compare the text with plain literals and print it when they
// differ.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Runs action lists over fixture files and reads the saved results with outside tools. RunAndSave
// comes first in each test: it writes the output that Paints and OffPixels read, and sets the
// configuration that ConstantID looks into. Fixtures and outputs share one folder for the whole
// suite, so an output must not take the name of a fixture that a later run reads.
class FillStrokeEditsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // Only the first test to get here writes the fixtures; the later ones find the folder set
        // and use it again.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_fill_stroke_fixtures.py",
                                           sFolder);
        // Fixture dereferences the folder without a check, so a failed write has to stop the test
        // here.
        ASSERT_TRUE(sFolder);
        // The edit visitors are started before the base class sets up, and TearDown undoes the two
        // in the opposite order.
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVEditVisitorsShutdown();
    }
    // Static members outlive the single tests, so the folder is released here, once the last test
    // of the suite has run.
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Standard error is merged into the output, so a tool's own complaint appears in the failure
    // message. A non-zero exit fails the test but does not stop it, and the text is still
    // returned; callers that parse it can therefore be handed an error message.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the actions as one list over the fixture and saves the result under the tag; the
    // findings of the entry of the given id, and its record configuration in mConfiguration
    // (valid while the entries live, kept in mEntries).
    int RunAndSave(const std::vector<const GOVisitorBase*>& actions, int32_t id,
                   const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        // The entries are a member so that they outlive this call, since mConfiguration points
        // into one of them. Clearing them ends the previous run's configuration, and that pointer
        // must not be used again until it is set below.
        mEntries.clear();
        runlistfixture::Expand(actions, mEntries);
        for (auto& entry : mEntries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(mEntries, document, pages);
        int instances = 0;
        // Stays null, with a count of 0, when no entry has the id asked for.
        mConfiguration = nullptr;
        // The expanded list also holds helper visitors, such as selections and the last-added
        // marking, so the entry is found by its id and not by its position. If two entries had the
        // same id, the later one would be kept.
        for (const auto& entry : mEntries)
            if (entry->GetID() == id) {
                mConfiguration = entry->GetRecordConfiguration();
                instances = Instances(document, mConfiguration);
            }
        // The content of the pages is committed before the save, so that the file written next
        // carries the edits.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // qpdf exits non-zero for warnings as well as for errors, so an output with either fails
        // the test.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return instances;
    }

    // Asks the probe script how the file paints and cuts the trailing newlines, so the tables can
    // hold bare text such as "f* S". QZV_SOURCE_DIR is joined to its neighbours by the compiler
    // and therefore has to be a string literal.
    static std::string Paints(const std::string& file) {
        std::string out = Shell(std::string(pikepdffixtures::kPython) +
                                " " QZV_SOURCE_DIR "/tests/visitors/editing/paint_probe.py '" +
                                Fixture(file) + "'");
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    // Gives 0 when there is no configuration, when it has no constants, or when the value under
    // the key is not a string id. An expected id must therefore not be 0, or a missing constant
    // would pass.
    int32_t ConstantID(const char* key) const {
        if (!mConfiguration || !mConfiguration->GetConstants())
            return 0;
        const auto* id = dynamic_cast<const GrValueStringID*>(
            mConfiguration->GetConstants()->GetValue(GName(key)));
        return id ? id->GetID() : 0;
    }

    // The share of pixels of the two files' pages, rendered by pdftoppm at 144 dpi, that differ
    // by more than 24 of 255 in a channel.
    static double OffPixels(const std::string& a, const std::string& b) {
        // With -singlefile, pdftoppm renders one page and adds only ".ppm" to the name it is
        // given, so "a.pdf" becomes "a.pdf-page.ppm", the name the script opens below.
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 144 -singlefile '" + Fixture(file) + "' '" + Fixture(file) +
                  "-page'");
        // Taking the lighter of the three channel differences leaves the largest one per pixel, so
        // a pixel counts once however many channels differ. The histogram has 256 bins, and h[25:]
        // sums the pixels that are off by 25 or more. On a page of 200 by 200 points, 400 by 400
        // pixels at this resolution, 800 such pixels give 800 / 160000 = 0.005.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "r,g,bl=ImageChops.difference(a,b).split()\n"
            "h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
            "print(sum(h[25:])/float(a.size[0]*a.size[1]))\" '" +
            Fixture(a) + "-page.ppm' '" + Fixture(b) + "-page.ppm'");
        // If the script fails, for instance because the two sizes differ, its output is no number
        // and std::stod throws, which gtest reports as a failure of the test.
        return std::stod(out);
    }

    Entries mEntries;
    // Not owned: it points into an entry of mEntries and is valid until the next RunAndSave.
    GrRecordConfiguration* mConfiguration = nullptr;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> FillStrokeEditsTest::sFolder;

TEST_F(FillStrokeEditsTest, TheSwitchTurnsFillAndStrokeOnAndOff) {
    // The paints are PDF operators: f and f* fill by the non-zero and the even-odd rule, S
    // strokes, B and B* do both. Tr is the text rendering mode, with 0 for fill, 1 for stroke, 2
    // for both and 3 for neither. kTriStateAsk leaves its side alone. An object counts once even
    // if only one side changes: "both-eo" with fill off and stroke on already has its stroke,
    // loses its fill and ends as S with one instance.
    const struct {
        GTriState fill;
        GTriState stroke;
        const char* input;
        const char* paints;
        int instances;
    } kCases[] = {
        // Fill on, stroke left: an unfilled path fills non-zero and keeps its stroke.
        {kTriStateYes, kTriStateAsk, "stroked", "B", 1},
        // A filled path keeps its rule.
        {kTriStateYes, kTriStateAsk, "both-eo", "B*", 0},
        {kTriStateYes, kTriStateAsk, "text-stroke", "Tr2", 1},
        {kTriStateYes, kTriStateAsk, "text-fill", "Tr0", 0},
        // The clipping path is no painted path; its content is filled already.
        {kTriStateYes, kTriStateAsk, "clip", "W* n f*", 0},
        // Fill off, stroke on.
        {kTriStateNo, kTriStateYes, "both-eo", "S", 1},
        {kTriStateNo, kTriStateYes, "filled", "S", 1},
        {kTriStateNo, kTriStateYes, "stroked", "S", 0},
        {kTriStateNo, kTriStateYes, "text-fill", "Tr1", 1},
        // Stroke off, fill left.
        {kTriStateAsk, kTriStateNo, "both-eo", "f*", 1},
        {kTriStateAsk, kTriStateNo, "filled", "f", 0},
        {kTriStateAsk, kTriStateNo, "text-stroke", "Tr3", 1},
        // Both on.
        {kTriStateYes, kTriStateYes, "filled", "B", 1},
        {kTriStateYes, kTriStateYes, "text-fill", "Tr2", 1},
    };
    // Fixtures such as "both-eo" occur in several rows, so the outputs are numbered to give each
    // case a file of its own.
    int run = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.fill) + " " +
                     std::to_string(c.stroke));
        GOVChangeFillStroke change(c.fill, c.stroke);
        const std::string output = "switched-" + std::to_string(run++) + ".pdf";
        EXPECT_EQ(RunAndSave({&change}, GOVChangeFillStroke::kVisitorID,
                             std::string(c.input) + ".pdf", output),
                  c.instances);
        // Reads the file that the run just above has written, so it has to follow it.
        EXPECT_EQ(Paints(output), c.paints);
    }
}

TEST_F(FillStrokeEditsTest, TheSwitchNamesWhatItSwitched) {
    // Switching one side reports message 4301145 with a single required state, while switching
    // both reports 4301146 with a state for each side. In these rows a required state of 4301147
    // goes with on and 4301148 with off.
    const struct {
        GTriState fill;
        GTriState stroke;
        int32_t message;
        std::vector<std::pair<const char*, int32_t>> constants;
    } kCases[] = {
        {kTriStateYes,
         kTriStateAsk,
         4301145,
         {{"FillStroke", 4301142}, {"RequiredFillStrokeState", 4301147}}},
        {kTriStateAsk,
         kTriStateNo,
         4301145,
         {{"FillStroke", 4301143}, {"RequiredFillStrokeState", 4301148}}},
        {kTriStateNo,
         kTriStateYes,
         4301146,
         {{"RequiredFillState", 4301148}, {"RequiredStrokeState", 4301147}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.fill) + " " + std::to_string(c.stroke));
        GOVChangeFillStroke change(c.fill, c.stroke);
        // Each round overwrites the same output, since only the configuration is looked at here.
        // It stays usable for the checks below because the entries live on until the next run.
        RunAndSave({&change}, GOVChangeFillStroke::kVisitorID, "both-eo.pdf", "named.pdf");
        ASSERT_NE(mConfiguration, nullptr);
        EXPECT_EQ(mConfiguration->GetContext()->GetMessageID(), c.message);
        for (const auto& constant : c.constants)
            EXPECT_EQ(ConstantID(constant.first), constant.second) << constant.first;
    }
}

TEST_F(FillStrokeEditsTest, TheRuleChangeSwitchesFillsAndClips) {
    // A clip counts like a painted path: "clip" turns from W* n f* into W n f with two instances,
    // one for the clipping path and one for the fill inside it. The required constant does not
    // follow the result for a swapping type: with 5, "both-eo" ends non-zero, yet the constant is
    // 4301144, the same as for type 1.
    const struct {
        int32_t type;
        const char* input;
        const char* paints;
        int instances;
        int32_t required;
    } kCases[] = {
        {0, "both-eo", "B", 1, 4301142},
        {0, "filled", "f", 0, 4301142},
        {0, "clip", "W n f", 2, 4301142},
        // Only stroked: never touched.
        {1, "stroked", "S", 0, 4301144},
        {1, "filled", "f*", 1, 4301144},
        {1, "clip", "W* n f*", 0, 4301144},
        // Any other value swaps the two rules.
        {5, "both-eo", "B", 1, 4301144},
        {5, "filled", "f*", 1, 4301144},
        {5, "clip", "W n f", 2, 4301144},
    };
    int run = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.type));
        GOVChangeFillType change(c.type);
        const std::string output = "ruled-" + std::to_string(run++) + ".pdf";
        EXPECT_EQ(RunAndSave({&change}, GOVChangeFillType::kVisitorID,
                             std::string(c.input) + ".pdf", output),
                  c.instances);
        EXPECT_EQ(Paints(output), c.paints);
        ASSERT_NE(mConfiguration, nullptr);
        EXPECT_EQ(mConfiguration->GetContext()->GetMessageID(), 4301141);
        // Checked in the rows without instances too, so the constant has to be there whether or
        // not the run changed anything.
        EXPECT_EQ(ConstantID("RequiredFillType"), c.required);
    }
}

TEST_F(FillStrokeEditsTest, SeparatedPathsFillFirstAndStrokeOnTop) {
    // One separated path gives two instances, one for each half, while a path that only fills or
    // only strokes gives none and keeps its operator.
    const struct {
        const char* input;
        const char* paints;
        int instances;
    } kCases[] = {
        // The source path goes: the fill half, then the stroke half in its place.
        {"both", "f S", 2},
        {"both-eo", "f* S", 2},
        // A stroke that is not opaque would show the fill through it: a knockout group.
        {"both-alpha", "form-knockout f S end", 2},
        {"stroked", "S", 0},
        {"filled", "f", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.input);
        GOVChangeSeparateStrokeAndFill separate;
        const std::string output = std::string("separated-") + c.input + ".pdf";
        EXPECT_EQ(RunAndSave({&separate}, GOVChangeSeparateStrokeAndFill::kVisitorID,
                             std::string(c.input) + ".pdf", output),
                  c.instances);
        EXPECT_EQ(Paints(output), c.paints);
        EXPECT_EQ(mConfiguration->GetContext()->GetMessageID(), 4312650);
        // The paint string shows operators only, so the rendering is what would reveal a lost
        // colour, line width or position. The order of the halves matters here too: a stroke
        // straddles its path, and a fill painted after it would cover its inner half. Up to one
        // percent of the pixels may differ, which leaves room for edges that are smoothed
        // differently.
        EXPECT_LT(OffPixels(output, std::string(c.input) + ".pdf"), 0.01);
    }
}

// With only the closed square of a path selected, the square moves to the two halves and the
// open zigzag stays in the source path, which goes on painting both.
TEST_F(FillStrokeEditsTest, OnlySelectedSubPathsAreSeparated) {
    GOVSelectClosedPaths closed;
    GOVChangeSeparateStrokeAndFill separate;
    // The selection stands before the separation in the list, so it is already in force when the
    // edit runs. The two instances are the halves of the square; the zigzag adds none.
    EXPECT_EQ(RunAndSave({&closed, &separate}, GOVChangeSeparateStrokeAndFill::kVisitorID,
                         "partial.pdf", "separated-partial.pdf"),
              2);
    EXPECT_EQ(Paints("separated-partial.pdf"), "B f S");
    // The source path comes first and holds only the zigzag, then the square follows twice with
    // the same rectangle, filled and then stroked. Shell keeps the trailing newline, unlike
    // Paints, so the expected text ends with one.
    EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) +
                    " " QZV_SOURCE_DIR "/tests/visitors/editing/path_probe.py '" +
                    Fixture("separated-partial.pdf") + "'"),
              "page: m 20 10 l 100 40 l 180 10 : B\n"
              "page: re 50 50 100 100 : f\n"
              "page: re 50 50 100 100 : S\n");
    EXPECT_LT(OffPixels("separated-partial.pdf", "partial.pdf"), 0.01);
}

// After the run exactly the new halves carry the last-added mark: a rule change behind a
// selection of the last added reaches the fill half, never the square that was only filled.
TEST_F(FillStrokeEditsTest, OnlyTheHalvesAreMarkedAsLastAdded) {
    // The order of the three actions carries the test: the separation marks its halves, the
    // selection picks up what is marked, and the rule change works on that selection. The stroke
    // half is selected as well but has no fill to change, which leaves one finding.
    GOVChangeSeparateStrokeAndFill separate;
    GOVSelectLastAdded lastAdded;
    GOVChangeFillType evenOdd(GOVChangeFillType::kEvenOdd);
    EXPECT_EQ(RunAndSave({&separate, &lastAdded, &evenOdd}, GOVChangeFillType::kVisitorID,
                         "mixed.pdf", "marked.pdf"),
              1);
    // The first two paints are the halves, with the fill now even-odd. The last is the square that
    // was only filled; it would read f* if it had been marked too.
    EXPECT_EQ(Paints("marked.pdf"), "f* S f");
}

// Has a suite name of its own, so the set-up of the fixture class does not run. The records live
// in a document in memory, and neither fixtures nor outside tools are needed.
TEST(FillStrokeEditsSettingsTest, RecordsDescriptionsAndValidation) {
    const GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVChangeFillStroke(kTriStateAsk, kTriStateYes).WriteSettings(record);
        int32_t stored = -1;
        EXPECT_TRUE(record.ReadLong(GOVChangeFillStroke::kFillTag, stored));
        // Looks at the stored integer itself, 1 for kTriStateAsk and here 2 for kTriStateYes
        // below. If the numbering changed for writing and reading alike, the round trip that
        // follows would still pass, but this check would not.
        EXPECT_EQ(stored, 1);
        EXPECT_TRUE(record.ReadLong(GOVChangeFillStroke::kStrokeTag, stored));
        EXPECT_EQ(stored, 2);
        // A new visitor starts with fill on and stroke off, as checked further down. Both differ
        // from what was stored, so the values found after reading can only come from the record.
        GOVChangeFillStroke read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetFillSetting(), kTriStateAsk);
        EXPECT_EQ(read.GetStrokeSetting(), kTriStateYes);
        // Absent tags read as off.
        const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // The visitor still holds ask and on from the record before, so this also shows that
        // reading replaces old values where a tag is missing and does not keep them.
        read.ReadSettings(empty);
        EXPECT_EQ(read.GetFillSetting(), kTriStateNo);
        EXPECT_EQ(read.GetStrokeSetting(), kTriStateNo);
        // Loading takes only tri-state values.
        read.SetSetting(GBuffer("FillSetting"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(kTriStateYes)));
        // The number equals that of kTriStateYes, but its type is int32_t. LoadSettings goes by
        // the type and leaves the stroke at off, while the fill, given as a GTriState, is taken
        // over.
        read.SetSetting(GBuffer("StrokeSetting"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
        read.LoadSettings();
        EXPECT_EQ(read.GetFillSetting(), kTriStateYes);
        EXPECT_EQ(read.GetStrokeSetting(), kTriStateNo);
    }
    const struct {
        GTriState fill;
        GTriState stroke;
        const char* description;
    } kDescriptions[] = {
        {kTriStateYes, kTriStateAsk, "Change fill to On"},
        {kTriStateAsk, kTriStateNo, "Change stroke to Off"},
        {kTriStateNo, kTriStateYes, "Change fill to Off and stroke to On"},
    };
    // Started before the first text is asked for and shut down at the end of the test, so every
    // description, validation message and name below is fetched while the library is up.
    ASSERT_TRUE(GOVLibraryStartup());
    for (const auto& d : kDescriptions) {
        GOVChangeFillStroke change(d.fill, d.stroke);
        GString text;
        change.GetDescription(text);
        EXPECT_EQ(Text(text), d.description);
        // The string is passed again only because Validate needs somewhere to put its reason; the
        // description has been compared by then.
        EXPECT_TRUE(change.Validate(text));
    }
    GString why;
    // With both sides left as they are the action could not change anything, so validation refuses
    // it. The reason still contains the placeholder %1, which Validate leaves unfilled.
    EXPECT_FALSE(GOVChangeFillStroke(kTriStateAsk, kTriStateAsk).Validate(why));
    EXPECT_EQ(Text(why), "Line %1: Action has no effect");
    GOVChangeFillStroke prototype;
    EXPECT_EQ(prototype.GetFillSetting(), kTriStateYes);
    EXPECT_EQ(prototype.GetStrokeSetting(), kTriStateNo);

    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVChangeFillType(GOVChangeFillType::kEvenOdd).WriteSettings(record);
    // Starts with the non-zero rule, the opposite of what the record holds, so the even-odd found
    // after ReadSettings must have been read.
    GOVChangeFillType type;
    EXPECT_EQ(type.GetNewFillType(), GOVChangeFillType::kNonZeroWinding);
    type.ReadSettings(record);
    EXPECT_EQ(type.GetNewFillType(), GOVChangeFillType::kEvenOdd);
    GString text;
    type.GetDescription(text);
    EXPECT_EQ(Text(text), "Change fill type to Even-Odd");
    // The same string is used again, so this also shows that GetDescription replaces the old text
    // and does not append to it.
    GOVChangeFillType(0).GetDescription(text);
    EXPECT_EQ(Text(text), "Change fill type to Non-Zero Winding");
    // A double is not accepted as a fill type. Had the 0 been taken over, the type would now be
    // non-zero winding; it stays at even-odd.
    type.SetSetting(GBuffer("NewFillType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(0)));
    type.LoadSettings();
    EXPECT_EQ(type.GetNewFillType(), GOVChangeFillType::kEvenOdd);
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // A missing tag brings back the non-zero rule, even though the visitor held even-odd until
    // now.
    type.ReadSettings(empty);
    EXPECT_EQ(type.GetNewFillType(), GOVChangeFillType::kNonZeroWinding);

    GOVChangeSeparateStrokeAndFill separate;
    separate.GetName(text);
    EXPECT_EQ(Text(text), "Separate stroke and fill");
    EXPECT_EQ(separate.GetFlags(), 0x4000u);
    const GOTaggedRecord none(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // This visitor stores no settings, so the dictionary has to stay empty after the write.
    separate.WriteSettings(none);
    EXPECT_EQ(none.GetDict().GetCount(), 0);
    GOVLibraryShutdown();
}

} // namespace govfillstrokeeditstest
