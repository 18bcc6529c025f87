/*
 * Builds profile item panes on top of a profile item and an ItemPaneWindow, drives their Qt
 * widgets, and reads the item back to see what was stored. Settings are seeded before a pane is
 * constructed, because its widgets are checked against the item straight afterwards. Two kinds of
 * item are used: concrete item classes filled by SetDefaults and read through StoredValue, and
 * SettingsItem, which is given a type number and has its keys seeded by Store and read by Stored.
 * In both, a widget change must reach the item at once, with no separate save step.
 */
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "profiles/items/GpetLineArtLineWeight.h"
#include "profiles/items/GpetNumberOfImages.h"
#include "profiles/items/GpetNumberOfPages.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/profileitempanes/GpevLineArtFlatness.h"
#include "ui/profileitempanes/GpevLineArtInvisible.h"
#include "ui/profileitempanes/GpevLineArtLineWeight.h"
#include "ui/profileitempanes/GpevLineArtNodes.h"
#include "ui/profileitempanes/GpevLineArtWhiteKnockout.h"
#include "ui/profileitempanes/GpevNumberOfImages.h"
#include "ui/profileitempanes/GpevNumberOfPages.h"
#include "ui/profileitempanes/GpevObjectsOutsidePageBox.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVariableBindings.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Variable bindings are looked up by name, not by number, so the setting's id is written out in
// decimal: 23002 becomes the name "23002".
GName LineArtAndCountPanesKeyName(int32_t id) {
    GName key;
    key.Assign(GBuffer(std::to_string(id).c_str()));
    return key;
}

// Either a missing setting or a failed typed read ends in a null pointer, which is recorded as a
// failure naming the key. The failure is not fatal: T() goes back so that the test can carry on. A
// caller expecting 0 or false therefore still fails when the setting is absent, although its own
// comparison passes.
template <typename T>
T StoredValue(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// The cast lets callers pass a const item; the bindings are only searched here, not changed. An
// unbound setting gives an empty string, so a comparison with a real variable name fails instead
// of dereferencing null.
QString BoundName(const GpetProfileItem& item, int32_t key) {
    auto& bindings = const_cast<GpetProfileItem&>(item).GetVariableBindings();
    const GString* name = bindings.Find(LineArtAndCountPanesKeyName(key));
    return name ? QStringFromGString(*name) : QString();
}

// Finds descendants at any depth, including subclasses of Widget, so line edits nested inside
// other controls are found too. The copy into a vector gives an unsigned size that compares
// cleanly with literals such as 1u.
template <typename Widget>
std::vector<Widget*> WidgetsIn(QWidget* part) {
    const QList<Widget*> found = part->findChildren<Widget*>();
    return std::vector<Widget*>(found.begin(), found.end());
}

// The window is the parent of the panes. Panes are locals of a test body and the window is a
// fixture member, so each pane is destroyed first and detaches itself before its parent goes.
// Within a test the item is declared before its pane for a similar reason: it must outlive the
// widgets bound to it.
class LineArtAndCountPanesTest : public ItemPaneTest {
protected:
    // The third argument says whether fixes are allowed, as the case table with allowFixes below
    // shows.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
};

TEST_F(LineArtAndCountPanesTest, LineWeightShowsItsSettings) {
    GpetLineArtLineWeight item;
    item.SetDefaults();
    // Only 23002 and 23011 are overridden. The limit, 23000, keeps its default, which is where the
    // 0.14 expected below comes from.
    item.SetSetting(23002, MakeSettingValue<int32_t>(3));
    item.SetSetting(23011, MakeSettingValue<double>(0.5));
    GpevLineArtLineWeight pane(item, &mWindow);
    EXPECT_DOUBLE_EQ(pane.GetCheckField()->value(), 0.14);
    EXPECT_DOUBLE_EQ(pane.GetFixField()->value(), 0.5) << "the limit is not copied on building";
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Change line weight to"));
    const auto boxes = WidgetsIn<GvvCheckBoxWithVariable>(pane.GetCheckPart());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text(), QString("Line weight is colored"));
    // The result is tested for containing "3" and not for an exact count, since the search also
    // reaches line edits that belong to other controls in the check part.
    const auto edits = WidgetsIn<GvvLineEditWithVariable>(pane.GetCheckPart());
    QStringList texts;
    for (auto* edit : edits)
        texts << edit->text();
    EXPECT_TRUE(texts.contains("3")) << texts.join("|").toStdString();
    // Construction must not write either: the fix value differs from the limit (0.5 against 0.14)
    // and has to survive in the item as well as in the field.
    EXPECT_DOUBLE_EQ(StoredValue<double>(item, 23011), 0.5);
    EXPECT_EQ(pane.GetCheckPart()->toolTip().isEmpty(), false);
}

TEST_F(LineArtAndCountPanesTest, LineWeightFixFollowsTheLimit) {
    GpetLineArtLineWeight item;
    item.SetDefaults();
    // A binding of another setting puts the pane into variable mode.
    const GString plates("Plates");
    item.GetVariableBindings().Rebind(LineArtAndCountPanesKeyName(23002), &plates);
    GpevLineArtLineWeight pane(item, &mWindow);
    // One change of the limit must show up in three places: the fix field, the fix setting 23011
    // and the limit's own setting 23000.
    pane.GetCheckField()->setValue(0.75);
    EXPECT_DOUBLE_EQ(pane.GetFixField()->value(), 0.75);
    EXPECT_DOUBLE_EQ(StoredValue<double>(item, 23011), 0.75);
    EXPECT_DOUBLE_EQ(StoredValue<double>(item, 23000), 0.75);

    // The link runs one way. With the fix at 2.0, the limit stays at 0.75 in both the item and its
    // field.
    pane.GetFixField()->setValue(2.0);
    EXPECT_DOUBLE_EQ(StoredValue<double>(item, 23000), 0.75) << "the fix does not move the limit";
    EXPECT_DOUBLE_EQ(pane.GetCheckField()->value(), 0.75);

    // The two values have just been moved apart, yet naming a variable for the limit must still
    // bind the fix to the same variable, in the item and in the field.
    pane.GetCheckField()->GetLineEditWithVariable()->SetVariable("Hairline");
    EXPECT_EQ(BoundName(item, 23000), QString("Hairline"));
    EXPECT_EQ(BoundName(item, 23011), QString("Hairline"));
    EXPECT_EQ(pane.GetFixField()->GetLineEditWithVariable()->GetVariableId(), QString("Hairline"));
}

TEST_F(LineArtAndCountPanesTest, LineWeightFixFieldFollowsItsBoxAndTheProfile) {
    struct Case {
        const char* name;
        bool allowFixes;
        bool fixOn;
        bool fieldEnabled;
    };
    // The fix field is enabled only when both conditions hold. Each of the other rows breaks one
    // of them.
    const Case cases[] = {
        {"fixes allowed, fix off", true, false, false},
        {"fixes allowed, fix on", true, true, true},
        {"fixes forbidden, fix on", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, c.allowFixes, true);
        GpetLineArtLineWeight item;
        item.SetDefaults();
        GpevLineArtLineWeight pane(item, &window);
        // setChecked also works on a disabled box, which is how the last case reaches "fix on"
        // while the profile forbids fixes.
        pane.GetFixBox()->setChecked(c.fixOn);
        EXPECT_EQ(pane.GetFixField()->isEnabled(), c.fieldEnabled);
        EXPECT_EQ(pane.GetFixBox()->isEnabled(), c.allowFixes);
    }
}

TEST_F(LineArtAndCountPanesTest, FlatnessNamesItsValueInTheFix) {
    SettingsItem item(103);
    item.Store<int32_t>(23004, 0);
    item.Store<double>(23005, 2.5);
    item.Store<bool>(23007, false);
    const GString other("Other");
    // The name "3" is none of the three keys stored above, so the binding affects no value the
    // test reads.
    item.GetVariableBindings().Rebind(LineArtAndCountPanesKeyName(3), &other);
    GpevLineArtFlatness pane(item, &mWindow);
    // The stored 2.5 is shown with four decimals, and the fix text repeats the field's text rather
    // than formatting the number itself.
    EXPECT_EQ(pane.GetFlatnessField()->text(), QString("2.5000"));
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set flatness to 2.5000"));
    EXPECT_EQ(pane.GetComparisonPopup()->count(), 2);
    EXPECT_EQ(pane.GetComparisonPopup()->itemText(1), QString("less than"));

    // Key clicks insert into the existing text, so the field is emptied first. The typed "8"
    // appears in the fix text as it stands, not as "8.0000", while the item receives the number
    // 8.0.
    pane.GetFlatnessField()->clear();
    QTest::keyClicks(pane.GetFlatnessField(), "8");
    EXPECT_EQ(pane.GetFixBox()->text(), QString("Set flatness to 8"));
    EXPECT_DOUBLE_EQ(item.Stored<double>(23005), 8.0);

    pane.GetFlatnessField()->SetVariable("Smooth");
    EXPECT_EQ(pane.GetFixBox()->text(),
              "Set flatness to " + pane.GetFlatnessField()->GetVariableDisplayName());
    // Without this check an empty display name would let the comparison above pass with nothing
    // after "Set flatness to ".
    EXPECT_FALSE(pane.GetFlatnessField()->GetVariableDisplayName().isEmpty());

    pane.GetComparisonPopup()->setCurrentIndex(1);
    EXPECT_EQ(item.Stored<int32_t>(23004), 1);
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(item.Stored<bool>(23007));
}

TEST_F(LineArtAndCountPanesTest, FlatnessStaysWithin0To100) {
    SettingsItem item(103);
    item.Store<int32_t>(23004, 0);
    item.Store<double>(23005, 1.0);
    item.Store<bool>(23007, false);
    GpevLineArtFlatness pane(item, &mWindow);
    const QValidator* validator = pane.GetFlatnessField()->validator();
    ASSERT_NE(validator, nullptr);
    // Covers both ends of the range, a value on the limit and too many decimals. "150" is pulled
    // down to "100" and "-3" up to "0", "100" stays as typed, and "0.12345" is cut to four
    // decimals as "0.1235".
    const struct {
        const char* text;
        const char* fixed;
    } cases[] = {{"150", "100"}, {"-3", "0"}, {"100", "100"}, {"0.12345", "0.1235"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // validate and fixup take the text by reference and may change it, so each case works on
        // its own QString.
        QString text = c.text;
        int position = 0;
        if (validator->validate(text, position) != QValidator::Acceptable)
            validator->fixup(text);
        EXPECT_EQ(text, QString(c.fixed));
    }
}

TEST_F(LineArtAndCountPanesTest, PageCountHidesTheNumberForOddAndEven) {
    GpetNumberOfPages item;
    item.SetDefaults();
    item.SetSetting(6042, MakeSettingValue<int32_t>(12));
    GpevNumberOfPages pane(item, &mWindow);
    QComboBox* condition = pane.GetConditionPopup();
    const char* const entries[] = {
        "less than",        "less than or equal to", "equal to", "not equal to",
        "more than",        "more than or equal to", "odd",      "even",
        "not a multiple of"};
    ASSERT_EQ(condition->count(), 9);
    EXPECT_EQ(condition->currentIndex(), 3) << "default condition";
    EXPECT_EQ(pane.GetCountField()->text(), QString("12"));
    // The popup starts at 3, so every step, beginning with 3 to 0, is a real index change. Entries
    // 6 and 7, "odd" and "even", need no number and hide the field; entry 8 must bring it back.
    // The index itself is stored under 6041, and the count of 12 must survive while its field is
    // hidden.
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(condition->itemText(index), QString(entries[index]));
        condition->setCurrentIndex(index);
        // isHidden reports the widget's own hidden state, whereas isVisible would also depend on
        // whether its parents are shown.
        EXPECT_EQ(pane.GetCountField()->isHidden(), index == 6 || index == 7);
        EXPECT_EQ(StoredValue<int32_t>(item, 6041), index);
        EXPECT_EQ(StoredValue<int32_t>(item, 6042), 12);
    }
}

TEST_F(LineArtAndCountPanesTest, PageCountStartsHiddenOnOdd) {
    GpetNumberOfPages item;
    item.SetDefaults();
    // Here the condition is already "odd" when the pane is built, so the field has to be hidden
    // during construction, without any popup change to trigger it.
    item.SetSetting(6041, MakeSettingValue<int32_t>(6));
    GpevNumberOfPages pane(item, &mWindow);
    EXPECT_TRUE(pane.GetCountField()->isHidden());
}

TEST_F(LineArtAndCountPanesTest, PageCountFixWritesItsSettings) {
    GpetNumberOfPages item;
    item.SetDefaults();
    GpevNumberOfPages pane(item, &mWindow);
    const auto boxes = WidgetsIn<GvvCheckBoxWithVariable>(pane.GetFixPart());
    const auto popups = WidgetsIn<QComboBox>(pane.GetFixPart());
    const auto edits = WidgetsIn<GvvLineEditWithVariable>(pane.GetFixPart());
    // The sizes are asserted because the code below indexes element 0; a failed ASSERT leaves the
    // test before that access.
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_FALSE(popups[0]->isEnabled());
    EXPECT_FALSE(edits[0]->isEnabled());
    // The box controls whether the popup and number can be used, so it is switched on before they
    // are changed.
    boxes[0]->setChecked(true);
    EXPECT_TRUE(popups[0]->isEnabled());
    EXPECT_TRUE(edits[0]->isEnabled());
    popups[0]->setCurrentIndex(1);
    // The number is set by code rather than typed, and must still reach setting 6055 as the
    // integer 4.
    edits[0]->setText("4");
    EXPECT_TRUE(StoredValue<bool>(item, 6053));
    EXPECT_EQ(StoredValue<int32_t>(item, 6054), 1);
    EXPECT_EQ(StoredValue<int32_t>(item, 6055), 4);
    EXPECT_EQ(popups[0]->itemText(0), QString("is total of"));
    EXPECT_EQ(popups[0]->itemText(1), QString("is multiple of"));
}

TEST_F(LineArtAndCountPanesTest, ImageCountSentence) {
    GpetNumberOfImages item;
    item.SetDefaults();
    item.SetSetting(26041, MakeSettingValue<int32_t>(5));
    GpevNumberOfImages pane(item, &mWindow);
    const auto labels = WidgetsIn<QLabel>(pane.GetCheckPart());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0]->text(), QString("Number of images on page is more than"));
    ASSERT_NE(pane.GetMaximumField(), nullptr);
    EXPECT_EQ(pane.GetMaximumField()->text(), QString("5"));
    pane.GetMaximumField()->setText("40");
    EXPECT_EQ(StoredValue<int32_t>(item, 26041), 40);
}

TEST_F(LineArtAndCountPanesTest, ImageCountFallsBackToEnglish) {
    // The table holds a single entry under 206201, so the pane's sentence has no text in this
    // language and must come from the default one.
    const GStringTableBuiltInEntry lacking[] = {{206201, "Zu viele Bilder"}};
    RegisterStringTable("frFR", "UTF8Encoding", lacking, 1, false);
    // Asserted because, without a real switch of language, the English text would appear anyway
    // and the test would prove nothing.
    ASSERT_TRUE(SetCurrentLanguage(GString("frFR")));
    GpetNumberOfImages item;
    item.SetDefaults();
    GpevNumberOfImages pane(item, &mWindow);
    // The language is process-wide state, so it is put back as soon as the pane has its texts.
    // Doing it before the ASSERT matters: a failure there returns at once and would leave later
    // tests in "frFR".
    SetCurrentLanguage(GString(kDefaultLanguageCode));
    const auto labels = WidgetsIn<QLabel>(pane.GetCheckPart());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0]->text(), QString("Number of images on page is more than"));
}

TEST_F(LineArtAndCountPanesTest, OtherPanesWriteTheirSettings) {
    // Describes one pane by the parts it has. A zero key skips the matching block in the loop, so
    // one loop serves panes with different widgets.
    struct Case {
        const char* name;
        int32_t type;
        std::function<GpevProfileItemPane*(GpetProfileItem&, QWidget*)> make;
        int32_t fixKey;   // 0: no fix
        int32_t fieldKey; // 0: no number field
        int32_t popupKey; // 0: no popup
    };
    const Case cases[] = {
        {"invisible", 101,
         [](GpetProfileItem& i, QWidget* p) { return new GpevLineArtInvisible(i, p); }, 23008, 0,
         0},
        {"nodes", 102, [](GpetProfileItem& i, QWidget* p) { return new GpevLineArtNodes(i, p); }, 0,
         23003, 0},
        {"white knockout", 142,
         [](GpetProfileItem& i, QWidget* p) { return new GpevLineArtWhiteKnockout(i, p); }, 23010,
         0, 0},
        {"outside page box", 44,
         [](GpetProfileItem& i, QWidget* p) { return new GpevObjectsOutsidePageBox(i, p); }, 6056,
         0, 6043},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsItem item(c.type);
        // Only the keys a pane has are seeded, and before it is made, so that it finds its values
        // on construction.
        if (c.fixKey)
            item.Store<bool>(c.fixKey, false);
        if (c.fieldKey)
            item.Store<int32_t>(c.fieldKey, 1000);
        if (c.popupKey)
            item.Store<int32_t>(c.popupKey, 0);
        // The pane also has the window as its Qt parent. Deleting it at the end of each pass
        // removes it from that parent, so it is not deleted twice, and it goes before the item it
        // refers to.
        std::unique_ptr<GpevProfileItemPane> pane(c.make(item, &mWindow));
        const auto boxes = WidgetsIn<GvvCheckBoxWithVariable>(pane->GetFixPart());
        // This also covers a pane without a fix: "nodes" must offer a fix part that can be
        // searched but holds no check box.
        ASSERT_EQ(boxes.size(), c.fixKey ? 1u : 0u);
        if (c.fixKey) {
            boxes[0]->setChecked(true);
            EXPECT_TRUE(item.Stored<bool>(c.fixKey));
        }
        if (c.fieldKey) {
            const auto edits = WidgetsIn<GvvLineEditWithVariable>(pane->GetCheckPart());
            ASSERT_EQ(edits.size(), 1u);
            EXPECT_EQ(edits[0]->text(), QString("1000"));
            edits[0]->setText("250");
            EXPECT_EQ(item.Stored<int32_t>(c.fieldKey), 250);
        }
        if (c.popupKey) {
            const auto popups = WidgetsIn<QComboBox>(pane->GetCheckPart());
            ASSERT_EQ(popups.size(), 1u);
            const char* const boxesNames[] = {"media box", "crop box", "trim box", "bleed box",
                                              "art box"};
            ASSERT_EQ(popups[0]->count(), 5);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(popups[0]->itemText(i), QString(boxesNames[i]));
            // The popup's position is what gets stored, so "bleed box" at index 3 is saved as 3.
            popups[0]->setCurrentIndex(3);
            EXPECT_EQ(item.Stored<int32_t>(c.popupKey), 3);
        }
        EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
    }
}

} // namespace
