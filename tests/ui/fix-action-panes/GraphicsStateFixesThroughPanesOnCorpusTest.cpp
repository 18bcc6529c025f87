// The overprint, overprint-mode and rendering-intent fixes configured through their panes, stored and read back
// as an action list keeps them, then run over a corpus page with a filled and a stroked path and
// text: qpdf's JSON of the saved file shows what the first page's graphics states set.
#include "core/memory/GConcreteValueImp.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/fix-action-panes/GMOvChangeOPM.h"
#include "ui/fix-action-panes/GMOvChangeOverprint.h"
#include "ui/fix-action-panes/GMOvChangeRenderingIntent.h"

#include <QComboBox>
#include <QToolButton>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace graphicsstatefixesthroughpanesoncorpustest {

// Each test creates an action by its id, gives it values through a pane or directly, and passes it
// through ReadBack, so that the copy rebuilt from the stored form is the one run. FixAndSave
// applies that copy to a document and writes a new file in the scratch folder; PageStates then
// reduces a file to a map from key to the distinct values found. The overprint mode test chains
// two such runs, the saved file of the first being the input of the second. A report database
// stays pushed from SetUp to TearDown, around everything the test body does.
class GraphicsStateFixesThroughPanesOnCorpusTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        // The scope was handed a raw pointer to the database, so it ends before the database is
        // destroyed.
        mScope.End();
        mDatabase.reset();
    }

    static std::string Run(const std::string& command) {
        std::string output;
        // Standard error is merged into the output, so a failing tool's message appears in the
        // test log. EXPECT is used because ASSERT cannot return from a function that yields a
        // value; the caller goes on with whatever was printed.
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the stored action over every page of the input as an action list does and saves the
    // result.
    static void FixAndSave(const GOVisitorBase& action, const std::string& input,
                           const std::string& output) {
        runlistfixture::Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        GODocument document(pikepdffixtures::PathOf(input));
        runlistfixture::Expand({&action}, entries);
        runlistfixture::RunOverPages(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // Locals are destroyed in reverse order, so the document goes before this vector; clearing
        // it here leaves no page reference in it that outlives the document.
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
    }

    // What the first page's graphics states set, by key: the values found, without repeats.
    static std::map<std::string, std::set<std::string>> PageStates(const std::string& file) {
        // qpdf exits with a nonzero code for warnings as well as errors, so either one fails the
        // test here.
        Run("qpdf --check '" + file + "'");
        const std::string lines =
            Run("qpdf --json --json-stream-data=inline --decode-level=generalized '" + file +
                "' | /usr/bin/python3 -B " QZV_SOURCE_DIR
                "/tests/ui/fix-action-panes/page_graphics_states.py");
        std::map<std::string, std::set<std::string>> states;
        std::istringstream in(lines);
        // Reads whitespace-separated pairs until one is incomplete: "op true", "op true", "op
        // false" become op -> {true, false}. No output gives an empty map. Keys are
        // case-sensitive, so op and OP stay apart, and which state set a value is not kept.
        for (std::string key, value; in >> key >> value;)
            states[key].insert(value);
        return states;
    }

    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    scratch::ScratchFolder mFolder;
};

const char* const kCorpusPage = "qpdf/fxo-smallbig.pdf";

TEST_F(GraphicsStateFixesThroughPanesOnCorpusTest, OverprintFixSetsFillOnAndStrokeOff) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::string input = testtools::CorpusPath(kCorpusPage);
    // The page sets no overprint of its own.
    EXPECT_TRUE(PageStates(input).empty());

    const auto visitor = Create<GOVisitorBase>(1003);
    ASSERT_NE(visitor, nullptr);
    // Both requests start at 999, the value of an unchecked box, so the clicks below begin from a
    // known state.
    visitor->SetSetting(GBuffer("FillRequest"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(999)));
    visitor->SetSetting(GBuffer("StrokeRequest"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(999)));
    visitor->LoadSettings();
    {
        // The pane lives only in this block. It is gone before ReadBack, so what is stored comes
        // from the visitor alone.
        GMOvChangeOverprint pane(visitor.get(), nullptr);
        auto* fill = pane.findChild<QAbstractButton*>(QStringLiteral("FillRequest"));
        auto* fillOn = pane.findChild<QToolButton*>(QStringLiteral("FillRequestOn"));
        auto* stroke = pane.findChild<QAbstractButton*>(QStringLiteral("StrokeRequest"));
        ASSERT_TRUE(fill && fillOn && stroke);
        // Checking a box by itself yields 0, as the stroke request shows; the fill's additional
        // click on its On toggle makes it 2.
        fill->click();
        fillOn->click();
        stroke->click();
    }
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*stored, "FillRequest"), 2);
    EXPECT_EQ(SettingOf<int32_t>(*stored, "StrokeRequest"), 0);

    const std::string output = mFolder.Path("overprint.pdf");
    FixAndSave(*stored, input, output);
    const auto states = PageStates(output);
    EXPECT_EQ(states.count("op"), 1u) << "the fill and the text overprint";
    // EXPECT_EQ does not stop the test, so this guard keeps at() from throwing when the key is
    // absent.
    if (states.count("op")) {
        EXPECT_EQ(states.at("op"), std::set<std::string>{"true"});
    }
    // Stroke overprint may be absent or false; a true in any state fails.
    if (states.count("OP")) {
        EXPECT_EQ(states.at("OP"), std::set<std::string>{"false"});
    }
    EXPECT_EQ(states.count("ri"), 0u);
}

TEST_F(GraphicsStateFixesThroughPanesOnCorpusTest, RenderingIntentFixWritesSaturation) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const auto visitor = Create<GOVisitorBase>(1018);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvChangeRenderingIntent pane(visitor.get(), nullptr);
        auto* intent = pane.findChild<QComboBox*>(QStringLiteral("NewRenderingIntent"));
        ASSERT_NE(intent, nullptr);
        // Pins the label to the index, so a reordered list stops the test here instead of silently
        // choosing another intent.
        ASSERT_EQ(intent->itemText(3), QStringLiteral("saturation"));
        intent->setCurrentIndex(3);
    }
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    // The stored value is the capitalised name, not the lower-case label the combo box shows.
    EXPECT_EQ(SettingOf<GBuffer>(*stored, "NewRenderingIntent"), GBuffer("Saturation"));

    const std::string output = mFolder.Path("intent.pdf");
    FixAndSave(*stored, testtools::CorpusPath(kCorpusPage), output);
    const auto states = PageStates(output);
    ASSERT_EQ(states.count("ri"), 1u);
    EXPECT_EQ(states.at("ri"), std::set<std::string>{"Saturation"});
    if (states.count("RI")) {
        EXPECT_EQ(states.at("RI"), std::set<std::string>{"Saturation"});
    }
}

// Overprint mode 1 chosen on its pane, run after the overprint fix has switched fill overprint
// on: every graphics state that overprints sets /OPM 1.
TEST_F(GraphicsStateFixesThroughPanesOnCorpusTest, OverprintModeFixSetsOPMOne) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::string input = testtools::CorpusPath(kCorpusPage);
    // Together with the same check after the first fix, this shows that the OPM found at the end
    // comes from the second fix.
    EXPECT_EQ(PageStates(input).count("OPM"), 0u);

    const auto overprint = Create<GOVisitorBase>(1003);
    ASSERT_NE(overprint, nullptr);
    // No pane is needed for this preparatory step: 2 switches fill overprint on and 999 leaves the
    // stroke unrequested.
    overprint->SetSetting(GBuffer("FillRequest"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    overprint->SetSetting(GBuffer("StrokeRequest"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(999)));
    overprint->LoadSettings();
    const std::string overprinted = mFolder.Path("overprinted.pdf");
    // The temporary ReadBack returns lives until the end of this statement, so the reference stays
    // valid for the whole run.
    FixAndSave(*ReadBack(*overprint), input, overprinted);
    EXPECT_EQ(PageStates(overprinted).count("OPM"), 0u);

    const auto visitor = Create<GOVisitorBase>(3232);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvChangeOPM pane(visitor.get(), nullptr);
        // The part after # is the button's id, which is also the value expected under State.
        auto* illustrator = pane.findChild<QAbstractButton*>(QStringLiteral("State#1"));
        ASSERT_NE(illustrator, nullptr);
        illustrator->click();
    }
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*stored, "State"), 1);

    const std::string output = mFolder.Path("opm.pdf");
    FixAndSave(*stored, overprinted, output);
    const auto states = PageStates(output);
    ASSERT_EQ(states.count("OPM"), 1u);
    // Comparing the whole set means that a single state with another mode would fail.
    EXPECT_EQ(states.at("OPM"), std::set<std::string>{"1"});
    ASSERT_EQ(states.count("op"), 1u);
    // Fill overprint from the first run must survive the second.
    EXPECT_EQ(states.at("op"), std::set<std::string>{"true"});
}

} // namespace graphicsstatefixesthroughpanesoncorpustest
