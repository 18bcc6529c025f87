/*
 * Drives the font-name pane on one item, first with typed text and then through the modal picker
 * window. Settings 18020 and 18022 hold the font name and its replacement, and 18021 switches the
 * fix on. The picker tests first call InstallPicker, which puts a scratch font folder behind the
 * font registry and installs the tool factory; a pane must be built after that to get its picker
 * buttons. TearDown undoes both, because they are global and the test without a factory relies on
 * finding none.
 */
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetFontNameItems.h"
#include "tests/TestTools.h"
#include "tests/ui/FontPickerTestSupport.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GovFontPickerSystemTab.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/GovInitialize.h"
#include "ui/profileitempanes/GpevFontPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// The font-name pane: its name fields, and the picker buttons that fill them from the font picker
// window when a font-picker tool factory is installed.

namespace {

using fontpickertest::PickerFontFolder;
using fontpickertest::TestToolFactory;
using fontpickertest::Utf8;

std::string FontNamePaneStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const GString* value = stored ? GetValueAs<GString>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "text setting " << key;
    return value ? Utf8(*value) : std::string("<none>");
}

// Counts the user's edits the pane reports.
class FontNamePaneEditCountingWindow : public ItemPaneWindow {
public:
    explicit FontNamePaneEditCountingWindow(bool allowFixes)
        : ItemPaneWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, allowFixes, true) {}
    void NoteUserEdit() override { ++mEdits; }
    // Adds up over all panes built on the same window, so a test that builds several sets it back
    // to 0 itself.
    int mEdits = 0;
};

// SetUpTestSuite here hides the static one of the base class, which is why it calls that one by
// name. Panes are locals of the tests, so they go before the item and the windows they are built
// on.
class FontNamePaneTest : public ItemPaneTest {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        RegisterCheckItemTexts();
        ItemPaneTest::SetUpTestSuite();
        ASSERT_TRUE(GovInitialize());
    }
    static void TearDownTestSuite() { GovTerminate(); }
    void SetUp() override { mItem.SetDefaults(); }
    // Runs after a failed InstallPicker too, so each step has to cope with a setup that stopped
    // halfway. The registry is popped before the scratch folder is removed, so its pushed entry
    // does not outlive the fonts it lists.
    void TearDown() override {
        SetFontPickerToolFactory(nullptr);
        if (mPushed)
            GFFontSourceRegistry::Instance()->Pop();
        mFolder.reset();
    }

    // The scratch font folder as the system's fonts, and the program's system tool behind the
    // picker's factory.
    void InstallPicker() {
        QZV_NEED_TOOLS("fc-list", "/usr/bin/python3");
        mFolder = std::make_unique<PickerFontFolder>();
        ASSERT_TRUE(mFolder->IsMade()) << "fontTools could not write the locked font";
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        ASSERT_NE(GFFontSourceRegistry::Instance(), nullptr);
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(files), true);
        // Set only after the push: an assertion that returns earlier leaves TearDown nothing to
        // pop, and it won't take away an entry that isn't its own.
        mPushed = true;
        SetFontPickerToolFactory(new TestToolFactory({}, {}, true));
    }

    GpetFontName mItem;
    FontNamePaneEditCountingWindow mWindow{true};
    FontNamePaneEditCountingWindow mNoFixWindow{false};
    std::unique_ptr<PickerFontFolder> mFolder;
    bool mPushed = false;
};

TEST_F(FontNamePaneTest, WithoutAPickerFactoryTheFieldsAreTypedIn) {
    // The pane's missing buttons mean something only if no factory is left over from another test.
    ASSERT_EQ(GetFontPickerToolFactory(), nullptr);
    GpevFontName pane(mItem, nullptr, &mWindow);
    EXPECT_EQ(pane.GetPickerButton(), nullptr);
    EXPECT_EQ(pane.GetFixPickerButton(), nullptr);
    EXPECT_EQ(mWindow.findChild<QToolButton*>("fontPickerButton"), nullptr);
    EXPECT_EQ(mWindow.findChild<QToolButton*>("fixFontPickerButton"), nullptr);
    const auto labels = pane.GetCheckPart()->findChildren<QLabel*>();
    // The replacement's caption is the text of the check box, so the check part's single label is
    // the name's.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QString("Font with name"));
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Replace with font"));
    EXPECT_TRUE(pane.GetCheckPart()->toolTip().contains("Trace all occurrences"));
    EXPECT_TRUE(pane.GetFixPart()->toolTip().contains("You can replace all text"));
    EXPECT_EQ(mWindow.mEdits, 0) << "building writes nothing";

    EXPECT_FALSE(pane.GetReplacementField()->isEnabled()) << "the fix is off";
    // Key clicks go through the widget's own input handling, as a user's typing does. A disabled
    // field ignores them, so the fix box is clicked before the replacement is typed.
    QTest::keyClicks(pane.GetNameField(), "Helvetica");
    pane.GetFixBox()->click();
    EXPECT_TRUE(pane.GetReplacementField()->isEnabled());
    QTest::keyClicks(pane.GetReplacementField(), "Arial");
    EXPECT_EQ(FontNamePaneStored(mItem, 18020), "Helvetica");
    EXPECT_EQ(FontNamePaneStored(mItem, 18022), "Arial");
    // Only more than zero is required, so the test does not depend on how many reports one typed
    // word makes.
    EXPECT_GT(mWindow.mEdits, 0);

    // A second pane on the same item: forbidding fixes disables the replacement but neither clears
    // nor hides the stored "Arial".
    GpevFontName forbidden(mItem, nullptr, &mNoFixWindow);
    EXPECT_EQ(forbidden.GetReplacementField()->text(), QString("Arial"));
    EXPECT_TRUE(forbidden.GetNameField()->isEnabled());
    EXPECT_FALSE(forbidden.GetFixBox()->isEnabled());
    EXPECT_FALSE(forbidden.GetReplacementField()->isEnabled());
}

// A font chosen in the picker window and confirmed replaces what its field held and is stored;
// a cancelled window changes nothing.
TEST_F(FontNamePaneTest, APickedFontFillsItsFieldAndSetting) {
    // A fatal failure inside the helper returns only from the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(InstallPicker());
    struct Case {
        bool fix;
        bool ok;
    };
    for (const Case c :
         {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.fix) + std::to_string(c.ok));
        // The item is shared by the four cases, so a font stored by one would otherwise be the
        // next one's old value.
        mItem.SetDefaults();
        mItem.SetSetting(18020, MakeSettingValue<GString>(GString("Old-Name")));
        // With the fix off its picker button is disabled, and the click below would open no window
        // in the two fix cases.
        mItem.SetSetting(18021, MakeSettingValue<bool>(true));
        mItem.SetSetting(18022, MakeSettingValue<GString>(GString("Old-Substitute")));
        // Cleared before the pane is built, so that the check after building covers the
        // constructor too.
        mWindow.mEdits = 0;
        GpevFontName pane(mItem, nullptr, &mWindow);
        ASSERT_NE(pane.GetPickerButton(), nullptr);
        ASSERT_NE(pane.GetFixPickerButton(), nullptr);
        EXPECT_EQ(mWindow.mEdits, 0);
        QSignalSpy changes(&pane, &GpevProfileItemPane::ProfileItemChanged);
        QToolButton* button = c.fix ? pane.GetFixPickerButton() : pane.GetPickerButton();
        // Each in its row: the check part's, or the fix part's.
        EXPECT_EQ(button, c.fix ? pane.GetFixPart()->findChild<QToolButton*>("fixFontPickerButton")
                                : pane.GetCheckPart()->findChild<QToolButton*>("fontPickerButton"));
        bool listed = false;
        // Has to be in place before the button is clicked: the callback runs while that click is
        // still being handled, and the results are read once it returns.
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Select Font Name"));
            EXPECT_EQ(window->GetApplyButton(), nullptr);
            EXPECT_EQ(window->parentWidget(), &mWindow);
            QTreeWidget* list = window->GetSystemTab()->GetList();
            // The rows are the scratch folder's faces as fc-list names them.
            std::multiset<std::string> rows;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                rows.insert(list->topLevelItem(i)->text(0).toStdString());
            std::multiset<std::string> faces;
            // Keeps what stands before the first tab; a line without a tab is kept whole, because
            // find then gives npos.
            for (const std::string& face : PickerFontFolder::FcListFaces())
                faces.insert(face.substr(0, face.find('\t')));
            EXPECT_EQ(faces.size(), 4u);
            EXPECT_EQ(rows, faces);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(0) == QStringLiteral("NimbusSans-Regular")) {
                    // The row is selected in the cancelled cases as well, which shows that
                    // selecting alone stores nothing.
                    list->setCurrentItem(list->topLevelItem(i));
                    listed = true;
                }
            }
            if (c.ok)
                window->GetOkButton()->click();
            else
                window->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(driver.Ran());
        EXPECT_TRUE(listed);
        // With fix true and ok false, for example, picked is the replacement field and keeps
        // "Old-Substitute", while other is the name field and keeps "Old-Name". The untouched
        // field is checked in every case, so a font written to the wrong side is noticed.
        GvvLineEditWithVariable* picked = c.fix ? pane.GetReplacementField() : pane.GetNameField();
        GvvLineEditWithVariable* other = c.fix ? pane.GetNameField() : pane.GetReplacementField();
        const char* before = c.fix ? "Old-Substitute" : "Old-Name";
        EXPECT_EQ(picked->text().toStdString(), c.ok ? "NimbusSans-Regular" : before);
        EXPECT_EQ(FontNamePaneStored(mItem, c.fix ? 18022 : 18020),
                  c.ok ? "NimbusSans-Regular" : before);
        EXPECT_EQ(other->text().toStdString(), c.fix ? "Old-Name" : "Old-Substitute");
        EXPECT_EQ(FontNamePaneStored(mItem, c.fix ? 18020 : 18022),
                  c.fix ? "Old-Name" : "Old-Substitute");
        // Comparing with c.ok demands some edit after OK and exactly none after closing.
        EXPECT_EQ(mWindow.mEdits > 0, c.ok);
        EXPECT_EQ(changes.count() > 0, c.ok);
    }
}

// What the picker hands over while it runs decides what is kept: the last font that names one, and
// a font naming none forgets an earlier one.
TEST_F(FontNamePaneTest, OnlyAFontThatNamesOneIsKept) {
    ASSERT_NO_FATAL_FAILURE(InstallPicker());
    struct Case {
        std::vector<const char*> handed; // "" stands for a font naming nothing
        const char* stored;
    };
    // In the third case "Named-Only" is followed by a font without a name, so the old name stays;
    // in the fourth the nameless font comes first and does not stop "Second-Name".
    const Case cases[] = {
        {{}, "Old-Name"},
        {{"Named-Only"}, "Named-Only"},
        {{"Named-Only", ""}, "Old-Name"},
        {{"", "Second-Name"}, "Second-Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        mItem.SetDefaults();
        mItem.SetSetting(18020, MakeSettingValue<GString>(GString("Old-Name")));
        GpevFontName pane(mItem, nullptr, &mWindow);
        uitest::ModalDriver<GovFontPickerWindow> driver([&](GovFontPickerWindow* window) {
            for (const char* name : c.handed)
                pane.FontPicked(GotFont(GString(name), GotFont::kEmbed, nullptr, nullptr));
            window->close();
        });
        // Returns after the driver has closed the window, so the field and the setting can be read
        // at once.
        pane.AllFontPickerButtonsClicked();
        EXPECT_EQ(pane.GetNameField()->text().toStdString(), c.stored);
        EXPECT_EQ(FontNamePaneStored(mItem, 18020), c.stored);
    }
}

// The fix's picker button follows the fix box, and stays off while the profile forbids fixes.
TEST_F(FontNamePaneTest, TheFixPickerButtonFollowsItsBox) {
    // Without the factory both button getters return null, and the lines below would dereference
    // that.
    ASSERT_NO_FATAL_FAILURE(InstallPicker());
    GpevFontName pane(mItem, nullptr, &mWindow);
    EXPECT_TRUE(pane.GetPickerButton()->isEnabled());
    EXPECT_FALSE(pane.GetFixPickerButton()->isEnabled());
    pane.GetFixBox()->click();
    EXPECT_TRUE(pane.GetFixPickerButton()->isEnabled());
    // The second click shows that the button follows the box in both directions and is not just
    // enabled once.
    pane.GetFixBox()->click();
    EXPECT_FALSE(pane.GetFixPickerButton()->isEnabled());

    // The box was left off above. Turned on here, it can't be the reason for the disabled button,
    // which leaves the window's ban on fixes.
    mItem.SetSetting(18021, MakeSettingValue<bool>(true));
    GpevFontName forbidden(mItem, nullptr, &mNoFixWindow);
    // The ban reaches the fix only; the name's own picker stays usable.
    EXPECT_TRUE(forbidden.GetPickerButton()->isEnabled());
    EXPECT_FALSE(forbidden.GetFixPickerButton()->isEnabled());
}

} // namespace
