// The panes of the spot-colour rename fix, the spot-colour name check and select and the
// transparency and transparency-group fixes as the action-list editor shows them: each action
// added from the library gets its own pane, one setting changed through its widgets is saved with
// the list and found again when it is reopened. The rename rule typed into the rule window and the
// fill alpha and blend mode set in the transparency pane change the pikepdf files as qpdf's JSON
// of the results shows.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/ModalDriver.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/widgets/GMOvRenameSpotSubRule.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;
using windowtest::StoredSetting;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvspotnametransparencyendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

// Helpers build two kinds of function object: a Change that works the widgets once a pane is open,
// and an Expect that inspects the action after reopening. One test pairs them in a table of
// actions. The other two pass the reopened action to RunAndRead, which runs it over a fixture PDF,
// saves the result and returns the lines a script draws from qpdf's JSON. The fixture folder is
// static, written on first use and released at suite teardown, while results go to the test's own
// folder.
Change NamePick(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        auto* combo = PaneChild<QComboBox>(pane, name);
        ASSERT_NE(combo, nullptr);
        // Picking the index already shown would change nothing, and finding it again after saving
        // would prove nothing, so the starting index must differ.
        ASSERT_NE(combo->currentIndex(), index);
        combo->setCurrentIndex(index);
    };
}

// A click inverts a check box, so the cases that expect true afterwards rely on the box starting
// off.
Change NameClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

// Add in the rename pane, the rule window answered with the names.
Change AddRenameRule(const char* from, const char* to) {
    return [from, to](GMOvVisitorPane* pane) {
        // The driver has to exist before Add is clicked: the click opens a modal window and does
        // not return until that window closes, so code placed after it could not fill in the
        // names.
        uitest::ModalDriver<GMOvRenameSpotSubRule> driver([from, to](GMOvRenameSpotSubRule* w) {
            w->findChild<GvvLineEditWithVariable*>("FromName")->setText(QString::fromUtf8(from));
            w->findChild<GvvLineEditWithVariable*>("ToName")->setText(QString::fromUtf8(to));
            // OK accepts the rule and closes the window, which lets the click on Add return.
            w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        auto* add = PaneChild<QAbstractButton>(pane, "AddButton");
        ASSERT_NE(add, nullptr);
        add->click();
    };
}

// Switches the box on unless it is on already.
void SwitchOn(GMOvVisitorPane* pane, const char* name) {
    auto* box = PaneChild<QAbstractButton>(pane, name);
    ASSERT_NE(box, nullptr);
    // The state is read first because a click on a box that is already on would turn it off.
    if (!box->isChecked())
        box->click();
    // A disabled Qt button ignores click(), so the state is checked again instead of being
    // assumed.
    EXPECT_TRUE(box->isChecked());
}

// Fill alpha 25 % and "Multiply" as the only blend mode.
void SetFillAlphaAndMultiply(GMOvVisitorPane* pane) {
    SwitchOn(pane, "ChangeAlphaFill");
    auto* grid = PaneChild<QWidget>(pane, "AlphaFill");
    ASSERT_NE(grid, nullptr);
    // The slider counts in ten-thousandths: 2500 is stored as 0.25, the value the test later reads
    // from the action and from the saved PDF.
    grid->findChild<QSlider*>("Slider0")->setValue(2500);
    SwitchOn(pane, "ChangeBlending");
    auto* chooser = PaneChild<QWidget>(pane, "Blending");
    ASSERT_NE(chooser, nullptr);
    auto* source = chooser->findChild<QListWidget*>("SourceList");
    const QList<QListWidgetItem*> multiply =
        source->findItems(QStringLiteral("Multiply"), Qt::MatchExactly);
    // Exactly one match is required before element 0 is used, so a missing or repeated mode stops
    // here.
    ASSERT_EQ(multiply.size(), 1);
    // Add works on the list's current item, so the item is made current before the click.
    source->setCurrentItem(multiply[0]);
    chooser->findChild<QAbstractButton*>("AddButton")->click();
}

// T is the type the setting is read as and has to be spelled out where a literal would not settle
// it, as with int32_t for SelectAll.
template <typename T>
Expect NameIs(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value) << key;
    };
}

Expect MapsRename(const char* from, const char* to) {
    return [from, to](const GOVisitorBase& saved) {
        const auto mapping = StoredSetting<GDict<GBuffer, GBuffer>>(saved, "NameMapping");
        // With a count of one, the lookup below proves that the typed rule is the whole mapping
        // and not an addition to other rules.
        ASSERT_EQ(mapping.Count(), 1);
        const GBuffer* found = mapping.Find(GBuffer(from));
        ASSERT_NE(found, nullptr);
        // The string is built from pointer and length, so the comparison does not depend on a
        // terminating zero in the buffer.
        EXPECT_EQ(std::string(found->Data(), size_t(found->Length())), to);
    };
}

// Order and repeats are kept and empty lines dropped. A last line without a line break still
// counts.
std::vector<std::string> NameLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class GmvSpotNameAndTransparencyPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    // The base kit stops before the families are removed, in reverse order of installation. The
    // static folder is released here and not left to program exit.
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
        GOVRemoveColourVisitors();
        sFixtures.reset();
    }

protected:
    // The first call writes all the fixtures and later calls reuse the folder. If writing leaves
    // no folder, the failure is recorded, an empty path is returned and the next call tries again.
    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures(
                "tests/ui/actionlisteditor/make_spot_name_transparency_fixtures.py", sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    // Runs the configured action over the fixture and saves the result; qpdf's JSON of it through
    // the reader given.
    std::vector<std::string> RunAndRead(const GOVisitorBase& action, const char* fixture,
                                        const std::string& reader) {
        const std::string input = Fixture(fixture);
        // The result gets its own name in the test's folder, for example out-rename.pdf for
        // rename.pdf, so the shared fixture stays unchanged for other tests.
        const std::string output = mFolder.Path(std::string("out-") + fixture);
        {
            // The run uses a clone because the action arrives as const, and the caller's reopened
            // settings stay as they were.
            std::unique_ptr<GOVisitorBase> configured(action.Clone());
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            {
                GODocument document(pikepdffixtures::PathOf(input));
                runlistfixture::Entries entries;
                runlistfixture::Expand({configured.get()}, entries);
                std::vector<GSharedObject<GOPage>> pages;
                colourrunfixture::RunPageByPage(entries, document, pages);
                // Page content has to be committed before Save, or the file would be written
                // without the edits the run made.
                for (const GSharedObject<GOPage>& page : pages)
                    page->CommitContent(true);
                const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
                // An exception is turned into a recorded failure, so control still reaches the end
                // of the database scope.
                EXPECT_NO_THROW(document.Save(&params));
            }
            scope.End();
        }
        std::string json;
        // This comes after the block above has closed the document. qpdf parses the saved file
        // independently of the library under test, and the script reduces its JSON to one fact a
        // line.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --json '" + output + "' | " +
                                               pikepdffixtures::kPython + " " QZV_SOURCE_DIR "/" +
                                               reader,
                                           &json),
                  0)
            << json;
        return NameLines(json);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvSpotNameAndTransparencyPanesEndToEndTest::sFixtures;

TEST_F(GmvSpotNameAndTransparencyPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
        Change change;
        Expect expect;
    } cases[] = {
        {3161, "GMOvChangeRenameSpot", AddRenameRule("PANTONE 185 C", "Red"),
         MapsRename("PANTONE 185 C", "Red")},
        {3156, "GMOvCheckSpotByName", NamePick("SelectAll", 3), NameIs<int32_t>("SelectAll", 3)},
        {2006, "GMOvSelectSpotColor", NamePick("SelectAll", 2), NameIs<int32_t>("SelectAll", 2)},
        {3124, "GMOvChangeTransparency", NameClick("ChangeAIS"), NameIs<bool>("ChangeAIS", true)},
        {4861, "GMOvChangeTransparencyGroup", NameClick("ChangeKnockoutGroup"),
         NameIs<bool>("ChangeKnockoutGroup", true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        // The id shows that the list reopened with the same kind of action, before its settings
        // are judged.
        EXPECT_EQ(saved->GetID(), c.id);
        c.expect(*saved);
    }
}

TEST_F(GmvSpotNameAndTransparencyPanesEndToEndTest, RenameRuleRenamesTheSeparation) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    const auto fix =
        AddConfigureAndReopen(3161, "GMOvChangeRenameSpot", AddRenameRule("PANTONE 185 C", "Red"));
    ASSERT_NE(fix, nullptr);
    const std::vector<std::string> seen =
        RunAndRead(*fix, "rename.pdf", "tests/ui/actionlisteditor/colour_fills.py --qpdf-json");
    // The search matches whole lines, so a longer name that merely begins with Red would not
    // satisfy it.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "separation Red"), seen.end())
        << ::testing::PrintToString(seen);
    // The old name must be gone too: the check above alone would pass if a Red separation were
    // added beside the original.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "separation PANTONE 185 C"), seen.end())
        << ::testing::PrintToString(seen);
}

TEST_F(GmvSpotNameAndTransparencyPanesEndToEndTest, FillAlphaAndBlendModeReachTheGraphicsState) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    const auto fix = AddConfigureAndReopen(3124, "GMOvChangeTransparency", SetFillAlphaAndMultiply);
    ASSERT_NE(fix, nullptr);
    // The stored settings are checked before the run, so a failure here points at the pane or the
    // saving and one further down at the run.
    EXPECT_TRUE(StoredSetting<bool>(*fix, "ChangeAlphaFill"));
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*fix, "AlphaFill"), 0.25);
    EXPECT_TRUE(StoredSetting<bool>(*fix, "ChangeBlending"));
    // The script that makes the fixtures also reads the result when called with --states.
    const std::vector<std::string> seen =
        RunAndRead(*fix, "transparency.pdf",
                   "tests/ui/actionlisteditor/make_spot_name_transparency_fixtures.py --states");
    // In a PDF graphics state, lower-case ca is the alpha for fills and CA the one for strokes, so
    // this line confirms that the fill value was written.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "ca 0.25"), seen.end())
        << ::testing::PrintToString(seen);
    // BM is the blend mode entry, checked separately because one setting could reach the file
    // without the other.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "BM Multiply"), seen.end())
        << ::testing::PrintToString(seen);
}

} // namespace gmvspotnametransparencyendtoendtest
