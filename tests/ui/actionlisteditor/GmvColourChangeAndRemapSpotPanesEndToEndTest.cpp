// The panes of the colour change and the spot-colour remap as the action-list editor shows them:
// each action added from the library gets its own pane, the settings changed through its widgets
// are saved with the list and found again when it is reopened, and the reopened action changes
// pikepdf files as pikepdf and qpdf's JSON of the results show: the Separation "PANTONE 185 C"
// remapped to its CMYK equivalent (its alternate at tint 1) or to a new spot colour "Red", and a
// DeviceRGB fill changed to a CMYK colour.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/widgets/GMOvMutatorColorLineEdit.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/colour/GOVColourVisitors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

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
namespace gmvcolourchangeremapspotendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;

void Pick(GMOvVisitorPane* pane, const char* name, int index) {
    auto* combo = PaneChild<QComboBox>(pane, name);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->currentIndex(), index);
    combo->setCurrentIndex(index);
}

void Type(GMOvVisitorPane* pane, const char* name, const char* text) {
    auto* field = PaneChild<GvvLineEditWithVariable>(pane, name);
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf8(text));
}

void Percent(GMOvVisitorPane* pane, const char* name, const char* text) {
    auto* field = PaneChild<GMOvMutatorColorLineEdit>(pane, name);
    ASSERT_NE(field, nullptr);
    field->GetLineEdit()->setText(QString::fromLatin1(text));
    QTest::keyClick(field->GetLineEdit(), Qt::Key_Return);
}

void Click(GMOvVisitorPane* pane, const char* name) {
    auto* button = PaneChild<QAbstractButton>(pane, name);
    ASSERT_NE(button, nullptr);
    button->click();
}

// "PANTONE 185 C" by name, to the target kind given.
Change RemapPantone(int kind) {
    return [kind](GMOvVisitorPane* pane) {
        Type(pane, "OrigName", "PANTONE 185 C");
        Pick(pane, "Type", kind);
    };
}

// To a new spot colour "Red" of 0 100 100 0.
void RemapPantoneToRed(GMOvVisitorPane* pane) {
    RemapPantone(3)(pane);
    Type(pane, "TargetName", "Red");
    Percent(pane, "magentaField", "100");
    Percent(pane, "yellowField", "100");
}

// The fill colour on, and set to CMYK 10 20 30 40 %.
void FillWithCMYK(GMOvVisitorPane* pane) {
    Click(pane, "State#0");
    auto* colour = PaneChild<GMOvMutatorColorPane>(pane, "FillColor");
    ASSERT_NE(colour, nullptr);
    ASSERT_TRUE(colour->isEnabled());
    colour->SetValue(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                 std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class GmvColourChangeAndRemapSpotPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveColourVisitors();
        sFixtures.reset();
    }

protected:
    static std::string Fixture(const char* name) {
        if (!sFixtures)
            pikepdffixtures::WriteFixtures(
                "tests/ui/actionlisteditor/make_spot_name_transparency_fixtures.py", sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    // Runs the action over the fixture and saves the result, whose path it answers.
    std::string Run(const GOVisitorBase& action, const char* fixture, const char* result) {
        const std::string input = Fixture(fixture);
        const std::string output = mFolder.Path(result);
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
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            const GADocSaveParams params(pikepdffixtures::PathOf(output), 1, 0, 0);
            EXPECT_NO_THROW(document.Save(&params));
        }
        scope.End();
        return output;
    }

    // The fill colours of the first page, read with pikepdf.
    static std::vector<std::string> Fills(const std::string& path) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/ui/actionlisteditor/colour_fills.py '" +
                                               path + "'",
                                           &out),
                  0)
            << out;
        return Lines(out);
    }

    // The Separation names of the file, from qpdf's JSON.
    static std::vector<std::string> Separations(const std::string& path) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(
                      "qpdf --json '" + path + "' | " + pikepdffixtures::kPython +
                          " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/colour_fills.py "
                          "--qpdf-json",
                      &out),
                  0)
            << out;
        return Lines(out);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvColourChangeAndRemapSpotPanesEndToEndTest::sFixtures;

TEST_F(GmvColourChangeAndRemapSpotPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
        Change change;
        const char* key;
        int32_t value;
    } cases[] = {
        // Neither colour at first; the stroke box alone is state 3.
        {2009, "GMOvChangeColorUI", [](GMOvVisitorPane* p) { Click(p, "State#1"); }, "State", 3},
        {3191, "GMOvChangeRemapSpot", [](GMOvVisitorPane* p) { Pick(p, "Type", 2); }, "Type", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_EQ(StoredSetting<int32_t>(*saved, c.key), c.value);
    }
}

TEST_F(GmvColourChangeAndRemapSpotPanesEndToEndTest, RemapToTheCMYKEquivalent) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const auto fix = AddConfigureAndReopen(3191, "GMOvChangeRemapSpot", RemapPantone(1));
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*fix, "Type"), 1);
    const std::vector<std::string> before = Fills(Fixture("rename.pdf"));
    EXPECT_EQ(before, std::vector<std::string>{"scn 1"});
    // The alternate's function at tint 1: C1 of the fixture.
    const std::vector<std::string> seen = Fills(Run(*fix, "rename.pdf", "equivalent.pdf"));
    EXPECT_EQ(seen, std::vector<std::string>{"k 0 0.8 0.6 0"});
}

TEST_F(GmvColourChangeAndRemapSpotPanesEndToEndTest, RemapToANewSpotColour) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    const auto fix = AddConfigureAndReopen(3191, "GMOvChangeRemapSpot", RemapPantoneToRed);
    ASSERT_NE(fix, nullptr);
    EXPECT_FALSE(StoredSetting<bool>(*fix, "ToRepositoryColor"));
    EXPECT_DOUBLE_EQ(StoredSetting<double>(*fix, "M"), 100.0);
    const std::vector<std::string> seen = Separations(Run(*fix, "rename.pdf", "red.pdf"));
    EXPECT_TRUE(Has(seen, "separation Red")) << ::testing::PrintToString(seen);
    EXPECT_FALSE(Has(seen, "separation PANTONE 185 C")) << ::testing::PrintToString(seen);
}

TEST_F(GmvColourChangeAndRemapSpotPanesEndToEndTest, FillColourChanged) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const auto fix = AddConfigureAndReopen(2009, "GMOvChangeColorUI", FillWithCMYK);
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(StoredSetting<int32_t>(*fix, "State"), 2);
    EXPECT_EQ(Fills(Fixture("transparency.pdf")), std::vector<std::string>{"rg 0.2 0.4 0.6"});
    const std::vector<std::string> seen = Fills(Run(*fix, "transparency.pdf", "cmyk.pdf"));
    EXPECT_EQ(seen, std::vector<std::string>{"k 0.1 0.2 0.3 0.4"});
}

} // namespace gmvcolourchangeremapspotendtoendtest
