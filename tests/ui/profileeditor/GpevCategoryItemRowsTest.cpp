// The editor's list of checks to add offers a type once the pane that edits it is part of the
// program.

#include "ui/profileeditor/GpevCategoryItemRows.h"

#include "core/containers/GTable.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Opens real editor windows over profiles written for the test and compares the types listed under
// a category row with the panes shown, the catalogue and the saved file. The open window is kept
// in mWindow and the helpers read through it, so OpenWindow has to run before them. Sweep plans on
// one profile which types can share a profile, then adds, saves and reopens them round by round.
// The remaining tests look at the lists alone, once starting from the table of panes and once from
// the catalogue.
class GpevCategoryItemRowsTest : public profileeditortest::EditorLibrariesTest {
protected:
    // The window's tool was built on mSet and a path in mFolder, so the window has to be gone
    // before the fixture clears up.
    void TearDown() override {
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    // The new window is built before the assignment destroys the previous one, so callers that
    // need the old one closed first reset mWindow themselves. The returned reference ends with the
    // next OpenWindow or reset.
    GpevEditorWindow& OpenWindow(const std::string& name) {
        mWindow = std::make_unique<GpevEditorWindow>(
            std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false),
            nullptr, false, nullptr);
        return *mWindow;
    }
    // A failed ASSERT leaves this helper but not its caller, which is why the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    void SelectCategory(int32_t category) {
        QTreeWidgetItem* row = mWindow->GetCategoryList()->FindCategoryRow(category);
        ASSERT_NE(row, nullptr) << category;
        mWindow->GetCategoryList()->GetTree()->setCurrentItem(row);
    }
    // The type number is read from the user data of a child row's first column, in list order. A
    // category without a row gives an empty list, the same as a row without children.
    std::vector<int32_t> OfferedTypes(int32_t category) {
        std::vector<int32_t> out;
        QTreeWidgetItem* row = mWindow->GetCategoryList()->FindCategoryRow(category);
        for (int i = 0; row && i < row->childCount(); ++i)
            out.push_back(row->child(i)->data(0, Qt::UserRole).toInt());
        return out;
    }
    // Counts the panes of the selected category, so SelectCategory comes first. The -1 can match
    // no expected count, which makes the caller's comparison fail as well.
    int32_t ShownPanes() {
        auto* drop = qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
        EXPECT_NE(drop, nullptr);
        return drop ? drop->GetItemPanes().GetCount() : -1;
    }

    // The minimum is exclusive: 60 asks for at least 61 offered types. The prefix keeps the files
    // of two sweeps apart, for example first-plan.vpp, first-0.vpp and first-1.vpp.
    void Sweep(const std::vector<int32_t>& categories, const std::string& prefix, size_t minimum) {
        MakeProfile(prefix + "-plan.vpp", 3, 0);
        OpenWindow(prefix + "-plan.vpp");
        const GpetProfileEditorTool& planner = *mWindow->GetTool();
        // Two types conflict if either one covers the other, so both orders and both relations are
        // asked. Reusing the table for the second query is harmless even if old entries stay in
        // it, because the other type was just found missing from them.
        const auto conflict = [&planner](int32_t a, int32_t b) {
            for (const auto& [one, other] : {std::pair<int32_t, int32_t>{a, b}, {b, a}}) {
                GTable<int32_t> related;
                planner.CoveredTypes(one, related);
                if (related.IndexOf(other) >= 0)
                    return true;
                planner.CoveringTypes(one, related);
                if (related.IndexOf(other) >= 0)
                    return true;
            }
            return false;
        };
        // rounds[r][c]: the types of category c added in round r's profile.
        const size_t categoryCount = categories.size();
        // Types are placed first-fit. If types A and B of one category conflict and C conflicts
        // with neither, A goes to round 0, B to round 1 and C back to round 0. Types of different
        // categories are not compared.
        std::vector<std::vector<std::vector<int32_t>>> rounds;
        size_t offeredCount = 0;
        for (size_t c = 0; c < categoryCount; ++c) {
            for (const int32_t type : OfferedTypes(categories[c])) {
                ++offeredCount;
                size_t r = 0;
                for (; r < rounds.size(); ++r) {
                    const std::vector<int32_t>& taken = rounds[r][c];
                    if (std::none_of(taken.begin(), taken.end(),
                                     [&](int32_t other) { return conflict(type, other); }))
                        break;
                }
                // No existing round could take the type. The new round starts with an empty list
                // for each category, so rounds[r][c] can be indexed for any c from here on.
                if (r == rounds.size())
                    rounds.emplace_back(categoryCount);
                rounds[r][c].push_back(type);
            }
        }
        // The conflict lambda refers to the tool of this window and must not be called after this
        // point.
        mWindow.reset();
        // Without this check an empty category list would leave no rounds, and the loop below
        // would pass having tested nothing.
        EXPECT_GT(offeredCount, minimum);

        for (size_t r = 0; r < rounds.size(); ++r) {
            SCOPED_TRACE(r);
            const std::string name = prefix + "-" + std::to_string(r) + ".vpp";
            MakeProfile(name, 3, 0, [&categories](GmProfile& profile) {
                for (const int32_t category : categories)
                    profile.SetCategoryOn(category, true);
            });
            GpevEditorWindow& window = OpenWindow(name);
            // Counts the items a category holds before anything is added. They are part of the
            // pane count now and are skipped by index after reopening.
            std::vector<int32_t> before(categoryCount, 0);
            for (size_t c = 0; c < categoryCount; ++c) {
                const int32_t category = categories[c];
                SCOPED_TRACE(category);
                const GpetItemList* stored = window.GetTool()->FindItems(category);
                before[c] = stored ? int32_t(stored->size()) : 0;
                if (rounds[r][c].empty())
                    continue;
                ASSERT_NO_FATAL_FAILURE(SelectCategory(category));
                QTreeWidgetItem* row = mWindow->GetCategoryList()->FindCategoryRow(category);
                // The row pointer is taken once and used across the additions, so adding an item
                // must not rebuild the category's rows.
                for (int i = 0; i < row->childCount(); ++i) {
                    const int32_t type = row->child(i)->data(0, Qt::UserRole).toInt();
                    if (std::count(rounds[r][c].begin(), rounds[r][c].end(), type) == 1)
                        emit mWindow->GetCategoryList()->GetTree()->itemDoubleClicked(row->child(i),
                                                                                      0);
                }
                // With 2 items present beforehand and 5 types planned for the round, 7 panes are
                // expected.
                EXPECT_EQ(ShownPanes(), before[c] + int32_t(rounds[r][c].size()));
            }
            // The colour-management question of the colour checks is answered with its default
            // button.
            QTimer answer;
            // The click on OK below does not return while a modal box is up, so the answer has to
            // come from a timer that fires inside the box's own event loop. It repeats, so several
            // boxes in a row are answered too.
            QObject::connect(&answer, &QTimer::timeout, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    if (QAbstractButton* button = box->defaultButton())
                        button->click();
                    else
                        box->accept();
                }
            });
            answer.start(20);
            window.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            answer.stop();
            ASSERT_TRUE(window.GetTool()->Save());
            window.DetachTool();
            mWindow.reset();

            GpevEditorWindow& reopened = OpenWindow(name);
            EXPECT_EQ(reopened.GetTool()->GetSkippedRecordCount(), 0);
            for (size_t c = 0; c < categoryCount; ++c) {
                const int32_t category = categories[c];
                SCOPED_TRACE(category);
                const GpetItemList* items = reopened.GetTool()->FindItems(category);
                // A missing list is acceptable only where this round added nothing.
                if (!items) {
                    EXPECT_TRUE(rounds[r][c].empty());
                    continue;
                }
                std::vector<int32_t> types;
                // New items are expected behind those counted in before[c]. Both lists are sorted
                // afterwards, so the order within the added part is not tested.
                for (size_t i = size_t(before[c]); i < items->size(); ++i)
                    types.push_back((*items)[i]->GetID());
                std::vector<int32_t> expected = rounds[r][c];
                std::sort(types.begin(), types.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(types, expected);
                if (rounds[r][c].empty())
                    continue;
                ASSERT_NO_FATAL_FAILURE(SelectCategory(category));
                // The panes must match the whole stored list, including the items that were there
                // before the round.
                EXPECT_EQ(ShownPanes(), int32_t(items->size()));
            }
            mWindow.reset();
        }
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

// The count must be exactly 1, so a type that is missing and a type that is listed twice both
// fail.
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

// The check categories of the editor's list.
constexpr int32_t kGpevCategoryItemRowsCategories[] = {100, 101, 102, 103, 104, 105, 106, 107,
                                                       108, 109, 110, 111, 112, 114, 115};
// Catalogue types whose item panes are still to come: the change that brings such a pane removes
// its type from this list. Every check type has its pane now.
const std::vector<int32_t> kGpevCategoryItemRowsStillToCome = {};

TEST_F(GpevCategoryItemRowsTest, EveryCatalogueTypeIsOffered) {
    MakeProfile("catalogue.vpp", 3, 0);
    OpenWindow("catalogue.vpp");
    int32_t types = 0;
    for (const int32_t category : kGpevCategoryItemRowsCategories) {
        SCOPED_TRACE(category);
        GTable<int32_t> catalogue;
        GpetProfileItemManager::GetBuildableTypes(category, catalogue);
        const std::vector<int32_t> offered = OfferedTypes(category);
        for (int32_t i = 0; i < catalogue.GetCount(); ++i) {
            const int32_t type = catalogue[i];
            const bool toCome = std::count(kGpevCategoryItemRowsStillToCome.begin(),
                                           kGpevCategoryItemRowsStillToCome.end(), type) == 1;
            // Two cases are told apart: no pane type at all, accepted only in categories 114 and
            // 115, and a pane type without a create function, which must be in the still-to-come
            // list. The comparison works both ways, so a stale entry in that list fails too.
            const GpevItemPaneType* pane = GpevItemPaneFactory::FindProfileItemPaneType(type);
            // The colour-management and general items are edited by their category's pane.
            if (!pane) {
                EXPECT_TRUE(category == 114 || category == 115) << type;
                continue;
            }
            EXPECT_EQ(pane->mCreate == nullptr, toCome) << type << " is listed as still to come";
            EXPECT_EQ(std::count(offered.begin(), offered.end(), type), toCome ? 0 : 1) << type;
            ++types;
        }
    }
    // Types without a pane type were skipped before the counter, so at least 141 types with one
    // are needed.
    EXPECT_GT(types, 140);
}

// Every offered type added with a double-click on its row, shown, saved and reopened: none is
// lost, skipped or left unshown. Checks that cover one another go to profiles of their own.
TEST_F(GpevCategoryItemRowsTest, EveryOfferedDocumentPageAndColourTypeIsAddedAndShownAgain) {
    Sweep({100, 101, 102, 103, 104, 105, 106}, "first", 60);
}

// Together with the sweep above this covers the fifteen categories of the list; 113 is in neither.
TEST_F(GpevCategoryItemRowsTest, EveryOtherOfferedTypeIsAddedAndShownAgain) {
    Sweep({107, 108, 109, 110, 111, 112, 114, 115}, "second", 30);
}

} // namespace
