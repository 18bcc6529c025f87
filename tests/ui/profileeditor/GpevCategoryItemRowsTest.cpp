// The editor's list of checks to add offers a type once the pane that edits it is part of the
// program; a stored item of a type without a pane opens, stays unshown beside the shown ones and
// is saved again.

#include "ui/profileeditor/GpevCategoryItemRows.h"

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneTable.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kDocumentCategory = 100;
constexpr int32_t kGeneralCategory = 115;
// A document check that has its pane.
constexpr int32_t kPSFragmentsType = 1;
// The document check whose pane the program does not have: the output-intent one, now that every
// font check has its pane.
constexpr int32_t kOutputIntentType = 7;

class GpevCategoryItemRowsTest : public profileeditortest::EditorLibrariesTest {
protected:
    void TearDown() override {
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    GpevEditorWindow& OpenWindow(const std::string& name) {
        mWindow = std::make_unique<GpevEditorWindow>(
            std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false),
            nullptr, false, nullptr);
        return *mWindow;
    }
    void SelectCategory(int32_t category) {
        QTreeWidgetItem* row = mWindow->GetCategoryList()->FindCategoryRow(category);
        ASSERT_NE(row, nullptr) << category;
        mWindow->GetCategoryList()->GetTree()->setCurrentItem(row);
    }
    std::vector<int32_t> OfferedTypes(int32_t category) {
        std::vector<int32_t> out;
        QTreeWidgetItem* row = mWindow->GetCategoryList()->FindCategoryRow(category);
        for (int i = 0; row && i < row->childCount(); ++i)
            out.push_back(row->child(i)->data(0, Qt::UserRole).toInt());
        return out;
    }
    int32_t ShownPanes() {
        auto* drop = qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
        EXPECT_NE(drop, nullptr);
        return drop ? drop->GetItemPanes().GetCount() : -1;
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

void StoreItem(GmProfile& profile, int32_t type) {
    const auto item = GpetProfileItemManager::Instance().CreateItem(type);
    ASSERT_NE(item, nullptr);
    const GADict dict(profile.GetDict().GetDoc(), GAObjectImp::kCreateDirect);
    item->Write(GOTaggedRecord(dict, false, false));
    GAArray(profile.GetCategoryItems(GpetProfileItemManager::GetCategory(type), true)).Append(dict);
}

TEST_F(GpevCategoryItemRowsTest, TypesWithoutAPaneAreNotOfferedAndStayUnshown) {
    ASSERT_TRUE(GpetProfileItemManager::CanCreate(kOutputIntentType));
    ASSERT_EQ(GpevItemPaneFactory::FindProfileItemPaneType(kOutputIntentType)->mCreate, nullptr);
    MakeProfile("rows.vpp", 3, 0, [](GmProfile& profile) {
        StoreItem(profile, kOutputIntentType);
        StoreItem(profile, kPSFragmentsType);
        profile.SetCategoryOn(kDocumentCategory, true);
    });
    GpevEditorWindow& window = OpenWindow("rows.vpp");
    const std::vector<int32_t> offered = OfferedTypes(kDocumentCategory);
    EXPECT_NE(std::find(offered.begin(), offered.end(), kPSFragmentsType), offered.end());
    for (int32_t type : {kOutputIntentType})
        EXPECT_EQ(std::find(offered.begin(), offered.end(), type), offered.end()) << type;

    SelectCategory(kDocumentCategory);
    EXPECT_EQ(ShownPanes(), 1);
    // Showing the category again neither loses nor repeats a pane.
    SelectCategory(kGeneralCategory);
    SelectCategory(kDocumentCategory);
    EXPECT_EQ(ShownPanes(), 1);
    EXPECT_EQ(window.GetTool()->GetSkippedRecordCount(), 0);
    EXPECT_EQ(window.GetTool()->FindItems(kDocumentCategory)->size(), 2u);
    ASSERT_TRUE(window.GetTool()->Save());

    GpetProfileEditorTool& reopened = Open("rows.vpp");
    std::vector<int32_t> types;
    for (const auto& item : *reopened.FindItems(kDocumentCategory))
        types.push_back(item->GetID());
    EXPECT_EQ(types, (std::vector<int32_t>{kOutputIntentType, kPSFragmentsType}));
}

TEST_F(GpevCategoryItemRowsTest, TypesWithAPaneAreOfferedInTheirCategory) {
    MakeProfile("offered.vpp", 3, 0);
    OpenWindow("offered.vpp");
    for (const ItemPaneRow& row : ItemPaneRows()) {
        SCOPED_TRACE(row.className);
        ASSERT_TRUE(GpetProfileItemManager::CanCreate(row.type));
        const std::vector<int32_t> offered =
            OfferedTypes(GpetProfileItemManager::GetCategory(row.type));
        EXPECT_EQ(std::count(offered.begin(), offered.end(), row.type), 1);
    }
}

} // namespace
