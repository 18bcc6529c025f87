// The colour-bar pane over its real action: the tint list shown as percentages, edited through its
// validator, rows added and removed, each change stored as fractions; the patch and position
// widgets shown, driven and read back; the current tab kept for the next pane; wrong types.
#include "ui/add-action-panes/GMOvAddColorBar.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovaddcolorbartest {

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using boundwidgets::Shown;
using boundwidgets::ValueText;

// Checks the colour-bar pane of action 4820 from both sides: what its widgets show and what the
// visitor behind it holds. A test puts settings into a visitor, builds the pane from it, drives
// the widgets, then looks at the visitor, at a second visitor read back from storage and at a
// newly built pane. HeldTints and SetTints work on the stored table of fractions, Shown and
// TypeIntoRow on the list of percent texts. Tests that need unusual values or a count of writes
// use a Mimic of the action in place of the action itself.
class GMOvAddColorBarTest : public panetest::LandedPaneTest {};

// Gives back an empty vector both for an empty table and for a missing or wrongly typed one, but
// the second case also fails the running test. A caller that expects emptiness therefore still
// proves that a table is there.
std::vector<double> HeldTints(const GOVisitorBase& visitor) {
    // This owner stays in scope to the end of the function, because the table pointer taken from
    // it is used in the loop.
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer("TintValues"));
    const GTable<double>* tints = GetValueAs<GTable<double>>(held.Get());
    // An ASSERT cannot be used here: it returns without a value, and this function returns one. So
    // the null case is reported and then stepped around.
    EXPECT_NE(tints, nullptr);
    std::vector<double> values;
    if (tints)
        for (int32_t i = 0; i < tints->GetCount(); ++i)
            values.push_back((*tints)[i]);
    return values;
}

// Takes fractions, not percentages: 0.25 is the row shown as "25". Call it before Build, as the
// tests do, so that the pane starts from these rows.
void SetTints(GOVisitorBase& visitor, const std::vector<double>& values) {
    GTable<double> tints;
    for (const double v : values)
        tints.Append(v);
    visitor.SetSetting(GBuffer("TintValues"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<double>>(tints)));
    visitor.LoadSettings();
}

// Overloads the Shown of boundwidgets, which also takes a Bound. It reads the texts from the
// model, so rows scrolled out of view count too. A missing list gives the same empty result as a
// list without rows, so look for the list first where that matters.
QStringList Shown(const QWidget* pane) {
    QStringList texts;
    const auto* list = Find<QListView>(pane, QStringLiteral("TintValues"));
    if (!list)
        return texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, 0).data().toString();
    return texts;
}

// Types the text into the row through the list's own delegate, as an edit ends.
void TypeIntoRow(QListView* list, int row, const QString& text) {
    const QModelIndex index = list->model()->index(row, 0);
    QAbstractItemDelegate* delegate = list->itemDelegate();
    // The editor gets the list as its parent but is owned here. Deleting it at the end of the
    // helper also takes it out of the list's children, so the list does not delete it again.
    std::unique_ptr<QWidget> editor(delegate->createEditor(list, QStyleOptionViewItem(), index));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    // An ASSERT ends this helper only; the calling test goes on and then fails on the stored value
    // as well.
    ASSERT_NE(line->validator(), nullptr);
    // Unlike typing, setText does not undo a text the validator finds invalid. What becomes of
    // such a text is up to the validator and the delegate's commit below.
    line->setText(text);
    delegate->setModelData(editor.get(), list->model(), index);
}

TEST_F(GMOvAddColorBarTest, PatchAndPositionWidgetsShowDriveAndReadBack) {
    // The box texts stand in item order, not in order of value: box 3 comes last, at index 4, the
    // item that StoredChoicesAndTheTabKept expects for a stored 3. Edge has no entry here and is
    // driven by hand below.
    const std::vector<Bound> bound = {
        {"Size", Kind::kLength, "Size", {"12.5", "d 12.5"}},
        {"RepeatColorPatches", Kind::kBox, "RepeatColorPatches", {}},
        {"ExcludeProcess", Kind::kBox, "ExcludeProcess", {}},
        {"ExcludeZero", Kind::kBox, "ExcludeZero", {}},
        {"ReferenceBox",
         Kind::kCombo,
         "ReferenceBox",
         {"box 1", "box 2", "box 4", "box 5", "box 3"}},
        {"DistanceToPageBox", Kind::kLength, "DistanceToPageBox", {"9.5", "d 9.5"}},
    };
    const auto visitor = Create<GOVisitorBase>(4820);
    ASSERT_NE(visitor, nullptr);
    std::vector<std::string> expected;
    int edgeIndex = -1;
    {
        // The first pane lives in this block only, so the checks after it depend on what reached
        // the visitor and not on widgets still alive.
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddColorBar");
        auto* tabs = pane->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Color Patches"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Position"));
        const auto* list = Find<QListView>(pane.get(), QStringLiteral("TintValues"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->sizeHint(), QSize(120, 120));
        for (const Bound& b : bound) {
            SCOPED_TRACE(b.key);
            const std::string stored = ValueText(*visitor, b.key);
            EXPECT_EQ(boundwidgets::Shown(pane.get(), b), stored);
            const std::string wanted = boundwidgets::Drive(pane.get(), b, stored);
            // Without this check, a widget that is not connected to its setting could pass, since
            // the old value would still equal the wanted one.
            EXPECT_NE(wanted, stored);
            EXPECT_EQ(ValueText(*visitor, b.key), wanted);
            // Pushed in the order of the table, so expected[i] belongs to bound[i] in the second
            // loop.
            expected.push_back(wanted);
        }
        auto* edge = Find<QComboBox>(pane.get(), QStringLiteral("Edge"));
        ASSERT_NE(edge, nullptr);
        ASSERT_EQ(edge->count(), 4);
        EXPECT_EQ(edge->itemText(0), QStringLiteral("top"));
        // Picks an item other than the current one, because a combo box announces a new index only
        // when it changes: from item 3 it goes to 0, from any other to 3.
        edgeIndex = edge->currentIndex() == 3 ? 0 : 3;
        edge->setCurrentIndex(edgeIndex);
    }
    // Stored alignment for each item of the Edge list: item 0 is stored as 4 and item 3 as 3. The
    // value 2 is not among them, so a stored 2 has no item to show.
    const int32_t edges[] = {4, 5, 1, 3};
    const GPositionSupport::Alignment* held =
        GetValueAs<GPositionSupport::Alignment>(visitor->GetSetting(GBuffer("Edge")).Get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(int32_t(*held), edges[edgeIndex]);
    // Two separate checks follow: the new pane must show the changed values, and the visitor read
    // back must hold them.
    const auto rebuilt = Build(visitor.get());
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    for (size_t i = 0; i < bound.size(); ++i) {
        SCOPED_TRACE(bound[i].key);
        EXPECT_EQ(boundwidgets::Shown(rebuilt.get(), bound[i]), expected[i]);
        EXPECT_EQ(ValueText(*read, bound[i].key), expected[i]);
    }
    EXPECT_EQ(Find<QComboBox>(rebuilt.get(), QStringLiteral("Edge"))->currentIndex(), edgeIndex);
    const GPositionSupport::Alignment* readEdge =
        GetValueAs<GPositionSupport::Alignment>(read->GetSetting(GBuffer("Edge")).Get());
    ASSERT_NE(readEdge, nullptr);
    EXPECT_EQ(int32_t(*readEdge), edges[edgeIndex]);
}

// The tint list: shown as percentages; typed texts through the validator; the stored fractions.
TEST_F(GMOvAddColorBarTest, TintTextsAreStoredAsFractions) {
    // A comma and a point are both taken as the decimal sign, and the stored value is the
    // percentage divided by 100, so "12,5" gives 0.125. "150" is held to the upper end, 100, and
    // stored as 1.0. The text shown later has a point, however it was typed.
    const struct {
        const char* typed;
        double stored;
        const char* shownAfter;
    } cases[] = {
        {"12,5", 0.125, "12.5"}, {"12.5", 0.125, "12.5"},    {"150", 1.0, "100"},
        {"0", 0.0, "0"},         {"99.99", 0.9999, "99.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto visitor = Create<GOVisitorBase>(4820);
        ASSERT_NE(visitor, nullptr);
        // The middle row is the one edited, so a write to the wrong row or a change of the row
        // count shows up in its neighbours.
        SetTints(*visitor, {0.25, 0.5, 1.0});
        const auto pane = Build(visitor.get());
        EXPECT_EQ(Shown(pane.get()), (QStringList{"25", "50", "100"}));
        auto* list = Find<QListView>(pane.get(), QStringLiteral("TintValues"));
        ASSERT_NE(list, nullptr);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        TypeIntoRow(list, 1, QString::fromLatin1(c.typed));
        EXPECT_GE(changed.count(), 1);
        const std::vector<double> tints = HeldTints(*visitor);
        // Stops here on a wrong count, since the lines below index the vector without a check of
        // their own.
        ASSERT_EQ(tints.size(), 3u);
        EXPECT_DOUBLE_EQ(tints[0], 0.25);
        // The edited value has gone through text and a division by 100, so it is compared with a
        // tolerance; the untouched rows must match as doubles.
        EXPECT_NEAR(tints[1], c.stored, 1e-12);
        EXPECT_DOUBLE_EQ(tints[2], 1.0);
        const auto read = ReadBackStored(*visitor);
        ASSERT_NE(read, nullptr);
        const std::vector<double> readTints = HeldTints(*read);
        ASSERT_EQ(readTints.size(), 3u);
        EXPECT_NEAR(readTints[1], c.stored, 1e-12);
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get())[1], QString::fromLatin1(c.shownAfter));
    }
}

// Adding goes after the one selected row or at the end, with "100"; removing needs one selected
// row, and removing the last row stores an empty table.
TEST_F(GMOvAddColorBarTest, RowsAddedAndRemoved) {
    // The first two cases end with the same texts, since the new "100" lands beside the old one.
    // Only the current row tells them apart: 3 when nothing was selected, 2 after row 1.
    const struct {
        int selected; // -1: none
        QStringList after;
    } cases[] = {
        {-1, {"25", "50", "100", "100"}},
        {1, {"25", "50", "100", "100"}},
        {0, {"25", "100", "50", "100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        const auto visitor = Create<GOVisitorBase>(4820);
        ASSERT_NE(visitor, nullptr);
        SetTints(*visitor, {0.25, 0.5, 1.0});
        const auto pane = Build(visitor.get());
        auto* list = Find<QListView>(pane.get(), QStringLiteral("TintValues"));
        auto* add = Find<QToolButton>(pane.get(), QStringLiteral("AddTint"));
        auto* remove = Find<QToolButton>(pane.get(), QStringLiteral("RemoveTint"));
        ASSERT_TRUE(list && add && remove);
        // No row is selected in a new pane, so there is nothing to remove yet.
        EXPECT_FALSE(remove->isEnabled());
        if (c.selected >= 0) {
            list->selectionModel()->select(list->model()->index(c.selected, 0),
                                           QItemSelectionModel::ClearAndSelect);
            EXPECT_TRUE(remove->isEnabled());
        }
        add->click();
        EXPECT_EQ(Shown(pane.get()), c.after);
        // The new row follows the selected one, or takes index 3 behind the three rows present at
        // the start.
        const int added = c.selected >= 0 ? c.selected + 1 : 3;
        EXPECT_EQ(list->currentIndex().row(), added);
        // Holds for the case without a selection too, so adding must leave the new row selected
        // and not just current.
        EXPECT_TRUE(remove->isEnabled());
        std::vector<double> wanted;
        for (const QString& text : c.after)
            wanted.push_back(text.toDouble() / 100);
        // Exact comparison works here because 0.25, 0.5 and 1 have exact binary forms.
        EXPECT_EQ(HeldTints(*visitor), wanted);
    }

    const auto visitor = Create<GOVisitorBase>(4820);
    ASSERT_NE(visitor, nullptr);
    SetTints(*visitor, {0.4});
    {
        const auto pane = Build(visitor.get());
        auto* list = Find<QListView>(pane.get(), QStringLiteral("TintValues"));
        auto* remove = Find<QToolButton>(pane.get(), QStringLiteral("RemoveTint"));
        ASSERT_TRUE(list && remove);
        // The selection has to come first: click does nothing on a disabled button, and Remove is
        // disabled until a row is selected.
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect);
        remove->click();
        EXPECT_TRUE(Shown(pane.get()).isEmpty());
        EXPECT_FALSE(remove->isEnabled());
    }
    // HeldTints also expects the table to exist, so this tells an empty table from a setting that
    // was dropped.
    EXPECT_TRUE(HeldTints(*visitor).empty());
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(HeldTints(*read).empty());
}

// A stored art box and an edge the list does not hold; the tab last shown opens the next pane.
TEST_F(GMOvAddColorBarTest, StoredChoicesAndTheTabKept) {
    const auto action = Create<GOVisitorBase>(4820);
    ASSERT_NE(action, nullptr);
    const auto visitor = Mimic(*action);
    visitor->Declare<GOPage::PageBoxType>("ReferenceBox", GOPage::PageBoxType(3));
    // Alignment 2 belongs to no item of the Edge list, so the combo box must stay at -1 and not
    // fall back to its first item.
    visitor->Declare<GPositionSupport::Alignment>("Edge", GPositionSupport::Alignment(2));
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvAddColorBar");
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"))->currentIndex(), 4);
        EXPECT_EQ(Find<QComboBox>(pane.get(), QStringLiteral("Edge"))->currentIndex(), -1);
        auto* tabs = pane->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->currentIndex(), 0);
        // Building a pane must not leave a state behind by itself; one is expected only after the
        // tab has been changed and the pane is gone.
        EXPECT_FALSE(visitor->HasPaneState());
        tabs->setCurrentIndex(1);
    }
    ASSERT_TRUE(visitor->HasPaneState());
    const auto pane = Build(visitor.get());
    EXPECT_EQ(pane->findChild<QTabWidget*>()->currentIndex(), 1);
}

// An int32_t is put in place of a length, a flag and two enum settings. The enum keys show that
// the type must match exactly, as a plain integer of a usable value is refused too.
TEST_F(GMOvAddColorBarTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(4820);
    ASSERT_NE(action, nullptr);
    for (const char* key : {"Size", "RepeatColorPatches", "ReferenceBox", "Edge"}) {
        SCOPED_TRACE(key);
        {
            // The control case: an unchanged Mimic builds without an exception, so the error below
            // comes from the one replaced setting.
            const auto intact = Mimic(*action);
            EXPECT_NO_THROW(GMOvAddColorBar(intact.get(), nullptr));
        }
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>(key, 1);
        // Stays 0 if nothing is thrown, so a pane that accepts the wrong type fails the comparison
        // with 2450.
        int32_t errorId = 0;
        try {
            GMOvAddColorBar pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The constructor must give up before it stores anything, or a refused pane would have
        // changed the action.
        EXPECT_EQ(visitor->mWriteCount, 0);
        // Build goes through the factory, which turns the same refusal into a GMOvUnknown pane and
        // lets no exception out.
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovaddcolorbartest
