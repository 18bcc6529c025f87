// The panes of the interactive-content actions over their real visitors: annotation flags, print
// state, types and appearances, links and URLs, action types and access control, XFA forms, meta
// information and the page-label selection. Each bound widget shows its action's default, takes
// one change, the rebuilt pane shows it and an action read from the written record holds it; the
// bit-set panes, the enabling rules, the masked password and the wrongly typed keys have tables
// of their own.
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckAccessControl.h"
#include "ui/check-action-panes/GMOvCheckActions.h"
#include "ui/check-action-panes/GMOvCheckAnnotFlags.h"
#include "ui/check-action-panes/GMOvCheckAnnotPrintSetting.h"
#include "ui/check-action-panes/GMOvCheckAnnotationType.h"
#include "ui/check-action-panes/GMOvCheckAppearences.h"
#include "ui/check-action-panes/GMOvCheckExternalLink.h"
#include "ui/check-action-panes/GMOvCheckURL.h"
#include "ui/check-action-panes/GMOvCheckXFAForm.h"
#include "ui/fix-action-panes/GMOvChangeAnnotFlags.h"
#include "ui/fix-action-panes/GMOvChangeAnnotPrintSetting.h"
#include "ui/fix-action-panes/GMOvChangeRemoveActions.h"
#include "ui/fix-action-panes/GMOvChangeRemoveMetaInfo.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectAnnotAppearanceContentsFromAnnot.h"
#include "ui/select-action-panes/GMOvSelectAnnotFlags.h"
#include "ui/select-action-panes/GMOvSelectAnnotation.h"
#include "ui/select-action-panes/GMOvSelectAnnotationByPrint.h"
#include "ui/select-action-panes/GMOvSelectExtLinkAnnot.h"
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/structure/GOVSelectPagesWithPageLabel.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovinteractivecontentpanestest {

using boundwidgets::Build;
using boundwidgets::ReadBackStored;

// Fixture shared by the whole file. It only orders the suite's set-up and tear-down around the
// base fixture's; visitors and panes are made inside each test, so what one test stores in a
// visitor never reaches another.
class GMOvInteractiveContentPanesTest : public panetest::LandedPaneTest {
protected:
    // GoogleTest calls the static of this name found on the fixture class, so this one hides the
    // base's, which has to be called by hand or the kit would not start.
    static void SetUpTestSuite() {
        // Before the kit starts, which registers the families installed so far.
        GOVInstallStructureVisitors();
        panetest::LandedPaneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        // The mirror image of the set-up: the kit goes down while the structure visitors are still
        // installed, and only then are they removed.
        panetest::LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// How a bound widget is driven, and what its key holds.
enum class Widget { kCheck, kCombo, kRadio, kText };
// Names the C++ type under which SettingOf must read the key. kLong stands for int32_t, and the
// two enum settings are types of their own: a plain int32_t under "NumberStyle" or "Mode" is a
// wrong type to the pane, as the last test shows.
enum class Value { kBool, kLong, kString, kRange, kNumberStyle, kMode };

// One row ties a widget to its key and says how to drive it. Rows are written as brace lists, so
// the order of the fields is part of the tables below. Check boxes and text fields leave the map
// empty; for a radio group its size also says how many buttons are looked up.
struct Bound {
    const char* widget; // a radio pair's buttons are widget#0 and widget#1
    Widget kind;
    const char* key;
    Value value;
    // Combo item i or radio button id i stores map[i].
    std::vector<int32_t> map;
    // What a text field is given.
    const char* text;
};

// Brings every numeric kind to an int32_t, so that settings, map entries and widget states can be
// compared as the same decimal text. A bool becomes 1 or 0 and an enum its underlying number.
int32_t IntOf(const GOVisitorBase& visitor, const char* key, Value value) {
    switch (value) {
    case Value::kBool:
        return SettingOf<bool>(visitor, key) ? 1 : 0;
    case Value::kNumberStyle:
        return int32_t(SettingOf<GOPageLabel::NumberStyle>(visitor, key));
    case Value::kMode:
        return int32_t(SettingOf<GOVSelectPagesWithPageLabel::Mode>(visitor, key));
    // kLong leaves the switch for the plain int32_t read at the end. The string and range kinds
    // are listed to keep the switch complete; TextOf handles both before it calls here.
    case Value::kLong:
    case Value::kString:
    case Value::kRange:
        break;
    }
    return SettingOf<int32_t>(visitor, key);
}

// Gives a setting the same textual form that Shown and Drive give a widget, which is what lets the
// tests compare the two directly. A true bool reads "1", version 8 reads "8", and a string is
// taken as it stands.
QString TextOf(const GOVisitorBase& visitor, const Bound& b) {
    if (b.value == Value::kString)
        return QStringFromGString(SettingOf<GString>(visitor, b.key));
    // The range is turned back into text with the separators the driven text uses, so "2,4-6" has
    // to come back letter for letter to count as stored.
    if (b.value == Value::kRange) {
        GString text;
        SettingOf<GRange>(visitor, b.key).ToText(text, 0, GString(","), GString("-"));
        return QStringFromGString(text);
    }
    return QString::number(IntOf(visitor, b.key, b.value));
}

// Finds the first position holding the value, or -1 when there is none. Drive relies on the -1 for
// a radio group without a checked button.
int IndexOf(const std::vector<int32_t>& map, int32_t value) {
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] == value)
            return int(i);
    }
    return -1;
}

// Radio buttons are found by object name, the group's name and the id joined by '#': "Allow" and 1
// give "Allow#1". The result is null when the pane has no such button.
QAbstractButton* Button(QWidget* pane, const char* name, int id) {
    return pane->findChild<QAbstractButton*>(QString::fromLatin1(name) + QLatin1Char('#') +
                                             QString::number(id));
}

// The widget's state as a value of its key's kind: checked, the item's or the checked button's
// value (-1 for none), or the text.
QString Shown(QWidget* pane, const Bound& b) {
    // An absent widget gives the word "missing", which equals none of the expected values in the
    // tables, so the comparison fails with a readable message where a null pointer would end the
    // run.
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Widget::kCheck: {
        auto* box = pane->findChild<QCheckBox*>(name);
        return box ? QString::number(box->isChecked() ? 1 : 0) : QStringLiteral("missing");
    }
    case Widget::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        if (!combo)
            return QStringLiteral("missing");
        // A combo without a current item reports index -1, which must not reach the map. Otherwise
        // the index picks the stored value: with the map {6, 7, 8}, item 2 reads "8"; with {1, 0},
        // item 0 reads "1". The map needs an entry for each item of the combo.
        const int index = combo->currentIndex();
        return QString::number(index < 0 ? -1 : b.map[size_t(index)]);
    }
    case Widget::kRadio:
        // Walks the ids in order and stops at the first checked button. A missing button is
        // reported at once if no earlier one was checked.
        for (size_t id = 0; id < b.map.size(); ++id) {
            QAbstractButton* button = Button(pane, b.widget, int(id));
            if (!button)
                return QStringLiteral("missing");
            if (button->isChecked())
                return QString::number(b.map[id]);
        }
        return QStringLiteral("-1");
    case Widget::kText: {
        auto* edit = pane->findChild<QLineEdit*>(name);
        return edit ? edit->text() : QStringLiteral("missing");
    }
    }
    // Each of the four kinds returns inside the switch; this line only gives the function a value
    // on every path.
    return QString();
}

// Changes the widget away from the default; returns the value it now stands for.
QString Drive(QWidget* pane, const Bound& b, const QString& shown) {
    // Unlike Shown, the code below uses the widgets without a null check, so the widget named by
    // the row has to exist when this is called.
    const QString name = QString::fromLatin1(b.widget);
    switch (b.kind) {
    case Widget::kCheck: {
        auto* box = pane->findChild<QCheckBox*>(name);
        // setChecked emits toggled but not clicked, so the change is stored only if the pane
        // follows the box's state.
        box->setChecked(!box->isChecked());
        return QString::number(box->isChecked() ? 1 : 0);
    }
    case Widget::kCombo: {
        auto* combo = pane->findChild<QComboBox*>(name);
        // Steps to the next item and wraps at the end. Of two items, item 1 gives (1 + 1) % 2 = 0;
        // a combo without a current item starts at (-1 + 1) = 0. The combo needs at least two
        // items for the value to change.
        const int next = (combo->currentIndex() + 1) % combo->count();
        combo->setCurrentIndex(next);
        return QString::number(b.map[size_t(next)]);
    }
    case Widget::kRadio: {
        // The button is worked out from the value passed in, which the caller has just read with
        // Shown. A group at its first button moves to the second; one at the second, or with none
        // checked, moves to the first.
        const int current = IndexOf(b.map, shown.toInt());
        const int next = current == 0 ? 1 : 0;
        // click() goes through the button as a user's press does, with the clicked signal. It does
        // nothing on a disabled button, so the group has to be enabled at this point.
        Button(pane, b.widget, next)->click();
        return QString::number(b.map[size_t(next)]);
    }
    case Widget::kText:
        // The table's text is decoded as UTF-8, since "Jörg" would turn into other characters if
        // read as Latin-1. setText emits textChanged but neither textEdited nor editingFinished,
        // so the store cannot depend on those two.
        pane->findChild<QLineEdit*>(name)->setText(QString::fromUtf8(b.text));
        return QString::fromUtf8(b.text);
    }
    return QString();
}

// One pane of the big round trip: the id the visitor is created from, the class the factory must
// answer with, and the widgets in the order in which they are changed.
struct PaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
};

// The order is checked, not just the names: the layout test expects entry i in row i / 2 + 1 and
// column i % 2. "Required" is not listed, because the panes show it as a combo and not as a box.
const char* const kFlagKeys[] = {"Invisible",    "Hidden",        "Print",    "NoZoom",
                                 "NoRotate",     "NoView",        "ReadOnly", "Locked",
                                 "ToggleNoView", "LockedContents"};
// The tests look these boxes up by name, so the order here carries no layout. The number of
// entries does matter: the column test expects exactly 26 boxes, one for each key.
const char* const kActionKeys[] = {"ActionType_GoTo",       "ActionType_GoToR",
                                   "ActionType_Launch",     "ActionType_Thread",
                                   "ActionType_URI",        "ActionType_Sound",
                                   "ActionType_Movie",      "ActionType_Hide",
                                   "ActionType_SubmitForm", "ActionType_ResetForm",
                                   "ActionType_ImportData", "ActionType_JavaScript",
                                   "ActionType_Named",      "ActionType_NextPage",
                                   "ActionType_PrevPage",   "ActionType_FirstPage",
                                   "ActionType_LastPage",   "ActionType_SetOCGState",
                                   "ActionType_Rendition",  "ActionType_Trans",
                                   "ActionType_GoTo3DView", "ActionType_SetState",
                                   "ActionType_NOP",        "ActionType_GoToDPart",
                                   "ActionType_GoToE",      "ActionType_RichMediaExecute"};
// Listed in the order of the boxes from top to bottom. The meta-information test pairs entry i
// with text i of its own list, so both have to be changed together.
const char* const kMetaInfoKeys[] = {"Annotations",       "Thumbnails",     "ArticleThreads",
                                     "PageLabels",        "WebCapture",     "Bookmarks",
                                     "StructureInfo",     "PieceInfo",      "JobTicket",
                                     "NamedDestinations", "MetadataStreams"};

// Describes a check box whose object name is the key itself, which holds for the plain boxes of
// these panes. No map and no text are needed, as the box's state is the value.
Bound Check(const char* key) {
    return {key, Widget::kCheck, key, Value::kBool, {}, nullptr};
}

// The array's length is deduced from the argument, so a key added to one of the lists above gets
// its row without a count to keep in step.
template <size_t N>
std::vector<Bound> Checks(const char* const (&keys)[N]) {
    // The rows keep the order of the keys, and so the boxes are driven in that order.
    std::vector<Bound> rows;
    for (const char* key : keys)
        rows.push_back(Check(key));
    return rows;
}

// Shared by the three flag panes, which use the same keys and object names. The combo's row comes
// last, so it is changed after the ten boxes and shows that they keep what they stored.
std::vector<Bound> FlagRows() {
    std::vector<Bound> rows = Checks(kFlagKeys);
    // "On" stores true, "Off" false.
    rows.push_back({"Required", Widget::kCombo, "Required", Value::kBool, {1, 0}, nullptr});
    return rows;
}

// The table of the round trip, built once on first use. It fits panes whose widgets each own a
// key, because the test expects one change to touch one key. The annotation-type and link-target
// panes (2022, 2062, 3182, 2081) are not in it: their boxes share a single bit set and have
// separate tables. A text given here has to differ from the action's default, or the test would
// see no change.
const std::vector<PaneCase>& Cases() {
    static const std::vector<PaneCase> cases = {
        {2064, "GMOvChangeAnnotFlags", FlagRows()},
        {4605, "GMOvCheckAnnotFlags", FlagRows()},
        {4604, "GMOvSelectAnnotFlags", FlagRows()},
        {3181,
         "GMOvChangeAnnotPrintSetting",
         {{"SetPrint", Widget::kCombo, "SetPrint", Value::kBool, {1, 0}, nullptr}}},
        {3180,
         "GMOvCheckAnnotPrintSetting",
         {{"PrintSet", Widget::kCombo, "PrintSet", Value::kBool, {1, 0}, nullptr}}},
        {3179,
         "GMOvSelectAnnotationByPrint",
         {{"PrintSet", Widget::kCombo, "PrintSet", Value::kBool, {1, 0}, nullptr}}},
        {4608,
         "GMOvCheckAppearences",
         {{"Version", Widget::kCombo, "Version", Value::kLong, {6, 7, 8}, nullptr}}},
        {4754,
         "GMOvSelectAnnotAppearanceContentsFromAnnot",
         {{"SelectAction", Widget::kRadio, "SelectAction", Value::kLong, {0, 1}, nullptr}}},
        {3212, "GMOvChangeRemoveActions", Checks(kActionKeys)},
        {3211, "GMOvCheckActions", Checks(kActionKeys)},
        {4388,
         "GMOvCheckAccessControl",
         {{"Allow", Widget::kRadio, "Allow", Value::kBool, {0, 1}, nullptr},
          Check("UR"),
          Check("UR3"),
          Check("DocMDPType"),
          Check("Digest")}},
        {2050, "GMOvChangeRemoveMetaInfo", Checks(kMetaInfoKeys)},
        {4762,
         "GMOvCheckURL",
         {Check("UseProxy"),
          {"ProxyServerAddress",
           Widget::kText,
           "ProxyServerAddress",
           Value::kString,
           {},
           "proxy.example.org"},
          {"ProxyPortNumber", Widget::kText, "ProxyPortNumber", Value::kLong, {}, "8080"},
          {"ProxyUser", Widget::kText, "ProxyUser", Value::kString, {}, "Jörg"},
          {"ProxyPassword", Widget::kText, "ProxyPassword", Value::kString, {}, "s3cr&t pass"}}},
        {4394, "GMOvCheckXFAForm", {Check("LogNeedsRendering")}},
        {4889,
         "GMOvSelectPagesWithPageLabel",
         {{"Mode", Widget::kRadio, "Mode", Value::kMode, {0, 1}, nullptr},
          Check("ListCaseSensitive"),
          Check("NumberStyleActive"),
          {"NumberStyle",
           Widget::kCombo,
           "NumberStyle",
           Value::kNumberStyle,
           {0, 1, 2, 3, 4, 5},
           nullptr},
          Check("PrefixActive"),
          {"Prefix", Widget::kText, "Prefix", Value::kString, {}, "A-"},
          Check("PrefixCaseSensitive"),
          Check("RangeActive"),
          {"Range", Widget::kText, "Range", Value::kRange, {}, "2,4-6"},
          Check("RangeEven"),
          Check("RangeOdd")}},
    };
    return cases;
}

// Every bound widget of every pane once: the default shown, one change stored, the rebuilt pane
// showing it and the written record reading back equal.
TEST_F(GMOvInteractiveContentPanesTest, EachBoundWidgetShowsStoresAndReadsBack) {
    // The defaults are read from the action and not written in the table, so another default does
    // not break the test as long as the change made by Drive leads away from it.
    for (const PaneCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The keys as the action's members hold them, as the pane's build publishes them.
        visitor->PublishValues();
        // Taken before any pane exists. These values serve twice: as what the widgets must show
        // and as proof that building the pane changed no setting.
        std::vector<QString> initial;
        for (const Bound& b : c.bound)
            initial.push_back(TextOf(*visitor, b));
        // Kept outside the block below, because the rebuilt pane and the record are compared with
        // it after the first pane is gone.
        std::vector<QString> stored(c.bound.size());
        {
            // The pane lives only inside this block. The second one therefore cannot take anything
            // from it and has to find the changes in the visitor.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // The class name tells the wanted pane from GMOvUnknown, the pane that is built when
            // an action's options cannot be shown.
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            // All widgets are compared before the first one is driven, so a wrong default is not
            // mistaken for the effect of a change.
            for (size_t i = 0; i < c.bound.size(); ++i) {
                SCOPED_TRACE(c.bound[i].widget);
                EXPECT_EQ(Shown(pane.get(), c.bound[i]), initial[i]) << "the default shown";
                EXPECT_EQ(TextOf(*visitor, c.bound[i]), initial[i]) << "the build wrote nothing";
            }
            // One widget after the other: each change stores its own key and no other.
            for (size_t i = 0; i < c.bound.size(); ++i) {
                SCOPED_TRACE(c.bound[i].widget);
                // A new spy for each widget, so the count belongs to this change alone. The test
                // asks for at least one signal and leaves open whether a change sends more; the
                // tests with a single click below pin the count to one.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                stored[i] = Drive(pane.get(), c.bound[i], Shown(pane.get(), c.bound[i]));
                // Guards the checks that follow: if the widget had not moved, they would compare
                // the default with itself and prove nothing.
                EXPECT_NE(stored[i], initial[i]);
                EXPECT_GE(changed.count(), 1);
                // Looks at every key after every change. In pane 4388, once "UR3" (i = 2) is
                // changed, "Allow", "UR" and "UR3" must hold their new values while "DocMDPType"
                // and "Digest" still hold their defaults. A box that wrote to its neighbour's key
                // would show up here.
                for (size_t k = 0; k < c.bound.size(); ++k)
                    EXPECT_EQ(TextOf(*visitor, c.bound[k]), k <= i ? stored[k] : initial[k])
                        << c.bound[k].key;
            }
        }
        const auto rebuilt = Build(visitor.get());
        // The record is written after the second pane is built, so a value spoiled by that build
        // would be caught here as well.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        // Two separate ways back to the same values: the widgets filled from the visitor, and an
        // action read from what the visitor wrote.
        for (size_t i = 0; i < c.bound.size(); ++i) {
            SCOPED_TRACE(c.bound[i].widget);
            EXPECT_EQ(Shown(rebuilt.get(), c.bound[i]), stored[i]) << "the rebuilt pane";
            EXPECT_EQ(TextOf(*read, c.bound[i]), stored[i]) << "read back from the record";
        }
    }
}

// The flag panes place their ten boxes two per row in bit order, "Print" left in the second
// row, each showing its flag's name; the popups hold "On" and "Off".
TEST_F(GMOvInteractiveContentPanesTest, FlagBoxesFillTwoColumnsInBitOrder) {
    // The three panes share their grid and differ only in the title and in the label that belongs
    // to the "Required" combo.
    const struct {
        int32_t id;
        const char* title;
        const char* state;
    } cases[] = {
        {2064, "Set following flags on annotations:", "Set flags to"},
        {4605, "Check annotations with these flags:", "The flag must be"},
        {4604, "Select annotations with these flags:", "Flag is set to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        auto* grid = qobject_cast<QGridLayout*>(pane->layout());
        // Everything below asks for cells by row and column, which needs a grid layout; any other
        // layout ends the test here.
        ASSERT_NE(grid, nullptr);
        // The title takes row 0, which is why the boxes start at row 1.
        auto* title = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            // Two boxes per row, below the title: i = 2 ("Print") gives row 2, column 0, and i = 9
            // ("LockedContents") gives row 5, column 1.
            QLayoutItem* item = grid->itemAtPosition(i / 2 + 1, i % 2);
            ASSERT_NE(item, nullptr);
            auto* box = qobject_cast<QCheckBox*>(item->widget());
            ASSERT_NE(box, nullptr);
            // The object name carries the key and the text is what the user reads; both are the
            // same word here, but the other tests find the box by the name only.
            EXPECT_EQ(box->objectName(), QString::fromLatin1(kFlagKeys[i]));
            EXPECT_EQ(box->text(), QString::fromLatin1(kFlagKeys[i]));
        }
        // The ten boxes end in row 5, so an item in this cell would mean that the rows have
        // shifted.
        EXPECT_EQ(grid->itemAtPosition(6, 0), nullptr) << "row 6 stays empty";
        // A stretch on the row below the contents takes up spare height, which keeps the rows
        // above it together when the pane grows.
        EXPECT_EQ(grid->rowStretch(8), 1);
        auto* required = pane->findChild<QComboBox*>(QStringLiteral("Required"));
        ASSERT_NE(required, nullptr);
        // The order of the items counts too: FlagRows maps item 0 to true and item 1 to false, and
        // would read the combo the wrong way round if "Off" came first.
        EXPECT_EQ(required->count(), 2);
        EXPECT_EQ(required->itemText(0), QStringLiteral("On"));
        EXPECT_EQ(required->itemText(1), QStringLiteral("Off"));
        EXPECT_TRUE(panetest::FirstLabelText(pane.get()) == QString::fromUtf8(c.title));
        // The label is searched by its text among all labels of the pane, so its place in the grid
        // is left open.
        bool stateLabel = false;
        for (const QLabel* label : pane->findChildren<QLabel*>())
            stateLabel = stateLabel || label->text() == QString::fromUtf8(c.state);
        EXPECT_TRUE(stateLabel);
    }
}

// A stored state shows its item: "Required" false "Off", "PrintSet" false "non-printing" or
// "not set", "SetPrint" false "Non-Printing", "Version" 8 "PDF/X-6" and 5 no item.
TEST_F(GMOvInteractiveContentPanesTest, StoredChoicesShowTheirItems) {
    // The same stored value reads differently from pane to pane: false is "non-printing" in 3180,
    // "not set" in 3179 and "Non-Printing" in 3181. The "Version" items stand for 6, 7 and 8, so a
    // stored 5 leaves the combo without a current item and does not fall back to the first.
    const struct {
        int32_t id;
        const char* key;
        bool isBool;
        int32_t stored;
        const char* shown; // null: no item
    } cases[] = {
        {4605, "Required", true, 0, "Off"},      {4604, "Required", true, 1, "On"},
        {2064, "Required", true, 0, "Off"},      {3180, "PrintSet", true, 0, "non-printing"},
        {3180, "PrintSet", true, 1, "print"},    {3179, "PrintSet", true, 0, "not set"},
        {3179, "PrintSet", true, 1, "set"},      {3181, "SetPrint", true, 0, "Non-Printing"},
        {3181, "SetPrint", true, 1, "Printing"}, {4608, "Version", false, 8, "PDF/X-6"},
        {4608, "Version", false, 6, "PDF/A-1"},  {4608, "Version", false, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key << " " << c.stored);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        // The value has to be set under the key's own type, bool or int32_t, since a pane refuses
        // a key of another type. Loading follows before the build, because building publishes the
        // action's members into the keys and a value not yet taken in would be lost.
        if (c.isBool)
            visitor->SetSetting(GBuffer(c.key),
                                GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.stored)));
        else
            visitor->SetSetting(GBuffer(c.key),
                                GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        // The action takes the values in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* combo = pane->findChild<QComboBox*>(QString::fromLatin1(c.key));
        ASSERT_NE(combo, nullptr);
        // A row without a text expects an empty choice, index -1. That is checked by index,
        // because an empty current text alone would not tell it from an item without a text.
        if (c.shown) {
            EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown));
        } else {
            EXPECT_EQ(combo->currentIndex(), -1);
        }
    }
}

// The annotation-type boxes: what a stored set checks, what the build writes back (only the bits
// that have a box, and nothing for a set without any), and what one more box stores.
TEST_F(GMOvInteractiveContentPanesTest, AnnotationTypeBitsCheckBoxesAndDropTheRest) {
    // The stored values are sums of bits. 1073741825 is 1073741824 + 1 and both have a box, so it
    // stays. 268435457 is 268435456 + 1 and 536870913 is 536870912 + 1; the larger part has no box
    // in either, so the build writes back 1. In the rows with a click the new bit joins the old
    // ones: 1 and 65536 make 65537.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        std::vector<int32_t> checked;
        int32_t afterBuild; // what the key holds once the pane is built
        int32_t click;      // a box to check then (0: none)
        int32_t afterClick;
    } cases[] = {
        {2022, "Type", 3, {1, 2}, 3, 0, 0},
        {2022, "Type", 1073741825, {1, 1073741824}, 1073741825, 0, 0},
        {2022, "Type", 268435457, {1}, 1, 0, 0},
        {2022, "Type", 0, {}, 0, 1073741824, 1073741824},
        {2022, "Type", 1, {1}, 1, 65536, 65537},
        {2062, "AnnotationTypes", 536870913, {1}, 1, 0, 0},
        {2062, "AnnotationTypes", 0, {}, 0, 1073741824, 1073741824},
        {2062, "AnnotationTypes", 1, {1}, 1, 65536, 65537},
        {2062, "AnnotationTypes", 3, {1, 2}, 3, 0, 0},
    };
    // The 29 values that have a box: the powers of two from 1 to 134217728, and then 1073741824.
    // The gap is intended, as the two powers between them are the ones the panes drop.
    const std::vector<int32_t> bits = {1,        2,        4,        8,         16,        32,
                                       64,       128,      256,      512,       1024,      2048,
                                       4096,     8192,     16384,    32768,     65536,     131072,
                                       262144,   524288,   1048576,  2097152,   4194304,   8388608,
                                       16777216, 33554432, 67108864, 134217728, 1073741824};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        // The panes are built straight on the test visitor and not through the factory. This
        // visitor counts its writes and loads, which the checks below read. It is declared before
        // the pane and so outlives it.
        PaneTestVisitor visitor(c.id);
        visitor.Declare(c.key, c.stored);
        // The count is taken after the key is declared, so the later comparison covers the writes
        // of the pane's build alone.
        const int32_t writesBefore = visitor.mWriteCount;
        std::unique_ptr<GMOvVisitorPane> pane;
        if (c.id == 2022)
            pane = std::make_unique<GMOvCheckAnnotationType>(&visitor, nullptr);
        else
            pane = std::make_unique<GMOvSelectAnnotation>(&visitor, nullptr);
        for (int32_t bit : bits) {
            // The part after '#' is the bit's value and not its position: the box for 65536 in
            // pane 2022 is named "Type#65536".
            auto* box = pane->findChild<QCheckBox*>(QString::fromLatin1(c.key) + QLatin1Char('#') +
                                                    QString::number(bit));
            ASSERT_NE(box, nullptr) << bit;
            // Every box is compared, not only those expected to be checked, so a bit that checks a
            // second box is noticed as well.
            const bool expected =
                std::find(c.checked.begin(), c.checked.end(), bit) != c.checked.end();
            EXPECT_EQ(box->isChecked(), expected) << bit;
        }
        EXPECT_EQ(visitor.Get<int32_t>(c.key), c.afterBuild);
        // Applies to the rows that store 0. The key alone could not show this, because writing 0
        // over 0 leaves it unchanged; the write count does.
        if (c.checked.empty()) {
            EXPECT_EQ(visitor.mWriteCount, writesBefore) << "nothing written at build";
        }
        // The box to click is unchecked in each row that names one, so the click adds its bit. One
        // click must send exactly one signal, although the whole set is stored anew.
        if (c.click) {
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            pane->findChild<QCheckBox*>(QString::fromLatin1(c.key) + QLatin1Char('#') +
                                        QString::number(c.click))
                ->click();
            EXPECT_EQ(visitor.Get<int32_t>(c.key), c.afterClick);
            EXPECT_EQ(changed.count(), 1);
            EXPECT_GT(visitor.mLoadCount, 0) << "the visitor reloads";
        }
    }
}

// The annotation types stand in two columns: "Text" to "Pop-up" left, "Trapping" to "Custom"
// right.
TEST_F(GMOvInteractiveContentPanesTest, AnnotationTypesStandInTwoColumns) {
    for (int32_t id : {2022, 2062}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        const char* key = id == 2022 ? "Type" : "AnnotationTypes";
        // The four corners of the two columns: the first and last box on the left, then the first
        // and last on the right. Their bits are 1 and 16384, 32768 and 1073741824.
        auto* text = pane->findChild<QCheckBox*>(QString::fromLatin1(key) + "#1");
        auto* popup = pane->findChild<QCheckBox*>(QString::fromLatin1(key) + "#16384");
        auto* trapping = pane->findChild<QCheckBox*>(QString::fromLatin1(key) + "#32768");
        auto* custom = pane->findChild<QCheckBox*>(QString::fromLatin1(key) + "#1073741824");
        ASSERT_TRUE(text && popup && trapping && custom);
        EXPECT_EQ(text->text(), QStringLiteral("Text"));
        EXPECT_EQ(popup->text(), QStringLiteral("Pop-up"));
        EXPECT_EQ(trapping->text(), QStringLiteral("Trapping"));
        EXPECT_EQ(custom->text(), QStringLiteral("Custom"));
        // The pane is never shown, so its layout has not placed the widgets yet. Giving it a size
        // and activating the layout does so; without these two steps the positions compared below
        // would mean nothing.
        pane->resize(pane->sizeHint());
        pane->layout()->activate();
        // Equal x means the same column and equal y the same row, so the test needs no fixed pixel
        // values.
        EXPECT_EQ(text->x(), popup->x());
        EXPECT_EQ(trapping->x(), custom->x());
        EXPECT_LT(popup->x(), trapping->x());
        EXPECT_EQ(text->y(), trapping->y());
        // The number of boxes is the number of bits in the list of the test before, so an extra
        // box without a tested bit cannot go unseen.
        EXPECT_EQ(pane->findChildren<QCheckBox*>().size(), 29);
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  id == 2022 ? QStringLiteral("Check these annotations")
                             : QStringLiteral("Select these annotations"));
    }
}

// The link targets: a stored set checks the boxes of its bits, any value outside 0 to 7 none;
// checking a box stores the set of the checked boxes.
TEST_F(GMOvInteractiveContentPanesTest, LinkTargetsAreTheBitsOfTheSet) {
    // 5 is 1 + 4 and checks files and web pages. Values out of range check nothing even where
    // single bits would match: 9 contains 1, and -1 has every bit set, yet all three boxes stay
    // empty.
    const struct {
        int32_t id;
        const char* key;
        int32_t stored;
        bool files, applications, webPages;
    } cases[] = {
        {3182, "Types", 5, true, false, true},
        {3182, "Types", 8, false, false, false},
        {3182, "Types", 2, false, true, false},
        {3182, "Types", -1, false, false, false},
        {3182, "Types", 7, true, true, true},
        {2081, "LinkAnnotationTypes", 5, true, false, true},
        {2081, "LinkAnnotationTypes", 9, false, false, false},
        {2081, "LinkAnnotationTypes", 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(GBuffer(c.key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        // The action takes the values in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        const QString key = QString::fromLatin1(c.key);
        // As with the annotation types, the name ends in the bit's value: 1 for files, 2 for
        // applications, 4 for web pages.
        auto* files = pane->findChild<QCheckBox*>(key + "#1");
        auto* applications = pane->findChild<QCheckBox*>(key + "#2");
        auto* webPages = pane->findChild<QCheckBox*>(key + "#4");
        ASSERT_TRUE(files && applications && webPages);
        EXPECT_EQ(files->text(), QStringLiteral("Files"));
        EXPECT_EQ(applications->text(), QStringLiteral("Applications"));
        EXPECT_EQ(webPages->text(), QStringLiteral("Web pages"));
        EXPECT_EQ(files->isChecked(), c.files);
        EXPECT_EQ(applications->isChecked(), c.applications);
        EXPECT_EQ(webPages->isChecked(), c.webPages);
        // Differs from the annotation-type panes, whose build rewrites the set. Here a value such
        // as 8 or -1 stays in the key until a box is clicked.
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), c.stored) << "the build wrote nothing";
        // The click flips one box, and the set is then made up from all three. A stored 5 becomes
        // 7, 2 becomes 0 and 7 becomes 5; 8, 9 and -1 each become 2, because nothing was checked
        // and the old value plays no part.
        applications->click();
        const int32_t expected =
            (c.files ? 1 : 0) | (applications->isChecked() ? 2 : 0) | (c.webPages ? 4 : 0);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, c.key), expected);
        // The new set also has to survive being written and read, so the action itself must have
        // taken it in and not just the key.
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, c.key), expected);
    }
}

// Access control: "Allow" false checks the first button and disables the four boxes and the
// note; the second button stores true and enables them with their values kept.
TEST_F(GMOvInteractiveContentPanesTest, AccessControlListCountsOnlyWithTheSecondButton) {
    const auto visitor = Create<GOVisitorBase>(4388);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSetting(GBuffer("Allow"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // One of the boxes gets true and another false, so that "values kept" can be seen: if the
    // switch reset the list in either direction, one of the two would come out wrong.
    visitor->SetSetting(GBuffer("UR3"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->SetSetting(GBuffer("UR"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // The action takes the values in, as reading a stored list makes it.
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    // The button ids follow the bool: 0 stands for false and 1 for true.
    QAbstractButton* none = Button(pane.get(), "Allow", 0);
    QAbstractButton* some = Button(pane.get(), "Allow", 1);
    ASSERT_TRUE(none && some);
    EXPECT_EQ(none->text(), QStringLiteral("No permission dictionary allowed"));
    EXPECT_EQ(some->text(), QStringLiteral("Permission types that are not allowed:"));
    EXPECT_TRUE(none->isChecked());
    // "Note" is a label and the others are check boxes, so they are all looked up as plain
    // QWidget, which is enough to ask whether they are enabled.
    const char* const listed[] = {"UR", "UR3", "DocMDPType", "Digest", "Note"};
    for (const char* name : listed)
        EXPECT_FALSE(pane->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("Note"))->text(),
              QStringLiteral("Other types are never allowed"));
    // Only the switch is clicked. The checks after it show that "Allow" is stored, the list
    // becomes usable and the boxes keep the values they were given while it was off.
    some->click();
    EXPECT_TRUE(SettingOf<bool>(*visitor, "Allow"));
    for (const char* name : listed)
        EXPECT_TRUE(pane->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(pane->findChild<QCheckBox*>(QStringLiteral("UR3"))->isChecked());
    EXPECT_FALSE(pane->findChild<QCheckBox*>(QStringLiteral("UR"))->isChecked());
    EXPECT_TRUE(SettingOf<bool>(*visitor, "UR3"));
    // Going back must disable the list again, so the rule holds for both directions and not just
    // at the build.
    none->click();
    EXPECT_FALSE(SettingOf<bool>(*visitor, "Allow"));
    EXPECT_FALSE(pane->findChild<QWidget*>(QStringLiteral("Digest"))->isEnabled());
}

// The action-type boxes: one per type in two columns, "GoTo" to "Named" left and "NextPage" to
// "RichMediaExecute" right, none for "Unknown"; only "Launch" checked when only its key is true.
TEST_F(GMOvInteractiveContentPanesTest, ActionTypesInTwoColumnsWithoutUnknown) {
    for (int32_t id : {3212, 3211}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        // Every key is set, so the action's defaults have no say in which boxes are checked. The
        // key is wrapped in a std::string to compare the characters; two bare pointers would be
        // compared by address.
        for (const char* key : kActionKeys)
            visitor->SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(
                                                  std::string(key) == "ActionType_Launch")));
        // The action takes the values in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        const QList<QCheckBox*> boxes = pane->findChildren<QCheckBox*>();
        // One box for each entry of kActionKeys. Together with the check that follows, this shows
        // that no box exists beyond those keys.
        ASSERT_EQ(boxes.size(), 26);
        EXPECT_EQ(pane->findChild<QCheckBox*>(QStringLiteral("ActionType_Unknown")), nullptr);
        // The positions are read from a pane that is not on screen, so the layout has to be run
        // first.
        pane->resize(pane->sizeHint());
        pane->layout()->activate();
        auto* goTo = pane->findChild<QCheckBox*>(QStringLiteral("ActionType_GoTo"));
        auto* named = pane->findChild<QCheckBox*>(QStringLiteral("ActionType_Named"));
        auto* nextPage = pane->findChild<QCheckBox*>(QStringLiteral("ActionType_NextPage"));
        auto* last = pane->findChild<QCheckBox*>(QStringLiteral("ActionType_RichMediaExecute"));
        auto* launch = pane->findChild<QCheckBox*>(QStringLiteral("ActionType_Launch"));
        ASSERT_TRUE(goTo && named && nextPage && last && launch);
        EXPECT_EQ(last->text(), QStringLiteral("RichMediaExecute"));
        EXPECT_EQ(goTo->x(), named->x());
        EXPECT_EQ(launch->x(), goTo->x()) << "Launch stands in the left column";
        EXPECT_EQ(nextPage->x(), last->x());
        EXPECT_LT(goTo->x(), nextPage->x());
        EXPECT_EQ(goTo->y(), nextPage->y());
        // Counts the boxes in the right column that stand lower than "RichMediaExecute". Zero
        // proves that it is the last one there without naming its row.
        int rightBelow = 0;
        for (QCheckBox* box : boxes) {
            // Compares each box with the one expected to be checked: true for "Launch" and false
            // for the other 25.
            EXPECT_EQ(box->isChecked(), box == launch) << box->text().toStdString();
            if (box->x() == last->x() && box->y() > last->y())
                ++rightBelow;
        }
        EXPECT_EQ(rightBelow, 0) << "RichMediaExecute stands last";
        EXPECT_EQ(panetest::FirstLabelText(pane.get()),
                  id == 3212 ? QStringLiteral("Remove these action types")
                             : QStringLiteral("Only allow these action types:"));
    }
}

// The meta-information boxes in their order with their texts; the handlers add PieceInfo last.
TEST_F(GMOvInteractiveContentPanesTest, MetaInformationBoxesInTheirOrder) {
    const auto visitor = Create<GOVisitorBase>(2050);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    // The boxes are found by their place in the layout, so the order is part of what is tested and
    // a vertical box layout is required.
    auto* column = qobject_cast<QVBoxLayout*>(pane->layout());
    ASSERT_NE(column, nullptr);
    // Text i belongs to key i of kMetaInfoKeys, and the two can differ in wording: the box of
    // "WebCapture" reads "Acrobat capture info" and that of "StructureInfo" reads "Structural
    // information".
    const char* const texts[] = {"Annotations",
                                 "Thumbnails",
                                 "Article threads",
                                 "Page labels",
                                 "Acrobat capture info",
                                 "Bookmarks",
                                 "Structural information",
                                 "PieceInfo",
                                 "Job ticket",
                                 "Named destinations (includes annotations and bookmarks)",
                                 "Metadata streams"};
    // Eleven boxes and one more item after them, which the loop below leaves out.
    ASSERT_EQ(column->count(), 12);
    for (int i = 0; i < 11; ++i) {
        auto* box = qobject_cast<QCheckBox*>(column->itemAt(i)->widget());
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->text(), QString::fromUtf8(texts[i]));
        EXPECT_EQ(box->objectName(), QString::fromLatin1(kMetaInfoKeys[i]));
    }
    auto* visitorPane = pane->GetVisitorPane();
    // One handler for each box. The number does not depend on the order in which they were added,
    // so the box of "PieceInfo" can stand eighth although its handler comes last.
    EXPECT_EQ(visitorPane->HandlerCount(), 11);
}

// The proxy fields follow "Use proxy:": disabled with their values kept while it is off; the port
// takes whole numbers from 0 to 65535 only.
TEST_F(GMOvInteractiveContentPanesTest, ProxyFieldsFollowTheirSwitch) {
    const auto visitor = Create<GOVisitorBase>(4762);
    ASSERT_NE(visitor, nullptr);
    // Wraps a text in the value type that string settings need, as SetSetting takes a shared value
    // object and not a plain string.
    auto text = [](const char* value) {
        return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(value)));
    };
    visitor->SetSetting(GBuffer("UseProxy"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    visitor->SetSetting(GBuffer("ProxyServerAddress"), text("10.1.2.3"));
    visitor->SetSetting(GBuffer("ProxyPortNumber"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3128)));
    visitor->SetSetting(GBuffer("ProxyUser"), text("ops"));
    visitor->SetSetting(GBuffer("ProxyPassword"), text("hunter2"));
    // The action takes the values in, as reading a stored list makes it.
    visitor->LoadSettings();
    const auto pane = Build(visitor.get());
    auto* useProxy = pane->findChild<QCheckBox*>(QStringLiteral("UseProxy"));
    ASSERT_NE(useProxy, nullptr);
    EXPECT_EQ(useProxy->text(), QStringLiteral("Use proxy:"));
    // Three lists run in step by index: the field's key, the text it must show and, in labels, the
    // caption beside it. The port is stored as a number, 3128, and shown as its decimal text.
    const char* const fields[] = {"ProxyServerAddress", "ProxyPortNumber", "ProxyUser",
                                  "ProxyPassword"};
    const char* const values[] = {"10.1.2.3", "3128", "ops", "hunter2"};
    const QStringList labels = {"Proxy server address", "Proxy server port", "User name",
                                "Password"};
    for (int i = 0; i < 4; ++i) {
        auto* field = pane->findChild<QLineEdit*>(QString::fromLatin1(fields[i]));
        ASSERT_NE(field, nullptr);
        // The stored values have to be visible in the fields even though the switch is off and
        // they cannot be edited.
        EXPECT_FALSE(field->isEnabled()) << fields[i];
        EXPECT_EQ(field->text(), QString::fromLatin1(values[i]));
    }
    // This goes over every label of the pane, so no label may stay enabled while the switch is
    // off. A heading added to the pane would also have to follow the switch to pass.
    for (const QLabel* label : pane->findChildren<QLabel*>())
        EXPECT_EQ(label->isEnabled(), false) << label->text().toStdString();
    // findChildren gives direct children in the order they were added to their parent, so
    // comparing the whole list checks the order of the captions and that there are no others.
    QStringList shownLabels;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        shownLabels << label->text();
    EXPECT_EQ(shownLabels, labels);
    EXPECT_EQ(pane->findChild<QLineEdit*>(QStringLiteral("ProxyPassword"))->echoMode(),
              QLineEdit::Password);

    // Turning the switch on must enable the fields and labels and leave the stored password as it
    // was.
    useProxy->click();
    EXPECT_TRUE(SettingOf<bool>(*visitor, "UseProxy"));
    for (const char* field : fields)
        EXPECT_TRUE(pane->findChild<QLineEdit*>(QString::fromLatin1(field))->isEnabled());
    for (const QLabel* label : pane->findChildren<QLabel*>())
        EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "ProxyPassword")),
              QStringLiteral("hunter2"));

    // The test asks only whether an entry is acceptable. QValidator::Invalid in this table stands
    // for any other answer, since a validator may also call a number such as 65536 intermediate.
    const struct {
        const char* typed;
        QValidator::State state;
    } ports[] = {{"0", QValidator::Acceptable},  {"65535", QValidator::Acceptable},
                 {"65536", QValidator::Invalid}, {"-1", QValidator::Invalid},
                 {"80.5", QValidator::Invalid},  {"http", QValidator::Invalid}};
    // The validator is asked directly, because QLineEdit does not apply it to text given through
    // setText.
    auto* port = pane->findChild<QLineEdit*>(QStringLiteral("ProxyPortNumber"));
    ASSERT_NE(port->validator(), nullptr);
    for (const auto& p : ports) {
        // validate takes the text and the cursor position by reference and may change both, so
        // each turn works on its own copies.
        QString typed = QString::fromLatin1(p.typed);
        int at = typed.size();
        EXPECT_EQ(port->validator()->validate(typed, at) == QValidator::Acceptable,
                  p.state == QValidator::Acceptable)
            << p.typed;
    }
}

// The stored password is never shown in plain text: no widget of the pane carries it in its
// text, tool tip, status tip, what's-this or accessible name and description.
TEST_F(GMOvInteractiveContentPanesTest, PasswordAppearsNowhereInTheWidgetTree) {
    // A text unlike any caption or tool tip, so that finding it in a widget can only mean that the
    // stored value was put there.
    const QString secret = QStringLiteral("Zq9!secret-Value");
    const auto visitor = Create<GOVisitorBase>(4762);
    ASSERT_NE(visitor, nullptr);
    // Both states of the switch are tried, each with a newly built pane, because a disabled field
    // has to be masked just as an enabled one.
    for (bool useProxy : {false, true}) {
        SCOPED_TRACE(useProxy);
        visitor->SetSetting(GBuffer("UseProxy"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(useProxy)));
        visitor->SetSetting(GBuffer("ProxyPassword"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GString>(GStringFromQString(secret, false))));
        // The action takes the values in, as reading a stored list makes it.
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        auto* password = pane->findChild<QLineEdit*>(QStringLiteral("ProxyPassword"));
        ASSERT_NE(password, nullptr);
        // The field does hold the password, as it must be editable; displayText is what is drawn
        // on screen, and there the echo mode replaces the characters.
        EXPECT_EQ(password->text(), secret) << "the field holds it";
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(password->displayText().contains(secret));
        // findChildren goes down through all levels but leaves out the pane itself, so the pane is
        // added by hand to have its own tool tip and title checked.
        QList<QWidget*> widgets = pane->findChildren<QWidget*>();
        widgets << pane.get();
        for (QWidget* widget : widgets) {
            SCOPED_TRACE(widget->objectName().toStdString());
            EXPECT_FALSE(widget->toolTip().contains(secret));
            EXPECT_FALSE(widget->statusTip().contains(secret));
            EXPECT_FALSE(widget->whatsThis().contains(secret));
            EXPECT_FALSE(widget->accessibleName().contains(secret));
            EXPECT_FALSE(widget->accessibleDescription().contains(secret));
            EXPECT_FALSE(widget->windowTitle().contains(secret));
            // The properties checked above belong to every QWidget. What labels, buttons and line
            // edits draw is kept in their own text property, so each kind is cast and asked
            // separately.
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_FALSE(label->text().contains(secret));
            }
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                EXPECT_FALSE(button->text().contains(secret));
            }
            // The password field is left out because holding the text is its purpose; any other
            // line edit with it would show it unmasked or keep a second copy.
            if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit != password) {
                EXPECT_FALSE(edit->text().contains(secret));
            }
        }
    }
}

// The appearance-contents radios: a non-zero "SelectAction" checks the second; clicking stores 1
// for it and 0 for the first.
TEST_F(GMOvInteractiveContentPanesTest, AppearanceContentsRadios) {
    // Any value but 0 checks the second button, so 5 and -3 do as well. The first row clicks the
    // button that is already checked: the key must still go from 5 to 1.
    const struct {
        int32_t stored;
        int checkedId;
        int click;
        int32_t afterClick;
    } cases[] = {{5, 1, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {-3, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PaneTestVisitor visitor(4754);
        visitor.Declare("SelectAction", c.stored);
        GMOvSelectAnnotAppearanceContentsFromAnnot pane(&visitor, nullptr);
        // A stored 5 is shown as the second button but not tidied to 1 at the build; that happens
        // only when a button is clicked.
        EXPECT_EQ(visitor.mWriteCount, 0) << "the build writes nothing";
        QAbstractButton* button = Button(&pane, "SelectAction", c.checkedId);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isChecked());
        // In the row for 5 the clicked button was checked before, so its state does not change and
        // toggled is not sent. The store and this one signal therefore have to come from the click
        // itself.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        Button(&pane, "SelectAction", c.click)->click();
        EXPECT_EQ(visitor.Get<int32_t>("SelectAction"), c.afterClick);
        EXPECT_EQ(changed.count(), 1);
    }
}

// A key of another type than its widget needs stops the build with the general exception; the
// factory shows the action without its options instead.
TEST_F(GMOvInteractiveContentPanesTest, KeysOfAnotherTypeStopTheBuild) {
    using Make = std::function<GMOvVisitorPane*(GOVisitorBase*)>;
    // Each row declares just enough keys to bring the build to the one of wrong type, and names
    // the pane to construct. The wrong types vary: a number for a bool, a bool, a double or a text
    // for a number, a text for a bool, and a number for an enum.
    const struct {
        int32_t id;
        std::function<void(PaneTestVisitor&)> declare;
        Make make;
    } cases[] = {
        {2064, [](PaneTestVisitor& v) { v.Declare("Invisible", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvChangeAnnotFlags(v, nullptr); }},
        {4605, [](PaneTestVisitor& v) { v.Declare("Invisible", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckAnnotFlags(v, nullptr); }},
        {4604,
         [](PaneTestVisitor& v) {
             // The ten boxes get keys of the right type here, so the build passes them and stops
             // at the combo. This shows that "Required" is checked too, not only the first key.
             for (const char* key : kFlagKeys)
                 v.Declare(key, true);
             v.Declare("Required", int32_t(0));
         },
         [](GOVisitorBase* v) { return new GMOvSelectAnnotFlags(v, nullptr); }},
        {3181, [](PaneTestVisitor& v) { v.Declare("SetPrint", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvChangeAnnotPrintSetting(v, nullptr); }},
        {3180, [](PaneTestVisitor& v) { v.Declare("PrintSet", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckAnnotPrintSetting(v, nullptr); }},
        {3179, [](PaneTestVisitor& v) { v.Declare("PrintSet", GString("set")); },
         [](GOVisitorBase* v) { return new GMOvSelectAnnotationByPrint(v, nullptr); }},
        {2022, [](PaneTestVisitor& v) { v.Declare("Type", true); },
         [](GOVisitorBase* v) { return new GMOvCheckAnnotationType(v, nullptr); }},
        {2062, [](PaneTestVisitor& v) { v.Declare("AnnotationTypes", 1.5); },
         [](GOVisitorBase* v) { return new GMOvSelectAnnotation(v, nullptr); }},
        {4608, [](PaneTestVisitor& v) { v.Declare("Version", true); },
         [](GOVisitorBase* v) { return new GMOvCheckAppearences(v, nullptr); }},
        {4754, [](PaneTestVisitor& v) { v.Declare("SelectAction", true); },
         [](GOVisitorBase* v) {
             return new GMOvSelectAnnotAppearanceContentsFromAnnot(v, nullptr);
         }},
        {3212, [](PaneTestVisitor& v) { v.Declare("ActionType_GoTo", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvChangeRemoveActions(v, nullptr); }},
        {3211, [](PaneTestVisitor& v) { v.Declare("ActionType_GoTo", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckActions(v, nullptr); }},
        {4388, [](PaneTestVisitor& v) { v.Declare("Allow", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckAccessControl(v, nullptr); }},
        {2050, [](PaneTestVisitor& v) { v.Declare("Annotations", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvChangeRemoveMetaInfo(v, nullptr); }},
        {3182, [](PaneTestVisitor& v) { v.Declare("Types", true); },
         [](GOVisitorBase* v) { return new GMOvCheckExternalLink(v, nullptr); }},
        {2081, [](PaneTestVisitor& v) { v.Declare("LinkAnnotationTypes", GString("5")); },
         [](GOVisitorBase* v) { return new GMOvSelectExtLinkAnnot(v, nullptr); }},
        {4762, [](PaneTestVisitor& v) { v.Declare("UseProxy", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckURL(v, nullptr); }},
        {4394, [](PaneTestVisitor& v) { v.Declare("LogNeedsRendering", int32_t(1)); },
         [](GOVisitorBase* v) { return new GMOvCheckXFAForm(v, nullptr); }},
        {4889, [](PaneTestVisitor& v) { v.Declare("Mode", int32_t(0)); },
         [](GOVisitorBase* v) { return new GMOvSelectPagesWithPageLabel(v, nullptr); }},
        {4889,
         [](PaneTestVisitor& v) {
             // The second row for this pane. The mode and the two switches are right, so the build
             // reaches "NumberStyle", where a plain number stands in place of the enum.
             v.Declare("Mode", GOVSelectPagesWithPageLabel::kComponentMode);
             v.Declare("ListCaseSensitive", true);
             v.Declare("NumberStyleActive", true);
             v.Declare("NumberStyle", int32_t(1));
         },
         [](GOVisitorBase* v) { return new GMOvSelectPagesWithPageLabel(v, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        c.declare(visitor);
        // Stays 0 if the constructor returns without an exception, so a pane that accepts the
        // wrong type fails the comparison below.
        int32_t errorId = 0;
        try {
            // Should the pane be built after all, the smart pointer deletes it at the end of the
            // block, while the visitor still exists.
            std::unique_ptr<GMOvVisitorPane> pane(c.make(&visitor));
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        // The same id is expected for every row, whichever key or type caused it.
        EXPECT_EQ(errorId, 2450);
        // The same visitor goes through the factory this time. No exception may get out; the
        // result is the substitute pane, recognised by its class and its single message.
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovinteractivecontentpanestest
