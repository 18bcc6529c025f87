// The colour-remap pane as the action-list editor shows it: a rule added through the pane's rule
// dialog, device RGB black to the DeviceCMYK colour 0 0 0 1, is saved with the list, comes back
// with both colours when the list is reopened, and the reopened fix paints the black rectangle of
// a pikepdf file in DeviceCMYK 0 0 0 1 as mutool trace reports it, leaving the other colour.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/ModalDriver.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/widgets/GMOvChangeColorRemapRule.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVColourVisitors.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::PaneChild;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvcolourremapendtoendtest {

void SetSliders(QWidget* parent, const char* grid, const std::vector<const char*>& roles,
                const std::vector<double>& values) {
    auto* holder = parent->findChild<QWidget*>(QString::fromLatin1(grid));
    ASSERT_NE(holder, nullptr) << grid;
    for (size_t i = 0; i < roles.size(); ++i) {
        auto* slider = holder->findChild<GQUIColoredSlider*>(QString::fromLatin1(roles[i]));
        ASSERT_NE(slider, nullptr) << roles[i];
        slider->SetValue(values[i]);
    }
}

void Choose(QWidget* parent, const char* popup, int index) {
    auto* combo = parent->findChild<QComboBox*>(QString::fromLatin1(popup));
    ASSERT_NE(combo, nullptr) << popup;
    combo->setCurrentIndex(index);
}

// Add in the pane; the rule dialog answered with "Color" device RGB 0 0 0 to "Color" DeviceCMYK
// 0 0 0 1.
void AddRGBBlackToCMYKBlack(GMOvVisitorPane* pane) {
    uitest::ModalDriver<GMOvChangeColorRemapRule> driver([](GMOvChangeColorRemapRule* dialog) {
        Choose(dialog, "sourceTypePopup", 1);
        Choose(dialog, "sourceColorKindPopup", 2);
        SetSliders(dialog, "sourceRGBGrid", {"redSlider", "greenSlider", "blueSlider"}, {0, 0, 0});
        Choose(dialog, "targetTypePopup", 2);
        Choose(dialog, "targetColorKindPopup", 3);
        SetSliders(dialog, "targetCMYKView",
                   {"cyanSlider", "magentaSlider", "yellowSlider", "blackSlider"}, {0, 0, 0, 1});
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    auto* add = PaneChild<QAbstractButton>(pane, "AddButton");
    ASSERT_NE(add, nullptr);
    add->click();
}

// The colour's space type and components.
std::string Described(const GOColorSpec& colour) {
    if (!colour.HasColorSpace() || !colour.GetValue())
        return "<none>";
    std::ostringstream out;
    out << colour.GetColorSpace()->GetType();
    GTable<double> components;
    colour.GetValue()->GetComponents(components);
    for (int32_t i = 0; i < components.GetCount(); ++i)
        out << ' ' << components[i];
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class GmvColourRemapPaneEndToEndTest : public windowtest::LibraryPaneEditorTest {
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
                "tests/ui/actionlisteditor/make_colour_remap_fixtures.py", sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    // Runs the action over the fixture, saves the result and reads its fills with mutool trace.
    std::vector<std::string> RunAndTrace(const GOVisitorBase& action, const char* fixture) {
        const std::string output = mFolder.Path(std::string("out-") + fixture);
        {
            std::unique_ptr<GOVisitorBase> configured(action.Clone());
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            {
                GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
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
        }
        std::string fills;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/"
                                               "make_colour_remap_fixtures.py --fills '" +
                                               output + "'",
                                           &fills),
                  0)
            << fills;
        return Lines(fills);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvColourRemapPaneEndToEndTest::sFixtures;

TEST_F(GmvColourRemapPaneEndToEndTest, TheRuleFromTheDialogIsStoredAndRemapsBlack) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "mutool");
    const std::unique_ptr<GOVisitorBase> saved =
        AddConfigureAndReopen(2069, "GMOvChangeColorRemap", AddRGBBlackToCMYKBlack);
    ASSERT_NE(saved, nullptr);
    const auto* remap = dynamic_cast<const GOVChangeColorRemap*>(saved.get());
    ASSERT_NE(remap, nullptr);
    // The new rule before the catch-all rule, both colours back from the stored list.
    ASSERT_EQ(remap->GetRuleCount(), 2);
    const GOColorRemapRule& rule = remap->GetRule(0);
    EXPECT_EQ(rule.GetSourceKind(), GOColorRemapRule::kSourceSpecificColor);
    EXPECT_EQ(rule.GetTargetKind(), GOColorRemapRule::kTargetReplace);
    GOColorSpec colour;
    rule.GetSourceColor(colour);
    EXPECT_EQ(Described(colour), std::to_string(GOColorSpaceResource::kDeviceRGB) + " 0 0 0");
    rule.GetTargetColor(colour);
    EXPECT_EQ(Described(colour), std::to_string(GOColorSpaceResource::kDeviceCMYK) + " 0 0 0 1");
    EXPECT_EQ(remap->GetRule(1).GetSourceKind(), GOColorRemapRule::kSourceAllOther);
    EXPECT_EQ(remap->GetPaintMode(), GOVChangeColorRemap::kFillAndStroke);

    EXPECT_EQ(RunAndTrace(*saved, "remap.pdf"),
              (std::vector<std::string>{"DeviceCMYK 0 0 0 1", "DeviceRGB 0.2 0.4 0.6"}));
}

} // namespace gmvcolourremapendtoendtest
