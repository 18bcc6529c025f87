/*
 * Drives the wrong-tint pane over a real item and checks that widgets, stored entries and numbered
 * settings stay in step. A test fills the item first, then builds the pane, because the rows, ink
 * fields and image popup take their first state from what is stored at that moment. Clicks and
 * keystrokes then go in through the widgets, and the results are read from the item, from the row
 * and popup texts, and from the window that counts reported edits. The image colour in setting
 * 11083 is either a negative fixed choice or an entry's index, so removing entries has to renumber
 * it.
 */
#include "core/text/GBuffer.h"
#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/profileitempanes/GpevColorWrongTint.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVColorSpaceSetting.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the user's edits the panes report.
class WrongTintEditCountingWindow : public ItemPaneWindow {
public:
    WrongTintEditCountingWindow()
        : ItemPaneWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, true, true) {}
    void NoteUserEdit() override { ++mEdits; }
    // Starts at zero with each test's fixture. A test can therefore compare it directly with the
    // number of widget changes it made, or with the pane's own signal count.
    int mEdits = 0;
};

// Entry i: a spot name (null: process colour) and the four inks as fractions.
struct WrongTintEntry {
    const char* spot;
    // Cyan, magenta, yellow, black in that order. A fraction of 0.25 appears in a row as 25.00%.
    double inks[4];
};

// Appends to whatever the item already holds. Call it before the pane is built, since the tests
// rely on the pane picking up the entries during construction.
void WrongTintStore(GpetColorWrongTint& item, const std::vector<WrongTintEntry>& entries) {
    for (const WrongTintEntry& e : entries) {
        item.AddColor();
        // The entry just added is the last one, so its index is the count after the addition less
        // one.
        GOVColorSpaceSetting* color = item.ColorAt(item.GetColorCount() - 1);
        color->mCyan = e.inks[0];
        color->mMagenta = e.inks[1];
        color->mYellow = e.inks[2];
        color->mBlack = e.inks[3];
        // Giving a name is what turns an entry into a spot colour. A null leaves it unnamed, and
        // the pane then lists it under CMYK and keeps it out of the image popup.
        if (e.spot)
            color->SetProfileName(GBuffer(e.spot));
    }
}

// The popup's entries as "text=data", the separator as "-".
std::vector<std::string> WrongTintPopup(const GpevColorWrongTint& pane) {
    std::vector<std::string> out;
    QComboBox* popup = pane.GetImageColorPopup();
    for (int i = 0; i < popup->count(); ++i) {
        // Qt marks a combo box separator through this role. It has to be tested before the data is
        // read: a separator carries none, and toInt() would turn that into 0, which looks like the
        // index of the first entry.
        if (popup->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator")
            out.push_back("-");
        else
            out.push_back(popup->itemText(i).toStdString() + "=" +
                          std::to_string(popup->itemData(i).toInt()));
    }
    return out;
}

std::vector<std::string> WrongTintRows(const GpevColorWrongTint& pane) {
    std::vector<std::string> out;
    for (int i = 0; i < pane.GetList()->count(); ++i)
        out.push_back(pane.GetList()->item(i)->text().toStdString());
    return out;
}

using Strings = std::vector<std::string>;

class WrongTintPaneTest : public ::testing::Test {
protected:
    // The row texts' percent sign and ink letters come from the items' texts.
    static void SetUpTestSuite() { profileeditortest::StartEditorLibraries(); }
    static void TearDownTestSuite() { profileeditortest::StopEditorLibraries(); }
    void SetUp() override { mItem.SetDefaults(); }
    // The pane works on mItem itself, so a test can check an edit by reading the item straight
    // afterwards. The caller's pane is a local of the test body and is gone before the fixture's
    // item and window are.
    std::unique_ptr<GpevColorWrongTint> Pane() {
        return std::make_unique<GpevColorWrongTint>(mItem, &mWindow);
    }

    WrongTintEditCountingWindow mWindow;
    GpetColorWrongTint mItem;
};

TEST_F(WrongTintPaneTest, DefaultsAndTheEmptyList) {
    EXPECT_FALSE(ReadBoolSetting(mItem, 11074));
    EXPECT_FALSE(ReadBoolSetting(mItem, 11082));
    EXPECT_EQ(ReadLongSetting(mItem, 11083), -1);
    EXPECT_FALSE(ReadBoolSetting(mItem, 11084));
    auto pane = Pane();
    EXPECT_EQ(pane->GetList()->count(), 0);
    // With no entries only the two fixed choices remain, and their data are negative so that they
    // can't be confused with entry indexes, which start at 0.
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2"}));
    EXPECT_EQ(pane->GetImageColorPopup()->currentIndex(), 0);
    EXPECT_FALSE(pane->GetImageColorPopup()->isEnabled()) << "follows \"Images are not\"";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pane->GetInkField(i)->text(), QString("0.00"));
        EXPECT_FALSE(pane->GetInkField(i)->isEnabled());
    }
    EXPECT_FALSE(pane->GetSpotBox()->isEnabled());
    EXPECT_FALSE(pane->GetSpotNameField()->isEnabled());
    EXPECT_FALSE(pane->GetRemoveButton()->isEnabled());
    EXPECT_EQ(mWindow.mEdits, 0) << "building writes nothing";

    // The three boxes write their bools.
    const struct {
        const char* text;
        bool fix;
        int32_t key;
    } boxes[] = {{"Black", false, 11074},
                 {"Images are not", false, 11082},
                 {"Snap to target colors", true, 11084}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.text);
        GvvCheckBoxWithVariable* found = nullptr;
        // The boxes are found by their label within the part of the pane that should hold them, so
        // a box placed in the other part fails the check below. All three settings start out
        // false, hence one click must give true.
        for (auto* box : (b.fix ? pane->GetFixPart() : pane->GetCheckPart())
                             ->findChildren<GvvCheckBoxWithVariable*>())
            if (box->text() == b.text)
                found = box;
        ASSERT_NE(found, nullptr);
        found->click();
        EXPECT_TRUE(ReadBoolSetting(mItem, b.key));
    }
    EXPECT_TRUE(pane->GetImageColorPopup()->isEnabled());
}

TEST_F(WrongTintPaneTest, StoredEntriesAreShownAsRows) {
    WrongTintStore(mItem, {{nullptr, {0.1, 0.2, 0.3, 0.4}}, {"Gold", {0, 0.25, 1, 0}}});
    // Set before the pane exists, so that the popup has to find the matching row while it is being
    // built.
    mItem.SetSetting(11083, MakeSettingValue<int32_t>(1));
    auto pane = Pane();
    EXPECT_EQ(WrongTintRows(*pane), (Strings{"CMYK ( 10.00% C, 20.00% M, 30.00% Y, 40.00% K )",
                                             "Gold ( 0.00% C, 25.00% M, 100.00% Y, 0.00% K )"}));
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2", "-", "Gold=1"}));
    // Popup rows and stored values are different numbers: Black is row 0, CMYK row 1, the
    // separator row 2 and Gold row 3, while the data behind Gold is 1, its index in the item.
    EXPECT_EQ(pane->GetImageColorPopup()->currentIndex(), 3);
    EXPECT_EQ(pane->GetList()->currentRow(), 0);
    EXPECT_EQ(pane->GetInkField(3)->text(), QString("40.00"));
    pane->GetImageColorPopup()->setCurrentIndex(1);
    EXPECT_EQ(ReadLongSetting(mItem, 11083), -2);
    pane->GetImageColorPopup()->setCurrentIndex(3);
    EXPECT_EQ(ReadLongSetting(mItem, 11083), 1);
    EXPECT_EQ(mWindow.mEdits, 2);
}

TEST_F(WrongTintPaneTest, AddingTypingAndNaming) {
    auto pane = Pane();
    QSignalSpy changed(pane.get(), SIGNAL(ProfileItemChanged()));
    pane->GetAddButton()->click();
    pane->GetAddButton()->click();
    ASSERT_EQ(mItem.GetColorCount(), 2);
    EXPECT_EQ(WrongTintRows(*pane), (Strings{"CMYK ( 0.00% C, 0.00% M, 0.00% Y, 0.00% K )",
                                             "CMYK ( 0.00% C, 0.00% M, 0.00% Y, 0.00% K )"}));
    // A new entry becomes the current one, so the typing and clicking below must reach entry 1 and
    // leave entry 0 alone.
    EXPECT_EQ(pane->GetList()->currentRow(), 1);
    EXPECT_TRUE(pane->GetInkField(0)->isEnabled());
    EXPECT_TRUE(pane->GetRemoveButton()->isEnabled());
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2"}));

    // Empties the field first, as the keystrokes would otherwise be added to the 0.00 it shows. No
    // Return key follows, so the pane has to store the value while it is being typed: 12.5 becomes
    // 0.125.
    pane->GetInkField(0)->clear();
    QTest::keyClicks(pane->GetInkField(0), "12.5");
    EXPECT_DOUBLE_EQ(mItem.ColorAt(1)->mCyan, 0.125);
    EXPECT_DOUBLE_EQ(mItem.ColorAt(0)->mCyan, 0.0);
    EXPECT_EQ(WrongTintRows(*pane)[1], "CMYK ( 12.50% C, 0.00% M, 0.00% Y, 0.00% K )");

    pane->GetSpotBox()->click();
    EXPECT_TRUE(mItem.ColorAt(1)->IsNamed());
    EXPECT_TRUE(pane->GetSpotNameField()->isEnabled());
    // A spot colour may have an empty name. It is still a named entry and gets a popup row at
    // once, with empty text and its index 1 as data.
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2", "-", "=1"}));
    QTest::keyClicks(pane->GetSpotNameField(), "Go");
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2", "-", "Go=1"}));
    // Typing goes on from "Go", which gives "Gold" only if updating the row and the popup leaves
    // the field's text and cursor alone.
    QTest::keyClicks(pane->GetSpotNameField(), "ld");
    EXPECT_EQ(std::string(mItem.ColorAt(1)->GetName().CStr()), "Gold");
    EXPECT_EQ(WrongTintRows(*pane)[1], "Gold ( 12.50% C, 0.00% M, 0.00% Y, 0.00% K )");
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2", "-", "Gold=1"}));

    // Unnaming keeps the inks and drops the name and the popup entry.
    pane->GetSpotBox()->click();
    EXPECT_FALSE(mItem.ColorAt(1)->IsNamed());
    EXPECT_DOUBLE_EQ(mItem.ColorAt(1)->mCyan, 0.125);
    EXPECT_TRUE(pane->GetSpotNameField()->text().isEmpty());
    EXPECT_EQ(WrongTintPopup(*pane), (Strings{"Black=-1", "CMYK=-2"}));
    // Two additions, two clicks on the spot box and four letters of the name already make eight.
    // The ink keystrokes come on top, so the count is only bounded from below.
    EXPECT_GE(changed.count(), 8);
    EXPECT_EQ(mWindow.mEdits, changed.count());
}

// Removing an entry moves the later ones down by one. An index above the removed one drops by one
// (2 becomes 1 when entry 0 goes), the removed index itself falls back to -1, and the fixed choice
// -2 stays as it is.
TEST_F(WrongTintPaneTest, RemovingRenumbersThePopup) {
    struct Case {
        const char* name;
        std::vector<WrongTintEntry> entries;
        int32_t chosen; // 11083 before
        int removed;
        Strings popup;
        int32_t after; // 11083 after
        int currentRow;
    };
    const Case cases[] = {
        {"spot, process, spot; the last spot chosen; entry 0 removed",
         {{"Red", {0, 1, 1, 0}}, {nullptr, {0, 0, 0, 1}}, {"Blue", {1, 1, 0, 0}}},
         2,
         0,
         {"Black=-1", "CMYK=-2", "-", "Blue=1"},
         1,
         0},
        {"the only spot entry, chosen, removed",
         {{nullptr, {0, 0, 0, 1}}, {"Gold", {0, 0.2, 1, 0}}},
         1,
         1,
         {"Black=-1", "CMYK=-2"},
         -1,
         0},
        {"a process entry before the chosen spot",
         {{nullptr, {0, 0, 0, 1}}, {"Gold", {0, 0.2, 1, 0}}},
         1,
         0,
         {"Black=-1", "CMYK=-2", "-", "Gold=0"},
         0,
         0},
        {"CMYK chosen, a spot removed",
         {{"Red", {0, 1, 1, 0}}, {"Blue", {1, 1, 0, 0}}},
         -2,
         0,
         {"Black=-1", "CMYK=-2", "-", "Blue=0"},
         -2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpetColorWrongTint item;
        item.SetDefaults();
        WrongTintStore(item, c.entries);
        item.SetSetting(11083, MakeSettingValue<int32_t>(c.chosen));
        GpevColorWrongTint pane(item, &mWindow);
        pane.GetList()->setCurrentRow(c.removed);
        pane.GetRemoveButton()->click();
        EXPECT_EQ(item.GetColorCount(), int32_t(c.entries.size()) - 1);
        EXPECT_EQ(WrongTintPopup(pane), c.popup);
        EXPECT_EQ(ReadLongSetting(item, 11083), c.after);
        // The popup must have the row selected whose data equals the stored value, not merely list
        // the right rows.
        EXPECT_EQ(pane.GetImageColorPopup()->currentData().toInt(), c.after);
        EXPECT_EQ(pane.GetList()->currentRow(), c.currentRow);
        EXPECT_EQ(int32_t(WrongTintRows(pane).size()), item.GetColorCount());
    }
}

TEST_F(WrongTintPaneTest, RemovingRowZeroOfThreeShowsTheNextEntry) {
    WrongTintStore(
        mItem, {{nullptr, {0.1, 0, 0, 0}}, {nullptr, {0.2, 0, 0, 0}}, {nullptr, {0.3, 0, 0, 0}}});
    auto pane = Pane();
    // The current row is number 0 both before and after the removal, yet it stands for another
    // entry. The fields must be refilled and later edits must go to the new entry 0, which the
    // magenta typing below proves.
    pane->GetList()->setCurrentRow(0);
    pane->GetRemoveButton()->click();
    EXPECT_EQ(pane->GetList()->currentRow(), 0);
    EXPECT_EQ(pane->GetInkField(0)->text(), QString("20.00"));
    pane->GetInkField(1)->clear();
    QTest::keyClicks(pane->GetInkField(1), "50");
    EXPECT_DOUBLE_EQ(mItem.ColorAt(0)->mMagenta, 0.5);
    EXPECT_DOUBLE_EQ(mItem.ColorAt(0)->mCyan, 0.2);
    EXPECT_DOUBLE_EQ(mItem.ColorAt(1)->mMagenta, 0.0);
    EXPECT_EQ(WrongTintRows(*pane), (Strings{"CMYK ( 20.00% C, 50.00% M, 0.00% Y, 0.00% K )",
                                             "CMYK ( 30.00% C, 0.00% M, 0.00% Y, 0.00% K )"}));
}

TEST_F(WrongTintPaneTest, AnImageColorNoEntryCarriesShowsBlackWithoutWriting) {
    WrongTintStore(mItem, {{"Gold", {0, 0, 1, 0}}});
    mItem.SetSetting(11083, MakeSettingValue<int32_t>(5));
    auto pane = Pane();
    // Row 0, Black, is only a way of showing the unmatched index 5. The stored 5 has to survive,
    // because opening a pane must not count as an edit.
    EXPECT_EQ(pane->GetImageColorPopup()->currentIndex(), 0);
    EXPECT_EQ(ReadLongSetting(mItem, 11083), 5);
    EXPECT_EQ(mWindow.mEdits, 0);
}

} // namespace
