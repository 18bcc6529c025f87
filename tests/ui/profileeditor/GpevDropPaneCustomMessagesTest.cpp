// Customised report messages of the checks in a category page: the row's button runs the
// dialog over the item's check, stores the texts with the item and the profile, and its icon
// tells whether stored texts still meet a message the check reports with its present settings.
#include "ui/profileeditor/GpevDropPane.h"

#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovColorManagementPane.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/profileeditor/GpevColorManagement.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevNumberOfPages.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the customise command of a single page-count check and follows its texts from the dialog to
// the item, the icon and the saved file. OpenWithPageCount writes a fresh profile and opens a
// window on it, Customise answers the dialog, SetCount changes the check's settings, and Icon and
// StoredText read the outcome. The references handed out point into the window held by mWindow and
// end when it is reset. The last test stands apart and compares the explanation on the
// colour-management page with its expected wording.
constexpr int32_t kGpevDropPaneCustomMessagesPageCategory = 102;
constexpr int32_t kGpevDropPaneCustomMessagesNumberOfPagesType = 43;
// The setting written by SetCount. The test with bound settings rebinds a different key, 6041, so
// a binding on one setting is enough to change how the whole check is matched.
constexpr int32_t kCountKey = 6042;

class GpevDropPaneCustomMessagesTest : public profileeditortest::EditorLibrariesTest {
protected:
    // Closes the window while the profile set and folder its tool was given still exist.
    void TearDown() override {
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    // A window over a profile whose page category holds one page-count check; the drop pane of
    // the page category.
    GpevDropPane& OpenWithPageCount() {
        // The profile is written anew on each call under the same name, so a loop that calls this
        // repeatedly starts with a check that has no texts.
        MakeProfile("custom.vpp", 3, 0,
                    [](GmProfile& profile) { profile.SetCategoryOn(kGpevDropPaneCustomMessagesPageCategory, true); });
        mWindow =
            std::make_unique<GpevEditorWindow>(std::make_unique<GpetProfileEditorTool>(
                                                   mSet.get(), mFolder.PathOf("custom.vpp"), false),
                                               nullptr, false, nullptr);
        GpevEditorCategoryList* list = mWindow->GetCategoryList();
        // The category is selected before the double-click, because the drop pane is read further
        // down from the panes of the current category.
        list->GetTree()->setCurrentItem(list->FindCategoryRow(kGpevDropPaneCustomMessagesPageCategory));
        QTreeWidgetItem* category = list->FindCategoryRow(kGpevDropPaneCustomMessagesPageCategory);
        for (int i = 0; i < category->childCount(); ++i) {
            // The row is found by its type number rather than its label, so the wording of the
            // list does not matter.
            if (category->child(i)->data(0, Qt::UserRole).toInt() == kGpevDropPaneCustomMessagesNumberOfPagesType)
                emit list->GetTree()->itemDoubleClicked(category->child(i), 0);
        }
        auto* drop = qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
        EXPECT_NE(drop, nullptr);
        // Icon, Customise and SetCount work on index 0, so a second item would leave it unclear
        // which check they reach.
        EXPECT_EQ(drop->GetItemPanes().GetCount(), 1);
        return *drop;
    }
    // The action carries the name of its picture in a property, which lets the tests compare names
    // instead of pixels.
    static std::string Icon(const GpevDropPane& drop) {
        return drop.GetCustomiseActions()[0]->property("artwork").toString().toStdString();
    }
    // Runs the row's customisation, typing the text for the first message and pressing the
    // button.
    static void Customise(GpevDropPane& drop, const QString& text,
                          QDialogButtonBox::StandardButton button) {
        // The driver has to exist before the action is triggered, because the dialog is worked by
        // its callback while trigger() is still running. Text and button are captured by value.
        uitest::ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
            [text, button](GMOvCustomiseRDBMessagesDialog* dialog) {
                dialog->GetNewMessage()->setPlainText(text);
                dialog->GetButtonBox()->button(button)->click();
            });
        drop.GetCustomiseActions()[0]->trigger();
    }
    // The count is typed into the field and also written to the item, so the item holds exactly
    // this value however the field treats its input. The signal then announces the change.
    static void SetCount(GpevDropPane& drop, int count) {
        auto* pane = qobject_cast<GpevNumberOfPages*>(drop.GetItemPanes()[0]);
        ASSERT_NE(pane, nullptr);
        pane->GetCountField()->clear();
        QTest::keyClicks(pane->GetCountField(), QString::number(count));
        QTest::keyClick(pane->GetCountField(), Qt::Key_Return);
        pane->GetItem().SetSetting(kCountKey, MakeSettingValue<int32_t>(count));
        emit pane->ProfileItemChanged();
    }
    // Asks for text, not for entries: after OK with an empty field the item can hold entries and
    // still answer false here. It also separates what is stored from what the icon shows, which
    // can differ.
    static bool StoredText(GpetProfileItem& item) {
        return item.GetCustomMessages().HasCustomText();
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

// The item reference is taken once and read after each dialog, so the texts have to arrive in the
// item behind the row and not in a copy. Cancel comes first, while there is nothing stored that
// could hide a wrong write.
TEST_F(GpevDropPaneCustomMessagesTest, DialogStoresTextsOnlyOnOk) {
    QZV_NEED_TOOLS("python3");
    GpevDropPane& drop = OpenWithPageCount();
    GpetProfileItem& item = drop.GetItemPanes()[0]->GetItem();
    EXPECT_EQ(drop.GetCustomiseActions()[0]->text(), QString("Customize report message..."));
    EXPECT_EQ(Icon(drop), "Customise.png");

    Customise(drop, QStringLiteral("Wrong page count"), QDialogButtonBox::Cancel);
    EXPECT_FALSE(StoredText(item));
    EXPECT_EQ(Icon(drop), "Customise.png");

    Customise(drop, QStringLiteral("Wrong page count"), QDialogButtonBox::Ok);
    EXPECT_TRUE(StoredText(item));
    EXPECT_EQ(Icon(drop), "Customise_On.png");
    // The same question put directly to the item and its profile, which must agree with the icon
    // just read.
    EXPECT_TRUE(GpevDropPane::HasActiveCustomMessages(item, *mWindow->GetTool()->GetProfile()));

    // The dialog shows the stored text again; emptied, nothing stays customised.
    QString shown;
    {
        // Customise would overwrite the field before it could be read, so this run has its own
        // driver. The text is captured by reference and read after the block, when the driver is
        // gone.
        uitest::ModalDriver<GMOvCustomiseRDBMessagesDialog> driver(
            [&shown](GMOvCustomiseRDBMessagesDialog* dialog) {
                shown = dialog->GetNewMessage()->toPlainText();
                dialog->GetNewMessage()->clear();
                dialog->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            });
        drop.GetCustomiseActions()[0]->trigger();
    }
    EXPECT_EQ(shown, QString("Wrong page count"));
    EXPECT_FALSE(StoredText(item));
    EXPECT_EQ(Icon(drop), "Customise.png");
}

// The text is stored while the count is 5. At 7 the unbound check no longer reports the same
// message and its icon goes off, while the bound one still matches and stays on. Back at 5 both
// are on.
TEST_F(GpevDropPaneCustomMessagesTest, OtherConstantsTurnTheIconOffUnlessSettingsAreBound) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        bool bound;
        const char* iconAfterChange;
    };
    const Case cases[] = {
        {"matched by constants", false, "Customise.png"},
        {"bound settings match by message id", true, "Customise_On.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpevDropPane& drop = OpenWithPageCount();
        GpetProfileItem& item = drop.GetItemPanes()[0]->GetItem();
        SetCount(drop, 5);
        if (c.bound) {
            const GString name("PageLimit");
            // The binding is made before the dialog runs, so the texts are stored for a check
            // whose settings are already bound.
            item.GetVariableBindings().Rebind(GName("6041"), &name);
        }
        Customise(drop, QStringLiteral("Too many pages"), QDialogButtonBox::Ok);
        ASSERT_EQ(Icon(drop), "Customise_On.png");
        SetCount(drop, 7);
        EXPECT_EQ(Icon(drop), c.iconAfterChange);
        // The stored texts themselves stay.
        EXPECT_TRUE(StoredText(item));
        // Returning to the first count shows that a mismatch merely switches the icon off. The
        // texts are matched again on the next change.
        SetCount(drop, 5);
        EXPECT_EQ(Icon(drop), "Customise_On.png");
        // Drop and item die with the window, and the next case opens its own.
        mWindow.reset();
    }
}

// An item can hold entries that carry no text. This test follows such entries and a real text
// through saving, and expects just the real text in the file and in the icon after reopening.
TEST_F(GpevDropPaneCustomMessagesTest, OnlyTextsThatSayMoreThanNothingAreWrittenToTheProfile) {
    QZV_NEED_TOOLS("python3", "qpdf");
    struct Case {
        const char* name;
        const char* text;
        bool stored;
    };
    const Case cases[] = {
        {"a custom text", "Wrong page count", true},
        {"only empty texts", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpevDropPane& drop = OpenWithPageCount();
        GpetProfileItem& item = drop.GetItemPanes()[0]->GetItem();
        Customise(drop, QString::fromUtf8(c.text), QDialogButtonBox::Ok);
        // The dialog leaves an entry per message even without a text.
        EXPECT_GT(item.GetCustomMessages().Count(), 0);
        // OK hands the window's state to the tool, Commit writes the file, and only then is the
        // tool detached and the window closed. The checks from outside the program need the
        // finished file.
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(mWindow->GetTool()->Commit(), GfmtEditorTool::kSaved);
        mWindow->DetachTool();
        mWindow.reset();
        ExpectQpdfCheckPasses("custom.vpp");
        // The script must exit with 0 whether or not it finds the text; the two outcomes differ in
        // what it prints. Starting at -1 makes a status that was not set count as a failure.
        int status = -1;
        // What pikepdf finds in the file.
        const std::string found = profilefixture::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/ui/profileeditor/find_pdf_string.py " +
                profilefixture::Quote(mFolder.Native("custom.vpp")) + " 'Wrong page count'",
            &status);
        EXPECT_EQ(status, 0) << found;
        EXPECT_EQ(found, c.stored ? "found\n" : "absent\n");

        // Reopened, the row's icon says the same.
        mWindow =
            std::make_unique<GpevEditorWindow>(std::make_unique<GpetProfileEditorTool>(
                                                   mSet.get(), mFolder.PathOf("custom.vpp"), false),
                                               nullptr, false, nullptr);
        GpevEditorCategoryList* list = mWindow->GetCategoryList();
        // Nothing is double-clicked this time, so the one pane expected below has to come from the
        // saved profile.
        list->GetTree()->setCurrentItem(list->FindCategoryRow(kGpevDropPaneCustomMessagesPageCategory));
        auto* reopened =
            qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->GetItemPanes().GetCount(), 1);
        EXPECT_EQ(Icon(*reopened), c.stored ? "Customise_On.png" : "Customise.png");
        mWindow.reset();
    }
}

// The wording is compared exactly against the text table first. The tool tip is compared
// afterwards without its spacing, because it is wrapped.
TEST_F(GpevDropPaneCustomMessagesTest, ColourManagementPageExplainsItsOptions) {
    QZV_NEED_TOOLS("python3");
    // The text as its five paragraphs read, with a blank line after the first and the third.
    const QString expected = QString::fromUtf8(
        "First choose whether you want all objects to use the same color management settings or "
        "if you want to make a distinction between images and other object types.\n\n"
        "Then select whether or not you want to enable Color Management: By disabling color "
        "management, the generic color conversion tables from your operating system will be "
        "followed during the color conversions. By enabling color management, you can use ICC "
        "profiles whenever color conversions are made during preflight and correction. This is "
        "useful to eliminate, or at least minimize, color differences between devices.\n"
        "Choose the correct source and target ICC profiles for each color space. Also select the "
        "rendering intent of your choice. A rendering intent is a translation method used to "
        "convert colors between different devices. It can also be defined to deal with "
        "different types of graphics, to achieve the best possible results for a particular type "
        "of image, on a particular output device.\n\n"
        "By selecting \"Object defined\" here, you choose to use the rendering intent of the "
        "object itself (as seen on the Prepress tab of the Ostrivo Varlune Pro Inspector). By "
        "selecting any of the other rendering intents, you choose to use that specific rendering "
        "intent, no matter what the originally defined rendering intent of the objects in the "
        "PDF was.\n"
        "Know that you can define ICC profiles in the Preferences, in the Action Lists \xc3\xa0nd "
        "in the Preflight Profiles. In that case, the ICC profiles in the respective Preflight "
        "Profiles and Action Lists will take precedence over those which you selected in the "
        "Preferences.");
    EXPECT_EQ(GetLocalizedQString(203753).toStdString(), expected.toStdString());
    MakeProfile("colour.vpp", 3, 0);
    // This window is a local variable, not mWindow, and so is closed at the end of the test body,
    // before TearDown runs.
    GpevEditorWindow window(
        std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf("colour.vpp"), false),
        nullptr, false, nullptr);
    GpevEditorCategoryList* list = window.GetCategoryList();
    list->GetTree()->setCurrentItem(list->FindCategoryRow(114));
    auto* page = qobject_cast<GpevColorManagement*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetOptionsPane(), nullptr);
    // Wrapping only turns blanks into line breaks.
    QString tip = page->GetOptionsPane()->toolTip();
    QString flat = expected;
    // The loop goes over pointers so that both strings are changed in place. A tip wrapped as "a
    // b", break, "c" and a text reading "a", break, "b c" both become "abc". Differences in
    // spacing therefore pass here.
    for (QString* text : {&tip, &flat}) {
        text->remove(QLatin1Char('\n'));
        text->remove(QLatin1Char(' '));
    }
    EXPECT_EQ(tip.toStdString(), flat.toStdString());
}

} // namespace
