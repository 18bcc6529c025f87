// The panes of the font replacement and text conversion actions as the action-list editor shows
// them: each action added from the library (or, where the library offers no row of it, chosen in
// a stored list) gets its own pane inside the decorations; one setting changed through its widget
// is saved with the list and found again when it is reopened. The font change is saved once
// searching by name and once holding a font resource made from a picked font, which the list
// keeps in its object repository. The saved records are read back with pikepdf.
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/ModalDriver.h"
#include "ui/GovFontPickerDocumentTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/framework/GotFontPickerToolFactory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvfontreplacementpanesendtoendtest {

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

// The x-height field set to the length.
std::function<void(GMOvVisitorPane*)> Length(const char* name, double points) {
    return [name, points](GMOvVisitorPane* pane) {
        if (auto* field = PaneChild<GvvUnitSpinBoxWithVariable>(pane, name))
            field->setValue(points);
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

// The font change searching by name: the mode switched, the name typed.
void ByName(GMOvVisitorPane* pane) {
    if (QAbstractButton* byName = PaneChild<QAbstractButton>(pane, "Mode#0"))
        byName->click();
    if (auto* name = PaneChild<GvvLineEditWithVariable>(pane, "FontByName_Name"))
        name->setText(QStringLiteral("DejaVuSans"));
}

// The font change holding the font resource made from DejaVu Sans, picked from the page tool.
void ByResource(GMOvVisitorPane* pane) {
    uitest::ModalDriver<GovFontPickerWindow> driver([](GovFontPickerWindow* window) {
        ASSERT_NE(window->GetPageTab(), nullptr);
        QTreeWidget* list = window->GetPageTab()->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QStringLiteral("DejaVuSans"))
                list->setCurrentItem(list->topLevelItem(i));
        ASSERT_NE(list->currentItem(), nullptr);
        window->GetOkButton()->click();
    });
    if (QAbstractButton* create = PaneChild<QAbstractButton>(pane, "FontResource_Create"))
        create->click();
    EXPECT_TRUE(driver.Ran());
}

void HoldsTheResource(const GOVisitorBase& saved) {
    EXPECT_EQ(StoredSetting<int32_t>(saved, "Mode"), 1);
    const GSharedObject<GOFontResource> resource =
        StoredSetting<GSharedObject<GOFontResource>>(saved, "FontResource");
    ASSERT_FALSE(resource.IsNull());
    GString name;
    resource->GetFontName(name, true);
    EXPECT_EQ(name, GString("DejaVuSans"));
    EXPECT_TRUE(resource->IsEmbedded());
}

class GmvFontReplacementPanesEndToEndTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallEditingVisitors();
        GOVInstallFontsImagesVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveFontsImagesVisitors();
        GOVRemoveEditingVisitors();
    }

protected:
    void SetUp() override {
        windowtest::LibraryPaneEditorTest::SetUp();
        GTable<GSharedObject<GFFileInfoCached>> records;
        GFFileInfoCached::CreateInfos(GPathName(fontpickertest::kPickerDejaVu), records, nullptr);
        ASSERT_GT(records.GetCount(), 0);
        mDejaVu = records[0];
        SetFontPickerToolFactory(new fontpickertest::TestToolFactory(
            {GotFont(GString("DejaVuSans"), GotFont::kEmbed, nullptr, mDejaVu.Get())}, {}, false));
    }
    void TearDown() override {
        SetFontPickerToolFactory(nullptr);
        windowtest::LibraryPaneEditorTest::TearDown();
    }

    GSharedObject<GFFileInfoCached> mDejaVu;
};

TEST_F(GmvFontReplacementPanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    struct Case {
        int32_t id;
        const char* paneClass;
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
        // What the saved record holds besides the id, as pikepdf reads it.
        std::vector<std::string> recorded;
    };
    const Case cases[] = {
        {1019,
         "GMOvChangeFont",
         ByName,
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(StoredSetting<int32_t>(saved, "Mode"), 0);
             EXPECT_EQ(StoredSetting<GString>(saved, "FontByName_Name"), GString("DejaVuSans"));
         },
         {"\"0\": [\"int\", 0]", "\"1\": [\"name\", \"DejaVuSans\"]"}},
        {1019, "GMOvChangeFont", ByResource, HoldsTheResource, {"\"0\": [\"int\", 1]"}},
        // The table is shown only: the substitution is saved as it came.
        {1040, "GMOvChangeFontSubstitute", [](GMOvVisitorPane*) {}, nullptr, {}},
        {4919,
         "GMOvChangeConsolidateFonts",
         PickItem("EmbeddingType", 1),
         Expect<int32_t>("EmbeddingType", 1),
         {}},
        {4302,
         "GMOvChangeTextToOutlines",
         Click("OutlineNotdefChar"),
         Flipped("OutlineNotdefChar", 4302),
         {}},
        {1186,
         "GMOvCheckFontArtificial",
         PickItem("ArtificialType", 1),
         Expect<int32_t>("ArtificialType", 2),
         {}},
        {1187,
         "GMOvCheckFontArtificial",
         PickItem("ArtificialType", 2),
         Expect<int32_t>("ArtificialType", 3),
         {}},
        {1188,
         "GMOvCheckFontArtificial",
         PickItem("ArtificialType", 0),
         Expect<int32_t>("ArtificialType", 1),
         {}},
        {4802, "GMOvCheckFontXHeight", Length("XHeight", 4.5), Expect<double>("XHeight", 4.5), {}},
        {4801,
         "GMOvSelectFontXHeight",
         PickItem("Operator", 5),
         Expect<int32_t>("Operator", 6),
         {}},
        {1235, "GMOvSelectFontSubsetted", [](GMOvVisitorPane*) {}, nullptr, {}},
        {4522, "GMOvSelectFontLicense", Click("Outline"), Flipped("Outline", 4522), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Of actions of one name the library offers one; the others come with the stored list,
        // after the line-width fix.
        const auto saved = LibraryOffers(c.id)
                               ? AddConfigureAndReopen(c.id, c.paneClass, c.change)
                               : ChooseConfigureAndReopen(c.id, 1003, c.paneClass, c.change);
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
        EXPECT_NE(record.find("\"100000\": [\"int\", " + std::to_string(c.id) + "]"),
                  std::string::npos)
            << record;
        for (const std::string& entry : c.recorded)
            EXPECT_NE(record.find(entry), std::string::npos) << entry << " in " << record;
    }
}

} // namespace gmvfontreplacementpanesendtoendtest
