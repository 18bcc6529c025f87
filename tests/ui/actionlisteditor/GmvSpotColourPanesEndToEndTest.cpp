// The panes of the spot-colour actions as the action-list editor shows them: each action added
// from the library gets its own pane, one setting changed through its widget is saved with the
// list and found again when it is reopened. The suffix fix set to "C" in its pane renames the
// file's Separation "PANTONE 185 CVC" to "PANTONE 185 C", as qpdf's JSON of the result shows.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOVColourVisitors.h"

#include <QAbstractButton>
#include <QComboBox>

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
namespace gmvspotcolourpanesendtoendtest {

using Change = std::function<void(GMOvVisitorPane*)>;
using Expect = std::function<void(const GOVisitorBase&)>;

Change PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (auto* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

Change Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (auto* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

template <typename T>
Expect Is(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value) << key;
    };
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class GmvSpotColourPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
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
            pikepdffixtures::WriteFixtures("tests/ui/actionlisteditor/make_spot_pane_fixtures.py",
                                           sFixtures);
        EXPECT_TRUE(sFixtures);
        return sFixtures ? sFixtures->Path(name) : std::string();
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> GmvSpotColourPanesEndToEndTest::sFixtures;

TEST_F(GmvSpotColourPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    const struct {
        int32_t id;
        const char* paneClass;
        Change change;
        Expect expect;
    } cases[] = {
        // Both NChannel kinds start checked: the DeviceN box adds bit 0.
        {3303, "GMOvChangeRemoveNChannel", Click("DeviceNTypes#0"),
         Is<int32_t>("DeviceNTypes", 7)},
        {3184, "GMOvChangeSpotSuffix", PickItem("Suffix", 5), Is<int32_t>("Suffix", 5)},
        {3158, "GMOvCheckSpotSuffix", PickItem("Suffix", 13), Is<int32_t>("Suffix", 13)},
        {4723, "GMOvSelectSpotSuffix", PickItem("Suffix", 12), Is<int32_t>("Suffix", 12)},
        {4819, "GMOvChangeStrokeFillColor", Click("StrokeFromFill#1"),
         Is<bool>("StrokeFromFill", false)},
        // "more than" is the fifth item, code 4.
        {3159, "GMOvCheckNumSeparations", PickItem("Compare", 4), Is<int32_t>("Compare", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<GOVisitorBase> saved =
            AddConfigureAndReopen(c.id, c.paneClass, c.change);
        ASSERT_NE(saved, nullptr);
        c.expect(*saved);
    }
}

TEST_F(GmvSpotColourPanesEndToEndTest, SuffixFixRenamesTheSeparation) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
    const auto fix = AddConfigureAndReopen(3184, "GMOvChangeSpotSuffix", PickItem("Suffix", 5));
    ASSERT_NE(fix, nullptr);
    const std::string input = Fixture("suffix.pdf");
    const std::string output = mFolder.Path("renamed.pdf");
    {
        std::unique_ptr<GOVisitorBase> configured(fix->Clone());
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
            ASSERT_NO_THROW(document.Save(&params));
        }
        scope.End();
    }
    std::string json;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --json '" + output + "' | " +
                                           pikepdffixtures::kPython +
                                           " " QZV_SOURCE_DIR
                                           "/tests/ui/actionlisteditor/colour_fills.py --qpdf-json",
                                       &json),
              0)
        << json;
    const std::vector<std::string> seen = Lines(json);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "separation PANTONE 185 C"), seen.end())
        << ::testing::PrintToString(seen);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "separation PANTONE 185 CVC"), seen.end())
        << ::testing::PrintToString(seen);
}

} // namespace gmvspotcolourpanesendtoendtest
