// A profile item whose visitors cannot be made yet (error 15104) in a category page: the row's
// customise command says so and stays disabled, and changing the item's settings never ends the
// program. A handler that fails otherwise is reported by the event guard and the profile on disk
// stays as it was.
#include "ui/profileeditor/GpevDropPane.h"

#include "profiles/items/GpetDocumentPageCountFixMaker.h"
#include "profiles/items/GpetNumberOfPages.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/UITestEnvironment.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int32_t kUnavailablePageCategory = 102;

// A page-count fix maker that fails as no maker of this program should.
class FailingPageCountFixMaker : public GpetPageCountFixMaker {
public:
    std::unique_ptr<GOVisitorBase> CreateSelectPages(int32_t, int32_t) const override {
        throw std::runtime_error("the test maker fails");
    }
    std::unique_ptr<GOVisitorBase> CreateAddPages(int32_t, int32_t) const override {
        throw std::runtime_error("the test maker fails");
    }
};

class GpevDropPaneUnavailableVisitorsTest : public profileeditortest::EditorLibrariesTest {
protected:
    void TearDown() override {
        mWindow.reset();
        GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
        ProfileEditorTest::TearDown();
    }

    // A window over a saved profile whose page category holds one page-count check.
    GpevDropPane& OpenWithPageCount() {
        MakeProfile("pages.vpp", 3, 0, [](GmProfile& profile) {
            profile.SetCategoryOn(kUnavailablePageCategory, true);
        });
        mWindow = std::make_unique<GpevEditorWindow>(
            std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf("pages.vpp"), false),
            nullptr, false, nullptr);
        mWindow->show();
        GpevEditorCategoryList* list = mWindow->GetCategoryList();
        QTreeWidgetItem* category = list->FindCategoryRow(kUnavailablePageCategory);
        list->GetTree()->setCurrentItem(category);
        for (int i = 0; i < category->childCount(); ++i) {
            if (category->child(i)->data(0, Qt::UserRole).toInt() == GpetNumberOfPages::kTypeID)
                emit list->GetTree()->itemDoubleClicked(category->child(i), 0);
        }
        auto* drop = qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
        EXPECT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetItemPanes().GetCount(), 1);
        return *drop;
    }
    // Ticks the fix as the user does: a click on its box.
    static void ClickFix(GpevDropPane& drop) {
        QCheckBox* fix = drop.GetItemPanes()[0]->GetFixPart()->findChild<QCheckBox*>();
        ASSERT_NE(fix, nullptr);
        QTest::mouseClick(fix, Qt::LeftButton);
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

TEST_F(GpevDropPaneUnavailableVisitorsTest, CustomiseSaysWhyWhileTheFixCannotBeMade) {
    GpevDropPane& drop = OpenWithPageCount();
    QAction* customise = drop.GetCustomiseActions()[0];
    ASSERT_TRUE(customise->isEnabled());

    GpetNumberOfPages::SetFixMaker(nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickFix(drop));
    EXPECT_TRUE(mWindow->isVisible());
    EXPECT_FALSE(customise->isEnabled());
    EXPECT_EQ(customise->toolTip(),
              QString("The visitors of \"Number of pages\" are not available yet"));
    EXPECT_EQ(customise->property("artwork").toString(), QString("Customise.png"));

    // Once the visitors can be made the command comes back with its own text.
    GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
    ASSERT_NO_FATAL_FAILURE(ClickFix(drop));
    ASSERT_NO_FATAL_FAILURE(ClickFix(drop));
    EXPECT_TRUE(customise->isEnabled());
    EXPECT_EQ(customise->toolTip(), customise->text());
}

TEST_F(GpevDropPaneUnavailableVisitorsTest, AFailingHandlerIsReportedAndTheProfileStaysAsItWas) {
    GpevDropPane& drop = OpenWithPageCount();
    const std::string before = Digest("pages.vpp");
    GpetNumberOfPages::SetFixMaker(std::make_unique<FailingPageCountFixMaker>());
    uitest::ScopedEventGuard guard;
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    ASSERT_NO_FATAL_FAILURE(ClickFix(drop));
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, QString("Unexpected Error"));
    EXPECT_EQ(messages->Requests()[0].text,
              QString("The command could not be completed: the test maker fails\n\n"
                      "The document stays open; nothing was saved."));
    // The program goes on: the window and its row are there and answer the next click.
    EXPECT_TRUE(mWindow->isVisible());
    ASSERT_EQ(drop.GetItemPanes().GetCount(), 1);
    GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
    ASSERT_NO_FATAL_FAILURE(ClickFix(drop));
    EXPECT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(Digest("pages.vpp"), before);
}

} // namespace
