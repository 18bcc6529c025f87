// The panes of the shading-to-solid, missing-colorant and device-link fixes and of the ink filter
// of normalized documents as the action-list editor shows them: each action added from the library
// gets its own pane; one setting changed through its widget is saved with the list and found
// again when it is reopened. The overprint mode chosen in its pane and a device link chosen in its
// pane change pikepdf files as qpdf's JSON and transicc through the same link say.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/fix-action-panes/GMOvChangeApplyDeviceLink.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/ink/GOVInkAttributeValue.h"
#include "visitors/ink/GOVInkVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvinkconversionpanesendtoendtest {

using windowtest::PaneChild;

// The saved action's setting as text: a bool as "true" or "false", a number or attribute as its
// code, bytes quoted.
std::string InkStoredText(const GOVisitorBase& action, const char* key) {
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    if (const bool* flag = GetValueAs<bool>(held.Get()))
        return *flag ? "true" : "false";
    if (const auto* attribute =
            GetValueAs<GOVSelectSpotColorFromTolvaNormalizedPDFXMP::tInkAttribute>(held.Get()))
        return std::to_string(int(*attribute));
    if (const int32_t* value = GetValueAs<int32_t>(held.Get()))
        return std::to_string(*value);
    if (const GBuffer* bytes = GetValueAs<GBuffer>(held.Get()))
        return "'" + GBuffer::ToStdString(*bytes) + "'";
    return "?";
}

std::function<void(GMOvVisitorPane*)> InkClick(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        auto* button = PaneChild<QAbstractButton>(pane, name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
}

std::vector<std::string> InkLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class GmvInkConversionPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        GOVInstallInkVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveInkVisitors();
        sInkFixtures.reset();
    }

protected:
    static std::string Fixture(const char* name) {
        if (!sInkFixtures)
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_ink_pane_fixtures.py",
                                           sInkFixtures);
        EXPECT_TRUE(sInkFixtures);
        return sInkFixtures ? sInkFixtures->Path(name) : std::string();
    }

    // Runs the configured action over the fixture, saves the result (which qpdf must accept) and
    // gives the lines the reader prints of it.
    std::vector<std::string> RunAndRead(const GOVisitorBase& action, const char* fixture,
                                        const std::string& reader) {
        const std::string input = Fixture(fixture);
        const std::string output = mFolder.Path(std::string("out-") + fixture);
        {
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
        }
        std::string checked;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &checked), 0)
            << checked;
        std::string text;
        EXPECT_EQ(shellcommand::RunCommand(reader + " '" + output + "'" + " 2>&1", &text), 0)
            << text;
        return InkLines(text);
    }

    static std::unique_ptr<scratch::ScratchFolder> sInkFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvInkConversionPanesEndToEndTest::sInkFixtures;

TEST_F(GmvInkConversionPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const auto attribute = [](GMOvVisitorPane* pane) {
        auto* popup = PaneChild<QComboBox>(pane, "AttributeFilterValue");
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->currentIndex(), 1);
        popup->setCurrentIndex(1);
    };
    const auto customMethod = [](GMOvVisitorPane* pane) {
        auto* method = PaneChild<GMOvMutatorComboBoxWithCustomValue>(pane, "MethodFilterValue");
        ASSERT_NE(method, nullptr);
        method->GetComboBox()->setCurrentIndex(11);
        method->GetLineEdit()->setText(QStringLiteral("digital"));
    };
    const struct {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        const char* key;
        const char* saved;
    } cases[] = {
        {4792, "GMOvChangeConvertShadingToSolid", InkClick("State#1"), "State", "1"},
        {4520, "GMOvChangeApplyDeviceLink", InkClick("ConvertFillStroke#0"), "ConvertFillStroke",
         "0"},
        {4833, "GMOvChangeFixMissingColorants", InkClick("CreateSeparationFromDeviceNSpace"),
         "CreateSeparationFromDeviceNSpace", "true"},
        {4846, "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP", InkClick("FilterByBook"),
         "FilterByBook", "true"},
        {4846, "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP", attribute, "AttributeFilterValue",
         "1"},
        {4846, "GMOvSelectSpotColorFromTolvaNormalizedPDFXMP", customMethod, "MethodFilterValue",
         "'digital'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        EXPECT_EQ(InkStoredText(*saved, c.key), c.saved);
    }
}

// "OPM 1" chosen in the overprint-mode pane, saved and reopened: the overprinting fill's
// graphics state has /OPM 1 in qpdf's JSON of the result.
TEST_F(GmvInkConversionPanesEndToEndTest, OverprintModeOneReachesTheGraphicsState) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    const auto fix = AddConfigureAndReopen(3232, "GMOvChangeOPM", InkClick("State#1"));
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(InkStoredText(*fix, "State"), "1");
    const std::string reader = "qpdf --json \"$0\" | " + std::string(pikepdffixtures::kPython) +
                               " " QZV_SOURCE_DIR
                               "/tests/ui/actionlisteditor/make_ink_pane_fixtures.py --states";
    const std::vector<std::string> seen =
        RunAndRead(*fix, "overprint.pdf", "sh -c '" + reader + "'");
    EXPECT_EQ(seen, std::vector<std::string>{"OPM 1"});
}

// An RGB-to-CMYK link that Argyll's collink made, found in the profile folder and chosen in the
// device-link pane for RGB, saved and reopened: the RGB fills become the CMYK fills transicc
// predicts through the same link, within 1/255 (set as "k" or as "sc" in DeviceCMYK).
TEST_F(GmvInkConversionPanesEndToEndTest, DeviceLinkChosenInItsPaneConvertsLikeTransicc) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "collink", "transicc");
    scratch::ScratchFolder icc;
    const std::string link = icc.Path("rgb-cmyk.icc");
    std::string made;
    ASSERT_EQ(
        shellcommand::RunCommand(
            "collink -qm -D'Editor RGB to CMYK' /usr/share/color/icc/sRGB.icc '" QZV_SOURCE_DIR
            "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc' '" +
                link + "' 2>&1",
            &made),
        0)
        << made;
    const GPathName saved(GCColorManipulation::kICCFolder);
    RegisterSpecialFolder(GCColorManipulation::kICCFolder, GPathName(GString(icc.Path().c_str())));
    const auto choose = [](GMOvVisitorPane* pane) {
        auto* kinds = PaneChild<GMOvChangeApplyDeviceLink::ColorTypeSecurePopup>(
            pane, "ColorTypeSecurePopup");
        auto* profiles = PaneChild<GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup>(
            pane, "DeviceLinkProfilesPopup");
        ASSERT_NE(kinds, nullptr);
        ASSERT_NE(profiles, nullptr);
        kinds->setCurrentIndex(1);
        const int index = profiles->findText(QStringLiteral("Editor RGB to CMYK"));
        ASSERT_GE(index, GMOvChangeApplyDeviceLink::DeviceLinkProfilesPopup::kFirstProfileIndex);
        profiles->setCurrentIndex(index);
    };
    const auto fix = AddConfigureAndReopen(4520, "GMOvChangeApplyDeviceLink", choose);
    RegisterSpecialFolder(GCColorManipulation::kICCFolder, saved);
    ASSERT_NE(fix, nullptr);
    const std::unique_ptr<GOVisitorBase> copy(fix->Clone());
    copy->PublishValues();
    const auto* links =
        GetValueAs<GCDeviceLinkMapping>(copy->GetSetting(GBuffer("ApplyDeviceLinkInfo")).Get());
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->GetCount(), 1);
    EXPECT_EQ(links->KeyAt(links->Next(0)).GetSourceKind(), 3);
    EXPECT_EQ(links->KeyAt(links->Next(0)).GetTargetKind(), 4);

    const std::vector<std::string> seen =
        RunAndRead(*fix, "rgb-fills.pdf",
                   std::string(pikepdffixtures::kPython) +
                       " " QZV_SOURCE_DIR "/tests/ui/actionlisteditor/colour_fills.py");
    const std::vector<std::vector<double>> rgb = {{0.2, 0.4, 0.6}, {1, 0, 0}, {0.5, 0.5, 0.5}};
    ASSERT_EQ(seen.size(), rgb.size()) << ::testing::PrintToString(seen);
    for (size_t i = 0; i < rgb.size(); ++i) {
        SCOPED_TRACE(seen[i]);
        std::ostringstream line;
        line.precision(12);
        // transicc takes the colours of collink's version 2 link in 0..1 and gives percentages.
        for (const double v : rgb[i])
            line << v << ' ';
        std::string predicted;
        ASSERT_EQ(shellcommand::RunCommand("printf '%s\\n' '" + line.str() +
                                               "' | transicc -n -l '" + link + "' 2>/dev/null",
                                           &predicted),
                  0);
        std::istringstream expected(predicted);
        std::istringstream got(seen[i]);
        std::string op;
        got >> op;
        EXPECT_TRUE(op == "k" || op == "sc") << op;
        for (int c = 0; c < 4; ++c) {
            double want = -1;
            double have = -1;
            expected >> want;
            got >> have;
            EXPECT_NEAR(have, want / 100, 1.0 / 255) << c << " from " << predicted;
        }
    }
}

} // namespace gmvinkconversionpanesendtoendtest
