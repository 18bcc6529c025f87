/*
 * Builds panes for text, transparency and ink-coverage items straight from the pane factory,
 * without opening the editor, and checks that their widgets show and write the item's numbered
 * settings. A test creates an item by type, builds a pane on it under a counting window, drives
 * the child widgets and reads the item back. The pane works on the caller's item, so the item has
 * to outlive it, and a second pane on the same item shows what the first one stored. The editor
 * libraries are started once before the first test and stopped after the last.
 */
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevTextAndTransparencyPanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QValidator>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for the window that hosts a pane and counts the edits reported to it, so a test can
// tell building a pane, which must leave mEdits at 0, from a user's change. With allowFixes false
// the widgets in the fix part are expected to be disabled.
class TextPanesEditCountingWindow : public ItemPaneWindow {
public:
    explicit TextPanesEditCountingWindow(bool allowFixes)
        : ItemPaneWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, allowFixes, true) {}
    void NoteUserEdit() override { ++mEdits; }
    int mEdits = 0;
};

// findChildren searches nested widgets too and also matches classes derived from Widget. The
// result may be empty, so tests that index into it rely on the pane having such a widget.
template <typename Widget>
std::vector<Widget*> TextPanesWidgetsIn(QWidget* part) {
    const QList<Widget*> found = part->findChildren<Widget*>();
    return std::vector<Widget*>(found.begin(), found.end());
}

class TextAndTransparencyPanesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { profileeditortest::StartEditorLibraries(); }
    static void TearDownTestSuite() { profileeditortest::StopEditorLibraries(); }

    // Reports a missing item with EXPECT_, as ASSERT_ cannot be used in a function that returns a
    // value, and then returns the null pointer.
    std::unique_ptr<GpetProfileItem> Item(int32_t type) {
        auto item = GpetProfileItemManager::Instance().CreateItem(type);
        EXPECT_NE(item, nullptr) << type;
        return item;
    }
    // The unique_ptr takes over the raw pointer from the factory, so a pane ends with its scope or
    // an explicit reset. The item is only pointed to and stays the caller's.
    std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget& window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, &window));
    }

    // googletest builds a new fixture for each test, so the edit count starts at 0 every time.
    TextPanesEditCountingWindow mWindow{true};
};

// The fix boxes, in the order the fix part holds them, with their keys.
TEST_F(TextAndTransparencyPanesTest, FixBoxesWriteTheirKeysAndFollowTheProfile) {
    struct Case {
        int32_t type;
        const char* pane;
        std::vector<int32_t> fixKeys;
    };
    const Case cases[] = {
        {110, "GpevInvisibleText", {22007}},
        {105, "GpevTextWhiteText", {22006}},
        {106, "GpevTextBlackText", {22005}},
        {104, "GpevTextSize", {}},
        {81, "GpevTransparency", {17000}},
        {84, "GpevTransparencyBlendingCS", {17005}},
        {83, "GpevTransparencyWithOverprint", {17003, 17004}},
        {82, "GpevTransparencyWithSpotColor", {17001, 17002}},
        {49, "GpevInkCoverage", {}},
    };
    // Declared before the loop, so it outlives the locked panes built on it.
    TextPanesEditCountingWindow forbidding(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        auto item = Item(c.type);
        ASSERT_NE(item, nullptr);
        auto pane = Pane(*item, mWindow);
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), c.pane);
        EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
        auto boxes = TextPanesWidgetsIn<GvvCheckBoxWithVariable>(pane->GetFixPart());
        // Asserted before the loop because i also indexes fixKeys. Types 104 and 49 expect no box
        // at all; for 83 the first box must write 17003 and the second 17004.
        ASSERT_EQ(boxes.size(), c.fixKeys.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FALSE(boxes[i]->isChecked());
            EXPECT_FALSE(ReadBoolSetting(*item, c.fixKeys[i]));
            boxes[i]->click();
            EXPECT_TRUE(ReadBoolSetting(*item, c.fixKeys[i])) << c.fixKeys[i];
        }
        // The first pane is gone before the next is built, so checked boxes in the rebuilt pane
        // can only come from the values stored in the item.
        pane.reset();
        auto rebuilt = Pane(*item, mWindow);
        for (auto* box : TextPanesWidgetsIn<GvvCheckBoxWithVariable>(rebuilt->GetFixPart()))
            EXPECT_TRUE(box->isChecked());
        // The item still holds its fixes as switched on, yet a window that forbids fixes must
        // leave no widget of the fix part enabled.
        auto locked = Pane(*item, forbidding);
        for (QWidget* widget : locked->GetFixPart()->findChildren<QWidget*>())
            EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    }
}

TEST_F(TextAndTransparencyPanesTest, TheOpaqueNoteFollowsTheFixingRuleOnly) {
    for (const int32_t type : {81, 82, 83}) {
        SCOPED_TRACE(type);
        auto item = Item(type);
        auto pane = Pane(*item, mWindow);
        QLabel* note = nullptr;
        // Keeps the last label found, which has to be the note. No box has been clicked, so the
        // note must be enabled while the removal is still off.
        for (QLabel* label : TextPanesWidgetsIn<QLabel>(pane->GetFixPart()))
            note = label;
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QString("This makes the objects opaque but does not flatten "
                                        "them. Visual appearance will be different."));
        EXPECT_TRUE(note->wordWrap());
        EXPECT_TRUE(note->isEnabled()) << "with the removal off";
    }
}

TEST_F(TextAndTransparencyPanesTest, BlendingSpacePopup) {
    auto item = Item(84);
    EXPECT_EQ(ReadLongSetting(*item, 17006), 0);
    auto pane = Pane(*item, mWindow);
    const auto popups = TextPanesWidgetsIn<QComboBox>(pane->GetFixPart());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->count(), 3);
    EXPECT_FALSE(popups[0]->isEnabled());
    // Switches on the fix that the popup belongs to; until then the popup is disabled. Its index
    // is stored as it is, so choosing entry 2 makes 17006 equal 2.
    TextPanesWidgetsIn<GvvCheckBoxWithVariable>(pane->GetFixPart())[0]->click();
    EXPECT_TRUE(popups[0]->isEnabled());
    popups[0]->setCurrentIndex(2);
    EXPECT_EQ(ReadLongSetting(*item, 17006), 2);
}

TEST_F(TextAndTransparencyPanesTest, InkCoverageMethodSwitches) {
    auto item = Item(49);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ReadLongSetting(*item, 11000), 340);
    EXPECT_EQ(ReadLongSetting(*item, 11014), 0);
    EXPECT_FALSE(ReadBoolSetting(*item, 11012));
    EXPECT_TRUE(ReadBoolSetting(*item, 11010));
    auto pane = Pane(*item, mWindow);
    auto* ink = qobject_cast<GpevInkCoverage*>(pane.get());
    ASSERT_NE(ink, nullptr);
    const auto sections = TextPanesWidgetsIn<GQUIExpandCollapseWidget>(ink->GetCheckPart());
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_TRUE(sections[0]->IsExpanded());
    bool limitShown = false;
    // The field is recognised by its text, the default limit of 340 read from 11000 above, and not
    // by its position among the fields.
    for (auto* edit : TextPanesWidgetsIn<GvvLineEditWithVariable>(ink->GetCheckPart()))
        limitShown |= edit->text() == "340";
    EXPECT_TRUE(limitShown);

    // Built on the page method: the box shows on and locked, the item keeps its value.
    EXPECT_TRUE(ink->GetImagesBox()->isChecked());
    EXPECT_FALSE(ink->GetImagesBox()->isEnabled());
    EXPECT_FALSE(ReadBoolSetting(*item, 11012)) << "building writes nothing";
    EXPECT_EQ(mWindow.mEdits, 0);
    EXPECT_EQ(ink->GetRestrictBox()->text(), QString("Check only inside"));

    struct Step {
        const char* name;
        int method;      // -1: leave
        int images;      // -1: leave, else click to that state
        bool boxEnabled; // the images box
        bool windowEnabled;
        bool stored11012;
    };
    // The steps build on one another. After the switch to method 1 the box is checked while 11012
    // is still false; clicking it off, on and off stores false, true and false. Going back to
    // method 0 locks the box and stores true, which merely building the pane did not do. The
    // window field is disabled just when method 1 has images off.
    const Step steps[] = {
        {"basic objects", 1, -1, true, true, false},
        {"images off", -1, 0, true, false, false},
        {"images on", -1, 1, true, true, true},
        {"images off again", -1, 0, true, false, false},
        {"back to the page", 0, -1, false, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.method >= 0)
            ink->GetMethodPopup()->setCurrentIndex(s.method);
        // click() toggles, so it is sent only if the box is not yet in the wanted state.
        if (s.images >= 0 && ink->GetImagesBox()->isChecked() != bool(s.images))
            ink->GetImagesBox()->click();
        EXPECT_EQ(ink->GetImagesBox()->isEnabled(), s.boxEnabled);
        EXPECT_EQ(ink->GetWindowLabel()->isEnabled(), s.windowEnabled);
        EXPECT_EQ(ink->GetWindowField()->isEnabled(), s.windowEnabled);
        EXPECT_EQ(ReadBoolSetting(*item, 11012), s.stored11012);
        // The objects' wording is the check items' own text of that id.
        EXPECT_EQ(ink->GetRestrictBox()->text(), ink->GetMethodPopup()->currentIndex() == 0
                                                     ? QString("Check only inside")
                                                     : GetLocalizedQString(201470));
    }
    EXPECT_EQ(ReadLongSetting(*item, 11014), 0);
    EXPECT_GT(mWindow.mEdits, 0);

    // The page box follows its own box, whatever the method.
    QComboBox* box = nullptr;
    // The page box popup is picked out by its five entries, since the part holds other popups.
    for (QComboBox* popup : TextPanesWidgetsIn<QComboBox>(ink->GetCheckPart()))
        if (popup->count() == 5)
            box = popup;
    ASSERT_NE(box, nullptr);
    // The restricting box is clicked twice per round, so each method starts and ends with it off
    // and the popup disabled.
    for (const int method : {0, 1}) {
        ink->GetMethodPopup()->setCurrentIndex(method);
        EXPECT_FALSE(box->isEnabled());
        ink->GetRestrictBox()->click();
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(ReadBoolSetting(*item, 11001));
        ink->GetRestrictBox()->click();
    }
    // Setting the index from code works on a disabled popup as well, and the value must still
    // reach 11002.
    box->setCurrentIndex(4);
    EXPECT_EQ(ReadLongSetting(*item, 11002), 4);
}

TEST_F(TextAndTransparencyPanesTest, TextSizeAndBlackTextFields) {
    struct Case {
        int32_t type;
        int32_t sizeKey;
        double size;
        int32_t openKey;
    };
    for (const Case& c : {Case{104, 22000, 5.0, 22008}, Case{106, 22004, 12.0, 22009}}) {
        SCOPED_TRACE(c.type);
        auto item = Item(c.type);
        EXPECT_DOUBLE_EQ(ReadDoubleSetting(*item, c.sizeKey), c.size);
        EXPECT_TRUE(ReadBoolSetting(*item, c.openKey));
        auto pane = Pane(*item, mWindow);
        const auto sections = TextPanesWidgetsIn<GQUIExpandCollapseWidget>(pane->GetCheckPart());
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_TRUE(sections[0]->IsExpanded());
        const auto edits = TextPanesWidgetsIn<GvvLineEditWithVariable>(pane->GetCheckPart());
        GvvLineEditWithVariable* size = nullptr;
        // Compared as a number, so "5" and "5.0" both match, and no order of the fields is
        // assumed.
        for (auto* edit : edits)
            if (edit->text().toDouble() == c.size)
                size = edit;
        ASSERT_NE(size, nullptr);
        // validate() takes both arguments by non-const reference, so they have to be variables.
        // Anything but Acceptable will do, since a validator may call a partial entry
        // Intermediate.
        QString negative = "-3";
        int position = 0;
        EXPECT_NE(size->validator()->validate(negative, position), QValidator::Acceptable);
        size->setText("7.5");
        EXPECT_DOUBLE_EQ(ReadDoubleSetting(*item, c.sizeKey), 7.5);
        // The restricting box enables its field.
        auto* box = TextPanesWidgetsIn<GvvCheckBoxWithVariable>(pane->GetCheckPart())[0];
        // Before the box is clicked only the size field of type 104 is enabled. For type 106 the
        // size itself depends on the box, so its field starts disabled.
        for (auto* edit : edits)
            EXPECT_EQ(edit->isEnabled(), edit == size && c.type == 104);
        box->click();
        for (auto* edit : edits)
            EXPECT_TRUE(edit->isEnabled());
        if (c.type == 104) {
            EXPECT_TRUE(ReadBoolSetting(*item, 22001));
            EXPECT_EQ(ReadLongSetting(*item, 22002), 2);
            // The part has two fields for type 104, so the plate count is whichever is not the
            // size. It takes whole numbers only, hence the refusal of 2.5.
            GvvLineEditWithVariable* plates = edits[0] == size ? edits[1] : edits[0];
            EXPECT_EQ(plates->text(), QString("2"));
            QString fraction = "2.5";
            EXPECT_NE(plates->validator()->validate(fraction, position), QValidator::Acceptable);
            plates->setText("3");
            EXPECT_EQ(ReadLongSetting(*item, 22002), 3);
        } else {
            EXPECT_TRUE(ReadBoolSetting(*item, 22003));
        }
    }
}

TEST_F(TextAndTransparencyPanesTest, JapaneseLineFeeds) {
    const GStringTableBuiltInEntry japanese[] = {
        {201915, "0123456789012345678901234567890123456789012345"},
        {201914, "0123456789abcdefghijKLM"},
        {201911, "short"},
    };
    RegisterStringTable("jaJA", "UTF8Encoding", japanese, 3, false);
    struct Case {
        int32_t id;
        bool second;
        const char* expected;
    };
    // A line feed goes in after every 20 characters: 46 characters give lines of 20, 20 and 6, and
    // 23 give 20 and 3. Text of 20 or fewer, such as "short", stays whole. At 23 characters the
    // flag makes no difference, as both rows for 201914 show.
    const Case cases[] = {
        {201915, true, "01234567890123456789\n01234567890123456789\n012345"},
        {201914, false, "0123456789abcdefghij\nKLM"},
        {201911, false, "short"},
        {201914, true, "0123456789abcdefghij\nKLM"},
    };
    ASSERT_TRUE(SetCurrentLanguage(GString("jaJA")));
    for (const Case& c : cases)
        EXPECT_EQ(GpevTransparencyDescription(c.id, c.second), QString(c.expected)) << c.id;
    auto item = Item(84);
    auto pane = Pane(*item, mWindow);
    // The language applies to the whole process, so it is put back as soon as the pane is built.
    // The label keeps the text it was built with, while the pane built afterwards has no line
    // feed.
    SetCurrentLanguage(GString(kDefaultLanguageCode));
    EXPECT_EQ(TextPanesWidgetsIn<QLabel>(pane->GetCheckPart())[0]->text(),
              QString(cases[0].expected));
    auto english = Pane(*item, mWindow);
    EXPECT_EQ(TextPanesWidgetsIn<QLabel>(english->GetCheckPart())[0]->text().indexOf('\n'), -1);
}

} // namespace
