// The panes of the font checks, selects and embedding fixes as the action-list editor shows them:
// each action added from the library (or, where the library offers no row of it, chosen in a
// stored list) gets its own pane inside the decorations; one setting changed through its widget
// is saved with the list and found again when it is reopened. Where the change turns the action
// into another one (the type of the font-type check, the way of the embed fix), the reopened
// list holds the action of the new id. The saved records are read back with pikepdf.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvfontpropertypanesendtoendtest {

using windowtest::PaneChild;
using windowtest::StoredSetting;

std::function<void(GMOvVisitorPane*)> PickItem(const char* name, int index) {
    return [name, index](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(index);
    };
}

std::function<void(GMOvVisitorPane*)> Click(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QAbstractButton* button = PaneChild<QAbstractButton>(pane, name))
            button->click();
    };
}

std::function<void(GMOvVisitorPane*)> Type(const char* name, const char* text) {
    return [name, text](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvLineEditWithVariable>(pane, name))
            field->setText(QString::fromUtf8(text));
    };
}

template <typename T>
std::function<void(const GOVisitorBase&)> Expect(const char* key, T value) {
    return [key, value](const GOVisitorBase& saved) {
        EXPECT_EQ(StoredSetting<T>(saved, key), value);
    };
}

// The opposite of the value the action starts with, stored under the bool key.
std::function<void(const GOVisitorBase&)> Flipped(const char* key, int32_t id) {
    return [key, id](const GOVisitorBase& saved) {
        const std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(id));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(StoredSetting<bool>(saved, key), !StoredSetting<bool>(*fresh, key));
    };
}

// The popup of the bool key moved to the item the action does not start with.
std::function<void(GMOvVisitorPane*)> PickOther(const char* name) {
    return [name](GMOvVisitorPane* pane) {
        if (QComboBox* combo = PaneChild<QComboBox>(pane, name))
            combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
    };
}

class GmvFontPropertyPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallFontsImagesVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveFontsImagesVisitors();
    }
};

TEST_F(GmvFontPropertyPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    using VendorPair = std::pair<GString, bool>;
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
        // The id the change turns the action into; 0 for the same.
        int32_t savedId;
    };
    const Case cases[] = {
        // The type of the font-type check is its id: "Composite TT" (7) makes it 3305, "TrueType"
        // (5) 1131.
        {1128, "GMOvCheckFontType", PickItem("FontType", 4), Expect<int32_t>("FontType", 7), 3305},
        {1129, "GMOvCheckFontType", PickItem("FontType", 0), Expect<int32_t>("FontType", 5), 1131},
        {1130, "GMOvCheckFontType", PickItem("FontType", 1), Expect<int32_t>("FontType", 1), 1129},
        {1131, "GMOvCheckFontType", PickItem("FontType", 2), Expect<int32_t>("FontType", 2), 1132},
        {1132, "GMOvCheckFontType", PickItem("FontType", 3), Expect<int32_t>("FontType", 4), 1130},
        {3304, "GMOvCheckFontType", PickItem("FontType", 6), Expect<int32_t>("FontType", 3), 1128},
        {3305, "GMOvCheckFontType", PickItem("FontType", 5), Expect<int32_t>("FontType", 6), 3304},
        // Loaded settings give the embedding check the plain id of its test: 1180 "must", 1181
        // "must not".
        {1180, "GMOvCheckFontEmbedded", PickOther("MustBeEmbedded"),
         Flipped("MustBeEmbedded", 1180), 1181},
        {1181, "GMOvCheckFontEmbedded", PickOther("MustBeEmbedded"),
         Flipped("MustBeEmbedded", 1181), 1180},
        {1182, "GMOvCheckFontEmbedded", PickOther("MustBeEmbedded"),
         Flipped("MustBeEmbedded", 1182), 1181},
        {1183, "GMOvCheckFontEmbedded", PickOther("MustBeEmbedded"),
         Flipped("MustBeEmbedded", 1183), 1180},
        {1184, "GMOvCheckFontComplSubset", PickOther("MustBeSubsetted"),
         Flipped("MustBeSubsetted", 1184), 0},
        {1185, "GMOvCheckFontComplSubset", PickOther("MustBeSubsetted"),
         Flipped("MustBeSubsetted", 1185), 0},
        {3301, "GMOvCheckOpenTypeEmbedded", PickOther("MustBeOpenTypeEmbedded"),
         Flipped("MustBeOpenTypeEmbedded", 3301), 0},
        {3302, "GMOvSelectOpenTypeEmbedded", PickOther("MustBeOpenTypeEmbedded"),
         Flipped("MustBeOpenTypeEmbedded", 3302), 0},
        {4324, "GMOvCheckMissingCharacters", Click("CheckRemovedBySubsetting"),
         Flipped("CheckRemovedBySubsetting", 4324), 0},
        {1035, "GMOvChangeUnEmbed", Click("FailIfUnsafe"), Flipped("FailIfUnsafe", 1035), 0},
        {1037, "GMOvChangeUnEmbed", Click("FailIfUnsafe"), Flipped("FailIfUnsafe", 1037), 0},
        {3126, "GMOvCheckFontByName", Type("FontName", "Helvetica.*"),
         Expect<GString>("FontName", GString("Helvetica.*")), 0},
        {1230, "GMOvSelectFontName", Click("RegularExpression"), Flipped("RegularExpression", 1230),
         0},
        {3188, "GMOvCheckFontVendor", Type("CheckFontData#2", "Adobe"),
         Expect<VendorPair>("CheckFontData", VendorPair(GString("Adobe"), true)), 0},
        // The way of embedding is the fix's id.
        {1034, "GMOvEmbedFont", PickItem("EmbedFont", 0), nullptr, 1038},
        {1038, "GMOvEmbedFont", PickItem("EmbedFont", 1), nullptr, 1034},
        {1234, "GMOvSelectFontEmbedded", Click("MustBeEmbedded#1"),
         Expect<bool>("MustBeEmbedded", false), 0},
        {1238, "GMOvSelectFontType", PickItem("FontType", 4), Expect<int32_t>("FontType", 7), 0},
    };
    // What the saved record holds besides the id, as pikepdf reads it.
    const std::map<int32_t, std::vector<std::string>> recorded = {
        {1128, {"\"1\": [\"int\", 7]"}},
        {1129, {"\"1\": [\"int\", 5]"}},
        {3126, {"\"1\": [\"string\", \"Helvetica.*\"]"}},
        {3188, {"\"1\": [\"string\", \"Adobe\"]", "\"2\": [\"bool\", true]"}},
        {1234, {"\"1\": [\"bool\", false]"}},
        {1238, {"\"1\": [\"int\", 7]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Of actions of one name the library offers one; the others come with the stored list,
        // after the line-width fix.
        const auto saved =
            LibraryOffers(c.id)
                ? AddConfigureAndReopen(c.id, c.paneClass, c.change, c.savedId)
                : ChooseConfigureAndReopen(c.id, 1003, c.paneClass, c.change, c.savedId);
        ASSERT_NE(saved, nullptr);
        if (c.expect)
            c.expect(*saved);
        // The record after the line-width fix's.
        std::string records;
        ASSERT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py actions '" +
                          mFolder.Path(std::to_string(c.id) + ".oal") + "' 2>&1",
                      &records),
                  0)
            << records;
        std::istringstream lines(records);
        std::string record;
        std::getline(lines, record);
        std::getline(lines, record);
        const int32_t savedId = c.savedId ? c.savedId : c.id;
        EXPECT_NE(record.find("\"100000\": [\"int\", " + std::to_string(savedId) + "]"),
                  std::string::npos)
            << record;
        const auto entries = recorded.find(c.id);
        if (entries != recorded.end()) {
            for (const std::string& entry : entries->second)
                EXPECT_NE(record.find(entry), std::string::npos) << entry << " in " << record;
        }
    }
}

} // namespace gmvfontpropertypanesendtoendtest
