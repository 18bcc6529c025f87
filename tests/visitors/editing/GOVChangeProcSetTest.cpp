// The ProcSet change runs as an action list over files pikepdf wrote: pikepdf reads the ProcSet
// entries of the written page, form and Type 3 glyph (tests/visitors/editing/procset_probe.py),
// and qpdf accepts the file.
#include "visitors/editing/GOVChangeProcSet.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAWriteProcSetValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeprocsettest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using Lines = std::vector<std::string>;

// GoogleTest builds a new object of this class for each test, so what the tests share, the folder
// of fixtures, is static. The saved outputs go into the same folder.
class ChangeProcSetTest : public runlistfixture::RunListTest {
protected:
    // The tools are checked first because the fixture script itself needs Python. A fatal failure
    // here keeps the test body from running, so the tests can dereference sFolder unchecked.
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // Only the first test of the suite pays for writing the fixtures; while the pointer is
        // empty, the next SetUp tries again.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_procset_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }
    // Leaves the pointer empty, so a repeated run of the suite in one process writes its fixtures
    // anew.
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Standard error is merged into the output, so a failing tool's message lands in the test log.
    // The expectation is not fatal: the caller gets the output even after a non-zero exit.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The -1 defaults match no expected count and no option, so a field left unset fails the
    // comparison.
    struct Outcome {
        int added = -1;
        int removed = -1;
        int32_t writerOption = -1;
    };

    // Runs the change alone over the input and saves the result under another path. The counts and
    // the writer's option are taken after the run and before the save.
    Outcome RunAndSave(GADocParams::WriteProcSet option, const std::string& input,
                       const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangeProcSet change(option);
        change.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&change}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        Outcome outcome;
        auto* entry = runlistfixture::EntryOf<GOVChangeProcSet>(entries);
        // Additions and removals are counted under separate configurations, so a change reported
        // as the wrong kind fails both counts.
        outcome.added = Instances(document, entry->GetAdditionConfiguration());
        outcome.removed = Instances(document, entry->GetRemovalConfiguration());
        // Read from the document, not from the visitor, so it shows what the run handed on to the
        // writer.
        outcome.writerOption = document.GetPDFDoc().GetParams().mWriteProcSet;
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Save gets no parameters here, so the output path has to be set on the document
        // beforehand.
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        return outcome;
    }

    // Returns the probe's non-empty lines in printed order. The order counts, since callers
    // compare whole vectors: page, form, glyph.
    static Lines ProcSets(const std::string& file) {
        std::istringstream probe(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/editing/procset_probe.py '" +
                                       file + "'"));
        Lines lines;
        for (std::string line; std::getline(probe, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ChangeProcSetTest::sFolder;

const Lines kFive = {"page: PDF Text ImageB ImageC ImageI", "form: PDF Text ImageB ImageC ImageI",
                     "glyph: PDF Text ImageB ImageC ImageI"};
const Lines kNone = {"page: none", "form: none", "glyph: none"};
// Also what the v16 fixture holds from the start, as the unchanged case shows.
const Lines kTwo = {"page: PDF Text", "form: PDF Text", "glyph: PDF Text"};

// A count goes up once per place, not per name: adding to v16 puts three image names into each of
// three dictionaries, nine names in all, yet reports 3.
TEST_F(ChangeProcSetTest, EachOptionAddsOrRemovesTheEntriesOfEveryResourceDictionary) {
    const struct {
        const char* fixture;
        GADocParams::WriteProcSet option;
        Lines expected;
        // The page, the form and the text whose font was replaced.
        int added;
        int removed;
    } cases[] = {
        {"v13", GADocParams::kProcSetByVersion, kFive, 3, 0},
        {"v16", GADocParams::kProcSetByVersion, kTwo, 0, 0},
        {"v20", GADocParams::kProcSetByVersion, kNone, 0, 3},
        {"v16", GADocParams::kProcSetAdd, kFive, 3, 0},
        {"v16", GADocParams::kProcSetRemove, kNone, 0, 3},
        {"v16", GADocParams::kProcSetUnchanged, kTwo, 0, 0},
        // Every name is there already: nothing to report.
        {"full", GADocParams::kProcSetAdd, {"page: PDF Text ImageB ImageC ImageI"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.option));
        const std::string input = Fixture(std::string(c.fixture) + ".pdf");
        // The option number keeps the outputs of one fixture apart: v16 runs four times, and
        // option 0 writes "v16-0-out.pdf". The input stays untouched for the next case.
        const std::string output =
            Fixture(std::string(c.fixture) + "-" + std::to_string(c.option) + "-out.pdf");
        const Outcome outcome = RunAndSave(c.option, input, output);
        EXPECT_EQ(outcome.added, c.added);
        EXPECT_EQ(outcome.removed, c.removed);
        // The writer takes the same option.
        EXPECT_EQ(outcome.writerOption, int32_t(c.option));
        // qpdf exits with a non-zero code for warnings as well as errors, so either fails the
        // case.
        Shell("qpdf --check '" + output + "'");
        EXPECT_EQ(ProcSets(output), c.expected);
    }
}

TEST_F(ChangeProcSetTest, TheOptionGoesThroughTheRecordAndTheSetting) {
    GADoc document(GAMakeInMemoryDocument());
    const struct {
        int32_t option;
        const char* description;
    } cases[] = {
        {0, "Add ProcSet"},
        {1, "Remove ProcSet"},
        {2, "Add or remove ProcSet according to the document's PDF version"},
        {3, "Don't change ProcSet presence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        GOVChangeProcSet written{GADocParams::WriteProcSet(c.option)};
        // A new dictionary for each case, so no option stored by an earlier case can be read back.
        const GOTaggedRecord record(GADict(document, GAObjectImp::kCreateIndirect), false, false);
        written.WriteSettings(record);
        // Starts from an option other than the stored one: Remove for case 0, Add for cases 1 to
        // 3. A read that changed nothing would fail the check below.
        GOVChangeProcSet read(c.option == 0 ? GADocParams::kProcSetRemove : GADocParams::kProcSetAdd);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetOption(), c.option);
        GString description;
        read.GetDescription(description);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), c.description);
        // Through the setting, into a copy; a long is no value of the option's type.
        GOVChangeProcSet loaded(GADocParams::kProcSetUnchanged);
        loaded.SetSetting(GBuffer("WriteProcSet"),
                          GSharedObject<GValueImp>(
                              new GConcreteValueImp<GADocParams::WriteProcSet>(read.GetOption())));
        loaded.LoadSettings();
        // Cloned after LoadSettings, so the copy has to carry the loaded option and not the one
        // given to the constructor.
        const std::unique_ptr<GOVisitorBase> copy(loaded.Clone());
        EXPECT_EQ(static_cast<GOVChangeProcSet&>(*copy).GetOption(), c.option);
        // The same setting name with a plain integer. In case 0, taking the 3 would turn Add into
        // the unchanged option; the earlier option has to stay.
        loaded.SetSetting(GBuffer("WriteProcSet"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
        loaded.LoadSettings();
        EXPECT_EQ(loaded.GetOption(), c.option);
    }
    // Closed only after the loop, since the dictionaries behind the records belong to this
    // document.
    document.Close();
}

} // namespace govchangeprocsettest
