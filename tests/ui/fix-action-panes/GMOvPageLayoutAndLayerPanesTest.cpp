// The panes of the page-box layout fix and check and of adding objects to layers over their real
// actions. Each pane shows its action's defaults; each bound widget, driven once, stores the
// value it stands for, the rebuilt pane shows it and the written record reads back with it; the
// two box-order lists keep one order; the purpose shows its page and the rules of the chosen
// PDF/X version; settings of the wrong type refuse the panes.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckPageLayout.h"
#include "ui/fix-action-panes/GMOvChangeOCAdd.h"
#include "ui/fix-action-panes/GMOvChangePageLayout.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/structure/GOVStructureVisitors.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovpagelayoutandlayerpanestest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using panetest::SettingOf;
using BoxOrder = GTable<GOPage::PageBoxType>;

// The structure family is installed before the others, so that the pane module's start finds
// its layer actions registered.
class GMOvPageLayoutAndLayerPanesTest : public panetest::LandedPaneTest {
protected:
    static void SetUpTestSuite() {
        GOVInstallStructureVisitors();
        LandedPaneTest::SetUpTestSuite();
    }
    // Undoes the setup in reverse order: the base class shuts down first, while the structure
    // family is still installed, and only then is the family removed.
    static void TearDownTestSuite() {
        LandedPaneTest::TearDownTestSuite();
        GOVRemoveStructureVisitors();
    }
};

// The tests compare these texts with whole label texts, character for character, so a change of
// wording in a pane has to be made here as well.
const QString kRule = QStringLiteral(
    "A page may only contain a trim box or an art box, not both. The art box or trim box shall "
    "not extend beyond the boundaries of the bleed box and the crop box.");
const QString kTrimRule =
    QStringLiteral("A page shall contain a trim box. The art box or trim box shall not extend "
                   "beyond the boundaries of the bleed box and the crop box.");
// Follows kRule or kTrimRule in the expected texts. It carries no leading space, because the fix
// puts a space between the two sentences and the check does not.
const QString kMediaRule =
    QStringLiteral("The art box, trim box, crop box, bleed box shall not extend beyond the "
                   "boundaries if the media box.");
const QString kScreenRule =
    QStringLiteral("The page is defined solely by the crop box, which should have the same size "
                   "as the media box. No other page boxes are allowed.");
const QString kPressExplanation =
    QStringLiteral("The correct media size is derived from the first page box that is present in "
                   "the document. The box search order is: art, trim, crop, bleed, media.");
// The line break after the first sentence is part of the label's text and is compared too.
const QString kTwoSelects = QStringLiteral(
    "This action needs to be preceded by 2 Selects.\nThe first selection needs to define the "
    "layer(s) to which the objects will be added. The second selection needs to define the "
    "objects that will be added to the defined layer(s).");

// The order matters as well as the values: it is the order of the combo box items, so 778 is index
// 0, 777 is index 1 and 779 is index 2. They are strings because the bound-widget helpers compare
// settings as text.
const std::vector<std::string> kPurposes = {"778", "777", "779"};
// Item order again, with no entry for 6 or 7. From 8 on, the index therefore no longer equals the
// version: 8 is item 6 and 9 is item 7.
const std::vector<std::string> kVersions = {"0", "1", "2", "3", "4", "5", "8", "9"};
// The position is the number in the radio button's object name: 7777 belongs to
// "WhatWithCropBox#0" and 7778 to "WhatWithCropBox#1".
const std::vector<std::string> kCropRules = {"7777", "7778"};

// One action and what its pane must contain. Each entry in lengths serves both as the spin box's
// object name and as the key of the setting it edits, so the two must stay equal.
struct LayoutPaneCase {
    int32_t id;
    const char* paneClass;
    std::vector<Bound> bound;
    std::vector<const char*> lengths;
    // Texts the pane's labels show, among others.
    QStringList labels;
};

// The table is built on the first call, when a test is already running, so the text and value
// constants it copies are initialised by then. Actions 4361 and 4828 share a pane class and differ
// in the label expected of them.
const std::vector<LayoutPaneCase>& LayoutPaneCases() {
    static const std::vector<LayoutPaneCase> cases = {
        {3178,
         "GMOvChangePageLayout",
         {{"Purpose", Kind::kCombo, "Purpose", kPurposes},
          {"PDFXVersion", Kind::kCombo, "PDFXVersion", kVersions},
          {"SetMissingTrimBox", Kind::kBox, "SetMissingTrimBox", {}},
          {"WhatWithCropBox", Kind::kRadio, "WhatWithCropBox", kCropRules}},
         {"MinMediaOffset", "MinBleedOffset", "TrimBoxOffsetLeft", "TrimBoxOffsetRight",
          "TrimBoxOffsetTop", "TrimBoxOffsetBottom"},
         {"Page box layout must conform with",
          "The trim box is derived from the first page box (out of the list below) that is "
          "present on the page.",
          "Minimum distance between", "Media box and bleed box must be",
          "Bleed box and trim box must be", "Options", kScreenRule,
          "The crop box/media box is derived from the first page box (out of the list below) "
          "that is present on the page.",
          "Make layout compliant to"}},
        {3172,
         "GMOvCheckPageLayout",
         {{"Purpose", Kind::kCombo, "Purpose", kPurposes},
          {"PDFXVersion", Kind::kCombo, "PDFXVersion", kVersions},
          {"WhatWithCropBox", Kind::kRadio, "WhatWithCropBox", kCropRules}},
         {"MinMediaOffset", "MinBleedOffset"},
         {"Page box layout must conform with", kScreenRule, "Minimum distance between",
          "Media box and bleed box must be", "Bleed box and trim box must be",
          "Make layout compliant to"}},
        {4361,
         "GMOvChangeOCAdd",
         {{"RemoveFromOtherLayers", Kind::kBox, "RemoveFromOtherLayers", {}}},
         {},
         {"Layer name:"}},
        {4828,
         "GMOvChangeOCAdd",
         {{"RemoveFromOtherLayers", Kind::kBox, "RemoveFromOtherLayers", {}}},
         {},
         {kTwoSelects}},
    };
    return cases;
}

// The search goes through all levels of children, so labels on stacked pages that are not showing
// are included. The pane must not be null.
QStringList LabelsOf(const QWidget* pane) {
    QStringList texts;
    for (const QLabel* label : pane->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Goes through three stages for each action: a fresh pane shows the defaults, each bound widget is
// driven in a pane of its own, and then all lengths are typed into one pane. The action lives
// through all stages, so later ones start from the values the earlier ones stored.
TEST_F(GMOvPageLayoutAndLayerPanesTest, EachBoundWidgetStoresItsValueAndReadsBack) {
    for (const LayoutPaneCase& c : LayoutPaneCases()) {
        SCOPED_TRACE(c.id);
        const auto visitor = Create<GOVisitorBase>(c.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The inner block destroys this pane before anything is edited, so it only ever shows
            // the defaults.
            const auto pane = Build(visitor.get());
            ASSERT_NE(pane, nullptr);
            // Build can return a GMOvUnknown pane when the real pane refuses its action, so a
            // non-null result alone does not prove that the right pane came up.
            ASSERT_STREQ(pane->metaObject()->className(), c.paneClass);
            const QStringList labels = LabelsOf(pane.get());
            for (const QString& text : c.labels)
                EXPECT_TRUE(labels.contains(text)) << text.toStdString();
            for (const Bound& b : c.bound) {
                SCOPED_TRACE(b.widget);
                const std::string stored = ValueText(*visitor, b.key);
                // Without this check, a "?" both stored and shown would compare equal below and
                // pass.
                ASSERT_NE(stored, "?");
                EXPECT_EQ(Shown(pane.get(), b), stored);
            }
            for (const char* key : c.lengths) {
                SCOPED_TRACE(key);
                auto* field =
                    Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(key));
                ASSERT_NE(field, nullptr);
                EXPECT_DOUBLE_EQ(field->value(), SettingOf<double>(*visitor, key));
            }
        }
        // Changes add up across this loop. For 3178 the crop rule is driven while the action
        // already holds the changed purpose, version and check box, so a widget must work from
        // whatever the others left behind.
        for (const Bound& b : c.bound) {
            SCOPED_TRACE(b.widget);
            std::string expected;
            {
                const auto pane = Build(visitor.get());
                // The signal is looked up by name at run time, so the pane's static type need not
                // declare it. If the pane had no such signal the count would stay 0 and the check
                // below would fail.
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                // Drive is given the current value and returns the text of the value it chose,
                // which the checks of this round are measured against.
                expected = Drive(pane.get(), b, ValueText(*visitor, b.key));
                EXPECT_GE(changed.count(), 1);
                // Read while the pane is still alive: the value has to reach the action at the
                // change itself, not when the pane is closed.
                EXPECT_EQ(ValueText(*visitor, b.key), expected);
            }
            // The driven pane is gone by now, so what the new one shows can only come from the
            // action.
            const auto rebuilt = Build(visitor.get());
            EXPECT_EQ(Shown(rebuilt.get(), b), expected);
            const auto read = ReadBackStored(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, b.key), expected);
        }
        // Each length its own value, in points.
        std::vector<double> typed;
        {
            const auto pane = Build(visitor.get());
            // Rising by 4.5 gives every field a different number: for 3178 they are 3.25, 7.75,
            // 12.25, 16.75, 21.25 and 25.75. Two fields bound to each other's setting would be
            // noticed. The numbers are exact in binary, so no rounding enters the comparison.
            double value = 3.25;
            for (const char* key : c.lengths) {
                auto* field =
                    Find<GvvUnitSpinBoxWithVariable>(pane.get(), QString::fromLatin1(key));
                ASSERT_NE(field, nullptr);
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                field->setValue(value);
                EXPECT_GE(changed.count(), 1) << key;
                typed.push_back(value);
                value += 4.5;
            }
        }
        // The comparison waits until all fields are typed, so a field that overwrites another
        // one's setting is caught too. The layer actions have no lengths and pass through these
        // loops without a check.
        const auto rebuilt = Build(visitor.get());
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            SCOPED_TRACE(c.lengths[i]);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, c.lengths[i]), typed[i]);
            EXPECT_DOUBLE_EQ(
                Find<GvvUnitSpinBoxWithVariable>(rebuilt.get(), QString::fromLatin1(c.lengths[i]))
                    ->value(),
                typed[i]);
            EXPECT_DOUBLE_EQ(SettingOf<double>(*read, c.lengths[i]), typed[i]);
        }
    }
}

// The PDF/X page's margins take their labels and the check box its text from the string tables
// texts of the trim-box distances, which the profile library registers before the panes start.
TEST_F(GMOvPageLayoutAndLayerPanesTest, TheTrimBoxMarginsCarryTheDistanceTexts) {
    const auto visitor = Create<GOVisitorBase>(3178);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    ASSERT_NE(pane, nullptr);
    auto* setTrim = Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("SetMissingTrimBox"));
    ASSERT_NE(setTrim, nullptr);
    EXPECT_EQ(setTrim->text(), GetLocalizedQString(204276));
    const QStringList labels = LabelsOf(pane.get());
    // Four consecutive ids, one for each margin. A text must be non-empty, since an empty one
    // could match a label without text, and it must occur exactly once, so two margins cannot
    // carry the same label.
    for (int32_t id = 204277; id <= 204280; ++id) {
        EXPECT_FALSE(GetLocalizedQString(id).isEmpty()) << id;
        EXPECT_EQ(labels.count(GetLocalizedQString(id)), 1) << id;
    }
}

// The layer of a name has its name row; the selected layers have the explanation and a line
// instead, and leave "LayerName" to whatever the action holds.
TEST_F(GMOvPageLayoutAndLayerPanesTest, TheLayerNameRowBelongsToTheLayerOfAName) {
    {
        const auto visitor = Create<GOVisitorBase>(4361);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = Build(visitor.get());
            auto* name = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("LayerName"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QString());
            EXPECT_EQ(
                Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("RemoveFromOtherLayers"))
                    ->text(),
                QStringLiteral("Remove from other layers"));
            EXPECT_EQ(pane->findChild<QFrame*>(QStringLiteral("Description")), nullptr);
            // Setting the text from code emits textChanged but not textEdited, so the field's
            // binding must not depend on textEdited alone.
            name->setText(QStringLiteral("Overprint 2"));
        }
        EXPECT_EQ(SettingOf<GString>(*visitor, "LayerName"), GString("Overprint 2"));
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Find<GvvLineEditWithVariable>(rebuilt.get(), QStringLiteral("LayerName"))->text(),
                  QStringLiteral("Overprint 2"));
        EXPECT_EQ(SettingOf<GString>(*ReadBackStored(*visitor), "LayerName"),
                  GString("Overprint 2"));
    }
    const auto action = Create<GOVisitorBase>(4828);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    // A value the pane has no row for. It is compared again at the very end, after the check box
    // has written, to prove that the pane leaves it alone.
    visitor->Declare<GString>("LayerName", GString("Kept"));
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeOCAdd");
    EXPECT_EQ(pane->findChild<GvvLineEditWithVariable*>(), nullptr);
    auto* description = Find<QLabel>(pane.get(), QStringLiteral("Description"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->wordWrap());
    // QLabel is itself a QFrame, so labels have to be skipped. Only a plain frame with style 52
    // counts as the line.
    QFrame* line = nullptr;
    for (QFrame* frame : pane->findChildren<QFrame*>())
        if (!qobject_cast<QLabel*>(frame) && frame->frameStyle() == 52)
            line = frame;
    EXPECT_NE(line, nullptr);
    // Read before the click, so that the test holds whichever way the action's default is set.
    const bool removing = visitor->Get<bool>("RemoveFromOtherLayers");
    auto* remove =
        Find<GvvCheckBoxWithVariable>(pane.get(), QStringLiteral("RemoveFromOtherLayers"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->isChecked(), removing);
    remove->click();
    EXPECT_EQ(visitor->Get<bool>("RemoveFromOtherLayers"), !removing);
    EXPECT_EQ(visitor->Get<GString>("LayerName"), GString("Kept"));
}

// A null list gives no texts, so a list that was not found shows up as a failed comparison and not
// as a crash.
QStringList ListTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Turns the order into plain numbers that compare and print easily. The cast also keeps codes
// without a known box, such as 9, which the texts alone would hide behind "media box".
std::vector<int32_t> Codes(const BoxOrder& order) {
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < order.GetCount(); ++i)
        codes.push_back(int32_t(order[i]));
    return codes;
}

// Both lists show one order: a row chosen in one is current in the other, Up and Down of either
// move the entry in both, in the stored order and in what the action reads back; an unknown code
// reads "media box" and keeps its code; a setting that holds no order leaves both lists empty.
TEST_F(GMOvPageLayoutAndLayerPanesTest, TheBoxOrderListsKeepOneOrder) {
    // One click on one list's button. With row -1 the step goes on from the row the previous step
    // left current, even when that step used the other list.
    struct Step {
        const char* list; // "Press" or "Screen"
        int row;          // made current first; -1 leaves the current row
        const char* button;
    };
    // Example for the second case: the default codes are 3, 4, 2, 5, 1. Row 2 holds 2, and Down
    // swaps it with the 5 below, giving 3, 4, 5, 2, 1. The current row follows the entry to 3.
    const struct {
        const char* name;
        std::vector<int32_t> stored; // empty: the action's own order
        bool notAnOrder;
        std::vector<Step> steps;
        QStringList texts;
        // Needed beside the texts, because different codes can read the same. In 5, 1, 0 both the
        // 1 and the 0 show "media box", and only the codes tell which one was moved.
        std::vector<int32_t> codes;
        // The row that both lists must have current at the end. It follows the moved entry, and it
        // stays -1 if no step chose a row.
        int current;
    } cases[] = {
        {"the default order",
         {},
         false,
         {},
         {"art box", "trim box", "crop box", "bleed box", "media box"},
         {3, 4, 2, 5, 1},
         -1},
        {"press Down from row 2",
         {},
         false,
         {{"Press", 2, "Down"}},
         {"art box", "trim box", "bleed box", "crop box", "media box"},
         {3, 4, 5, 2, 1},
         3},
        {"screen Up from row 4, then again",
         {},
         false,
         {{"Screen", 4, "Up"}, {"Screen", -1, "Up"}},
         {"art box", "trim box", "media box", "crop box", "bleed box"},
         {3, 4, 1, 2, 5},
         2},
        {"Up on the first row and Down on the last change nothing",
         {},
         false,
         {{"Press", 0, "Up"}, {"Screen", 4, "Down"}},
         {"art box", "trim box", "crop box", "bleed box", "media box"},
         {3, 4, 2, 5, 1},
         4},
        {"an unknown code reads media box and keeps its code",
         {4, 9, 2},
         false,
         {{"Press", 1, "Up"}},
         {"media box", "trim box", "crop box"},
         {9, 4, 2},
         0},
        {"an unknown code moved down by the screen list",
         {0, 5, 1},
         false,
         {{"Screen", 0, "Down"}, {"Press", -1, "Down"}},
         {"bleed box", "media box", "media box"},
         {5, 1, 0},
         2},
        {"no order: empty lists", {}, true, {{"Press", -1, "Up"}}, {}, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = Create<GOVisitorBase>(3178);
        ASSERT_NE(action, nullptr);
        const auto visitor = Mimic(*action);
        if (c.notAnOrder) {
            // Declares a number where the order belongs. Unlike the settings in the last test, a
            // wrong type here does not refuse the pane: the pane is built with empty lists.
            visitor->Declare<int32_t>("WantedBoxOrder", 3);
        } else if (!c.stored.empty()) {
            BoxOrder order;
            // The cast lets numbers outside the known box types into the order, which the
            // unknown-code cases with 9 and 0 rely on.
            for (int32_t code : c.stored)
                order.Append(static_cast<GOPage::PageBoxType>(code));
            visitor->Declare<BoxOrder>("WantedBoxOrder", order);
        }
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangePageLayout");
        // Filling the lists must not count as a change by the user. The write count at the end
        // also starts from this zero.
        EXPECT_EQ(visitor->mWriteCount, 0) << "showing wrote nothing";
        auto* press = Find<QListWidget>(pane.get(), QStringLiteral("PressBoxOrder"));
        auto* screen = Find<QListWidget>(pane.get(), QStringLiteral("ScreenBoxOrder"));
        ASSERT_TRUE(press && screen);
        // A button's object name is the list's name followed by the direction, so "Press" and "Up"
        // give "PressUp".
        const auto button = [&pane](const char* list, const char* which) {
            return Find<QPushButton>(pane.get(),
                                     QString::fromLatin1(list) + QString::fromLatin1(which));
        };
        EXPECT_EQ(button("Press", "Up")->text(), QStringLiteral("Up"));
        EXPECT_EQ(button("Screen", "Down")->text(), QStringLiteral("Down"));
        // No current row: both Up buttons on, both Down buttons unless the list is empty.
        for (const char* list : {"Press", "Screen"}) {
            EXPECT_TRUE(button(list, "Up")->isEnabled()) << list;
            EXPECT_EQ(button(list, "Down")->isEnabled(), press->count() > 0) << list;
        }
        // Counts the clicks that can really move an entry. It is the number of writes expected at
        // the end.
        int moves = 0;
        for (const Step& step : c.steps) {
            QListWidget* list = std::string(step.list) == "Press" ? press : screen;
            QListWidget* other = list == press ? screen : press;
            if (step.row >= 0) {
                list->setCurrentRow(step.row);
                EXPECT_EQ(other->currentRow(), step.row) << "the other list follows";
            }
            // Taken before the click, because a successful move also moves the current row.
            const int row = list->currentRow();
            QPushButton* pushed = button(step.list, step.button);
            const bool up = std::string(step.button) == "Up";
            // A button that cannot move is off, except without a current row.
            EXPECT_EQ(pushed->isEnabled(), row < 0 ? (up || list->count() > 0)
                                                   : (up ? row != 0 : row != list->count() - 1));
            if (row >= 0 && (up ? row > 0 : row < list->count() - 1))
                ++moves;
            // Clicking a disabled button does nothing in Qt, so the steps at either end of the
            // list leave the order and the write count as they were.
            pushed->click();
        }
        EXPECT_EQ(ListTexts(press), c.texts);
        EXPECT_EQ(ListTexts(screen), c.texts);
        EXPECT_EQ(press->currentRow(), c.current);
        EXPECT_EQ(screen->currentRow(), c.current);
        if (c.current >= 0) {
            EXPECT_EQ(button("Press", "Up")->isEnabled(), c.current != 0);
            EXPECT_EQ(button("Screen", "Down")->isEnabled(), c.current != press->count() - 1);
        }
        // The list that merely follows must not write the order again. Two moves make exactly two
        // writes, although both lists change each time.
        EXPECT_EQ(visitor->mWriteCount, moves) << "one write a move";
        // The failed attempt to move must not replace the foreign value with an empty order.
        // Reading it as an order would make no sense, so the case ends here.
        if (c.notAnOrder) {
            EXPECT_EQ(visitor->Get<int32_t>("WantedBoxOrder"), 3);
            continue;
        }
        EXPECT_EQ(Codes(visitor->Get<BoxOrder>("WantedBoxOrder")), c.codes);
    }

    // Through the real action: the moved order is what the action takes and reads back.
    const auto visitor = Create<GOVisitorBase>(3178);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // The row is chosen in one list and the button of the other is clicked. Row 0 of 3, 4, 2,
        // 5, 1 goes down, giving 4, 3, 2, 5, 1. The spy is already listening, so choosing the row
        // must not emit the signal: the single one belongs to the move.
        Find<QListWidget>(pane.get(), QStringLiteral("ScreenBoxOrder"))->setCurrentRow(0);
        Find<QPushButton>(pane.get(), QStringLiteral("PressDown"))->click();
        EXPECT_EQ(changed.count(), 1);
    }
    const std::vector<int32_t> moved = {4, 3, 2, 5, 1};
    EXPECT_EQ(Codes(SettingOf<BoxOrder>(*visitor, "WantedBoxOrder")), moved);
    EXPECT_EQ(Codes(SettingOf<BoxOrder>(*ReadBackStored(*visitor), "WantedBoxOrder")), moved);
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(ListTexts(Find<QListWidget>(rebuilt.get(), QStringLiteral("ScreenBoxOrder"))),
              QStringList({"trim box", "art box", "crop box", "bleed box", "media box"}));
}

// The purpose shows its page; the PDF/X rules follow the version: the fix joins the media-box
// sentence with a space, the check's explanation directly; a version or purpose without an item
// shows none and keeps the page shown.
TEST_F(GMOvPageLayoutAndLayerPanesTest, PurposePagesAndTheRulesOfTheVersion) {
    const struct {
        int32_t purpose;
        int32_t version;
        int purposeIndex;
        // The position in kVersions, or -1 for a version without an item. Version 8 is expected at
        // 6, while 6 and 10 have none and fall back to the plain kRule.
        int versionIndex;
        // For a known purpose this equals its combo box index. Purpose 999 has no item, so the
        // combo box stands at -1 while the first page, 0, stays in front.
        int page;
        // Filled only for purpose 779. For the other purposes the label on the PDF/X page is still
        // empty after the pane is built.
        QString fixRule; // the PDF/X page's rule
        // The check has one explanation label for all purposes, so this changes with the purpose
        // as well: the press text, the screen text, the rules of the version, or nothing for 999.
        QString checkExplanation;
    } cases[] = {
        {779, 0, 2, 0, 2, kRule, kRule},
        {779, 1, 2, 1, 2, kRule, kRule},
        {779, 3, 2, 3, 2, kRule + " " + kMediaRule, kRule + kMediaRule},
        {779, 4, 2, 4, 2, kRule + " " + kMediaRule, kRule + kMediaRule},
        {779, 8, 2, 6, 2, kTrimRule + " " + kMediaRule, kTrimRule + kMediaRule},
        {779, 9, 2, 7, 2, kTrimRule + " " + kMediaRule, kTrimRule + kMediaRule},
        {779, 6, 2, -1, 2, kRule, kRule},
        {779, 10, 2, -1, 2, kRule, kRule},
        {778, 9, 0, 7, 0, QString(), kPressExplanation},
        {777, 4, 1, 4, 1, QString(), kScreenRule},
        {999, 4, -1, 4, 0, QString(), QString()},
    };
    for (int32_t id : {3178, 3172}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " " << c.purpose << " " << c.version);
            const auto action = Create<GOVisitorBase>(id);
            ASSERT_NE(action, nullptr);
            const auto visitor = Mimic(*action);
            // Both settings are declared before the pane is built, so the pane has to bring
            // purpose, version, page and rule together from the stored values alone, without any
            // change signal from the user's side.
            visitor->Declare<int32_t>("Purpose", c.purpose);
            visitor->Declare<int32_t>("PDFXVersion", c.version);
            const auto pane = Build(visitor.get());
            auto* purpose = Find<QComboBox>(pane.get(), QStringLiteral("Purpose"));
            auto* version = Find<QComboBox>(pane.get(), QStringLiteral("PDFXVersion"));
            auto* pages = pane->findChild<QStackedLayout*>(QStringLiteral("PurposePages"));
            ASSERT_TRUE(purpose && version && pages);
            EXPECT_EQ(purpose->currentIndex(), c.purposeIndex);
            EXPECT_EQ(version->currentIndex(), c.versionIndex);
            EXPECT_EQ(pages->count(), 3);
            EXPECT_EQ(pages->currentIndex(), c.page);
            EXPECT_EQ(visitor->mWriteCount, 0) << "showing wrote nothing";
            if (id == 3178) {
                EXPECT_EQ(Find<QLabel>(pane.get(), QStringLiteral("PDFXRule"))->text(), c.fixRule);
            } else {
                EXPECT_EQ(Find<QLabel>(pane.get(), QStringLiteral("Explanation"))->text(),
                          c.checkExplanation);
                // The minimum height is the same for every purpose and version in the table,
                // including the purpose without a page of its own.
                EXPECT_EQ(pane->minimumHeight(), 260);
            }
        }
    }
    // Another version while the press layout is chosen keeps page and explanation but is
    // stored; the PDF/X layout then shows its rules at once.
    for (int32_t id : {3178, 3172}) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVisitorBase>(id);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        const QString ruleName = QString::fromLatin1(id == 3178 ? "PDFXRule" : "Explanation");
        auto* purpose = Find<QComboBox>(pane.get(), QStringLiteral("Purpose"));
        auto* version = Find<QComboBox>(pane.get(), QStringLiteral("PDFXVersion"));
        auto* pages = pane->findChild<QStackedLayout*>(QStringLiteral("PurposePages"));
        auto* rule = Find<QLabel>(pane.get(), ruleName);
        ASSERT_TRUE(purpose && version && pages && rule);
        purpose->setCurrentIndex(0);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Purpose"), 778);
        // For the check this is the press explanation, for the fix the text of a label on a page
        // that is not in front. Neither may change when only the version does.
        const QString before = rule->text();
        // Item 7 is version 9. It is stored at once although its rules are not shown yet.
        version->setCurrentIndex(7);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "PDFXVersion"), 9);
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(rule->text(), before);
        // No version is chosen again here: the rule must come from the 9 stored while the press
        // page was in front, which gives kTrimRule with the media-box sentence.
        purpose->setCurrentIndex(2);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "Purpose"), 779);
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_EQ(rule->text(), id == 3178 ? kTrimRule + " " + kMediaRule : kTrimRule + kMediaRule);
        // With the PDF/X page in front, a new version replaces the rule at once. Version 0 also
        // drops the media-box sentence.
        version->setCurrentIndex(0);
        EXPECT_EQ(rule->text(), kRule);
        // Going on to the screen page must leave the version just chosen in place.
        purpose->setCurrentIndex(1);
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "PDFXVersion"), 0);
    }
}

// 7778 shows "No crop box", every other value "Crop box must equal trim box", without writing.
TEST_F(GMOvPageLayoutAndLayerPanesTest, TheCropRuleShowsItsButton) {
    // The last two rows hold values that neither button stands for. They show the first button
    // without being corrected in the action.
    const struct {
        int32_t stored;
        int checked;
    } cases[] = {{7777, 0}, {7778, 1}, {0, 0}, {7779, 0}};
    for (int32_t id : {3178, 3172}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " " << c.stored);
            const auto action = Create<GOVisitorBase>(id);
            ASSERT_NE(action, nullptr);
            const auto visitor = Mimic(*action);
            visitor->Declare<int32_t>("WhatWithCropBox", c.stored);
            const auto pane = Build(visitor.get());
            auto* first = Find<QRadioButton>(pane.get(), QStringLiteral("WhatWithCropBox#0"));
            auto* second = Find<QRadioButton>(pane.get(), QStringLiteral("WhatWithCropBox#1"));
            ASSERT_TRUE(first && second);
            EXPECT_EQ(first->text(), QStringLiteral("Crop box must equal trim box"));
            EXPECT_EQ(
                second->text(),
                QStringLiteral("No crop box must be defined or the crop box equals the media box"));
            EXPECT_EQ(first->isChecked(), c.checked == 0);
            EXPECT_EQ(second->isChecked(), c.checked == 1);
            EXPECT_EQ(visitor->mWriteCount, 0);
            // A stored 7779 is still 7779 here although the button of 7777 is checked: showing a
            // fallback must not turn into storing it.
            EXPECT_EQ(visitor->Get<int32_t>("WhatWithCropBox"), c.stored);
            (c.checked == 0 ? second : first)->click();
            // The button that was off is the one clicked, since clicking a checked radio button
            // changes nothing. From 7779 the first button shows as checked, so the second is
            // clicked and 7778 is stored.
            EXPECT_EQ(visitor->Get<int32_t>("WhatWithCropBox"), c.checked == 0 ? 7778 : 7777);
        }
    }
}

// Checks the refusal twice for each setting: constructed directly, the pane throws error 2450, and
// through Build the same settings give the placeholder pane instead.
TEST_F(GMOvPageLayoutAndLayerPanesTest, WrongTypesRefuseThePanes) {
    using Construct = std::function<void(GOVisitorBase*)>;
    // The panes are constructed directly because Build would turn the refusal into a placeholder
    // and the error number would be lost. Each pane is destroyed again as soon as the call
    // returns.
    const Construct change = [](GOVisitorBase* v) { GMOvChangePageLayout pane(v, nullptr); };
    const Construct check = [](GOVisitorBase* v) { GMOvCheckPageLayout pane(v, nullptr); };
    const Construct layers = [](GOVisitorBase* v) { GMOvChangeOCAdd pane(v, nullptr); };
    // The type a setting is declared with in place of its own. A length, for example, is a double
    // and is declared as a long.
    enum class As { kBool, kLong, kDouble };
    const struct {
        int32_t id;
        const char* key;
        As as;
        Construct construct;
    } cases[] = {{3178, "Purpose", As::kBool, change},
                 {3178, "MinMediaOffset", As::kLong, change},
                 {3178, "PDFXVersion", As::kDouble, change},
                 {3178, "SetMissingTrimBox", As::kLong, change},
                 {3178, "TrimBoxOffsetBottom", As::kLong, change},
                 {3178, "WhatWithCropBox", As::kBool, change},
                 {3172, "Purpose", As::kDouble, check},
                 {3172, "MinBleedOffset", As::kLong, check},
                 {3172, "PDFXVersion", As::kBool, check},
                 {3172, "WhatWithCropBox", As::kBool, check},
                 {3172, "WhatWithCropBox", As::kDouble, check},
                 {4361, "RemoveFromOtherLayers", As::kLong, layers},
                 {4828, "RemoveFromOtherLayers", As::kDouble, layers}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.key);
        const auto action = Create<GOVisitorBase>(c.id);
        ASSERT_NE(action, nullptr);
        // The stand-in as it is builds the pane.
        EXPECT_NO_THROW(c.construct(Mimic(*action).get()));
        const auto visitor = Mimic(*action);
        if (c.as == As::kBool)
            visitor->Declare<bool>(c.key, true);
        else if (c.as == As::kLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<double>(c.key, 1.0);
        // Stays 0 if the constructor accepts the setting, so a missing refusal fails the
        // comparison with 2450. Only GException is caught: any other exception leaves the test
        // body and fails the test.
        int32_t errorId = 0;
        try {
            c.construct(visitor.get());
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The refusal has to come before the pane stores anything, so a rejected action keeps its
        // settings unchanged.
        EXPECT_EQ(visitor->mWriteCount, 0);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovpagelayoutandlayerpanestest
