/*
 * Checks a table model of named CMYK colours, first through Qt's model interface and its own row
 * calls, then through the delegate that edits its cells. The tests build their rows with
 * TestedModel, which steps cyan up from row to row and gives the rows equal magenta, yellow and
 * black. Colours are stored as fractions and shown as percent, so a value read with GetEntry is a
 * fraction and one read with data() a percent. A refused edit can look like an accepted one from
 * outside, so the tests read the entry again after a change.
 */
#include "ui/paneframework/widgets/GMOvRemapAlternateListModel.h"

#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvRemapAlternateListDelegate.h"
#include "visitors/services/GOVCMYKColorEntry.h"

#include <QAbstractItemModelTester>
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QStyleOptionViewItem>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovremapalternatelistmodeltest {

// A model of the named colours, with Qt's protocol tester attached for its whole life.
class TestedModel {
public:
    // The tester is attached while the model is still empty, so the insertions below run under its
    // checks too. In Fatal mode a breach of the model protocol aborts the test program instead of
    // failing a single expectation.
    explicit TestedModel(const std::vector<const char*>& names) : model(nullptr) {
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Cyan runs 0.1, 0.2, 0.3 and so on, which lets a test tell after a move whether a colour
        // went along with its name. An eleventh name would get about 1.1, outside the 0 to 1 that
        // a stored fraction may have.
        double value = 0.1;
        for (const char* name : names) {
            model.AddEntry(GOVCMYKColorEntry(GString(name), value, 0.2, 0.3, 0.4));
            value += 0.1;
        }
    }
    // Reads through data() rather than GetEntry, so the list has the order and the text that a
    // view would get.
    QStringList Names() const {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row, 0)).toString();
        return out;
    }

    GMOvRemapAlternateListModel model;
    // Declared after the model and so destroyed before it; the tester holds a pointer to the model
    // and must not outlive it.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

class GMOvRemapAlternateListModelTest : public panetest::PaneModuleTest {};

TEST_F(GMOvRemapAlternateListModelTest, ColumnsHeadersAndShownValues) {
    TestedModel t({"Gold"});
    GMOvRemapAlternateListModel& model = t.model;
    model.SetEntry(0, GOVCMYKColorEntry(GString("Gold"), 0.123456, 0.2, 0.3, 1.0));
    EXPECT_EQ(model.columnCount(), 5);
    QStringList headers;
    for (int column = 0; column < 5; ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Name", "C", "M", "Y", "K"}));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Gold"));
    // 0.123456 is 12.3456 percent, rounded to two decimals 12.35. The edit role gives the same
    // rounded number, so an editor starts from what the cell shows.
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 1)).toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 1), Qt::EditRole).toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 4)).toDouble(), 100.0);
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

// Edits in percent: stored divided by 100 when inside 0 to 100, otherwise left unchanged but
// still reported; the name is replaced as typed.
TEST_F(GMOvRemapAlternateListModelTest, EditsStoreFractionsAndReportEveryChange) {
    // `answer` is what setData returns and `changes` the number of dataChanged signals. Neither
    // tells whether the value was stored: 101 in C gives true and one signal, yet cyan stays 0.1.
    // Text that is no number, the display role and column 5, one past the last, give false and no
    // signal.
    const struct {
        const char* name;
        int column;
        QVariant value;
        int role;
        bool answer;
        int changes;
        double cyan, magenta;
        const char* colorName;
    } cases[] = {
        {"12.5 in M", 2, 12.5, Qt::EditRole, true, 1, 0.1, 0.125, "Gold"},
        {"101 in C refused", 1, 101.0, Qt::EditRole, true, 1, 0.1, 0.2, "Gold"},
        {"-1 in C refused", 1, -1.0, Qt::EditRole, true, 1, 0.1, 0.2, "Gold"},
        {"100 in C", 1, 100.0, Qt::EditRole, true, 1, 1.0, 0.2, "Gold"},
        {"text that is no number", 1, QStringLiteral("abc"), Qt::EditRole, false, 0, 0.1, 0.2,
         "Gold"},
        {"display role", 1, 50.0, Qt::DisplayRole, false, 0, 0.1, 0.2, "Gold"},
        {"a new name", 0, QStringLiteral("Pantone 871 C"), Qt::EditRole, true, 1, 0.1, 0.2,
         "Pantone 871 C"},
        {"no such column", 5, 1.0, Qt::EditRole, false, 0, 0.1, 0.2, "Gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case starts again from cyan 0.1 and magenta 0.2, so no case
        // inherits the edit of the one before.
        TestedModel t({"Gold"});
        GMOvRemapAlternateListModel& model = t.model;
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        const QModelIndex index = model.index(0, c.column);
        EXPECT_EQ(model.setData(index, c.value, c.role), c.answer);
        EXPECT_EQ(changes.count(), c.changes);
        GOVCMYKColorEntry entry;
        model.GetEntry(0, entry);
        EXPECT_DOUBLE_EQ(entry.mCyan, c.cyan);
        EXPECT_DOUBLE_EQ(entry.mMagenta, c.magenta);
        EXPECT_EQ(QStringFromGString(entry.mName), QString::fromUtf8(c.colorName));
    }
    TestedModel t({"Gold"});
    EXPECT_FALSE(t.model.setData(QModelIndex(), 5.0, Qt::EditRole));
}

// Removal runs from the last row to the first, one announcement per row.
TEST_F(GMOvRemapAlternateListModelTest, RemovingRows) {
    // `announced` holds the row numbers in the order of the signals. Going 4, 3, 2 keeps the
    // numbers of the rows still to be removed valid. A range that runs past the end is refused
    // whole: two rows from row 4 would need a row 5, so row 4 stays as well. A count of 0 succeeds
    // and announces nothing.
    const struct {
        const char* name;
        int row, count;
        bool answer;
        std::vector<int> announced;
        QStringList left;
    } cases[] = {
        {"three from row 2", 2, 3, true, {4, 3, 2}, {"A", "B"}},
        {"two from row 4, past the end", 4, 2, false, {}, {"A", "B", "C", "D", "E"}},
        {"negative row", -1, 1, false, {}, {"A", "B", "C", "D", "E"}},
        {"none", 1, 0, true, {}, {"A", "B", "C", "D", "E"}},
        {"the first", 0, 1, true, {0}, {"B", "C", "D", "E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestedModel t({"A", "B", "C", "D", "E"});
        std::vector<int> announced;
        QObject::connect(&t.model, &QAbstractItemModel::rowsAboutToBeRemoved,
                         [&announced](const QModelIndex&, int first, int last) {
                             // Equal ends mean one row per signal; a single block from 2 to 4
                             // would fail here even though the same rows went.
                             EXPECT_EQ(first, last);
                             announced.push_back(first);
                         });
        EXPECT_EQ(t.model.removeRows(c.row, c.count), c.answer);
        EXPECT_EQ(announced, c.announced);
        EXPECT_EQ(t.Names(), c.left);
    }
    TestedModel empty({});
    // An empty model has no range of rows to announce, so RemoveAll must leave the signal out
    // altogether.
    QSignalSpy removals(&empty.model, &QAbstractItemModel::rowsAboutToBeRemoved);
    empty.model.RemoveAll();
    EXPECT_EQ(removals.count(), 0);
    TestedModel full({"A", "B"});
    full.model.RemoveAll();
    EXPECT_EQ(full.model.rowCount(), 0);
}

TEST_F(GMOvRemapAlternateListModelTest, SortingByNameOnly) {
    TestedModel t({"Magenta 2", "Zinc", "Amber", "Orange"});
    t.model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(t.Names(), (QStringList{"Magenta 2", "Zinc", "Amber", "Orange"}));
    t.model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(t.Names(), (QStringList{"Zinc", "Orange", "Magenta 2", "Amber"}));
    t.model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(t.Names(), (QStringList{"Amber", "Magenta 2", "Orange", "Zinc"}));
    // Each colour moved with its name.
    GOVCMYKColorEntry amber;
    t.model.GetEntry(0, amber);
    // Amber was the third name, so its cyan was summed up as 0.1 + 0.1 + 0.1, which is not exactly
    // 0.3 in binary; the tolerance absorbs that.
    EXPECT_NEAR(amber.mCyan, 0.3, 1e-12);
}

// SetEntry takes what differs and lies in range, and announces nothing.
TEST_F(GMOvRemapAlternateListModelTest, SetEntryAndGetEntry) {
    TestedModel t({"Gold"});
    QSignalSpy changes(&t.model, &QAbstractItemModel::dataChanged);
    // Each component is judged by itself: 0.5 and 0.0 are taken, while 1.5 and -0.1 are out of
    // range, so magenta keeps 0.2 and yellow 0.3 although the name changes.
    t.model.SetEntry(0, GOVCMYKColorEntry(GString("Brass"), 0.5, 1.5, -0.1, 0.0));
    t.model.SetEntry(7, GOVCMYKColorEntry(GString("Nowhere"), 0, 0, 0, 0));
    EXPECT_EQ(changes.count(), 0);
    // Filled with values that no row has, to show that reading the missing row 3 leaves the
    // caller's entry alone.
    GOVCMYKColorEntry entry(GString("untouched"), 9, 9, 9, 9);
    t.model.GetEntry(3, entry);
    EXPECT_EQ(QStringFromGString(entry.mName), QStringLiteral("untouched"));
    t.model.GetEntry(0, entry);
    EXPECT_EQ(QStringFromGString(entry.mName), QStringLiteral("Brass"));
    EXPECT_DOUBLE_EQ(entry.mCyan, 0.5);
    EXPECT_DOUBLE_EQ(entry.mMagenta, 0.2);
    EXPECT_DOUBLE_EQ(entry.mYellow, 0.3);
    EXPECT_DOUBLE_EQ(entry.mBlack, 0.0);
}

// The delegate's spin boxes have no step buttons, show the model's percent and write through
// setData; 100 and 101 reach the model as typed.
TEST_F(GMOvRemapAlternateListModelTest, DelegateEditsThroughTheModel) {
    TestedModel t({"Gold"});
    GMOvRemapAlternateListDelegate delegate(nullptr);
    QWidget parent;
    const QStyleOptionViewItem option;
    // The three passes share one model, so their order matters: 100 stores 1.0, and the edit with
    // 101 that follows leaves this 1.0 in place. Straight after 12.5, a refused 101 would leave
    // 0.125 instead.
    for (const auto& typed :
         std::vector<std::pair<const char*, double>>{{"12.5", 0.125}, {"100", 1.0}, {"101", 1.0}}) {
        SCOPED_TRACE(typed.first);
        const QModelIndex magenta = t.model.index(0, 2);
        // The editor has a Qt parent and a unique_ptr. That works because the pointer deletes it
        // first, at the end of the pass, and a deleted child takes itself off its parent's list.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, magenta));
        auto* spin = qobject_cast<QDoubleSpinBox*>(editor.get());
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
        delegate.setEditorData(spin, magenta);
        // Text goes into the inner line edit as if typed; setValue would first fit the number to
        // the spin box's range.
        spin->findChild<QLineEdit*>()->setText(QString::fromLatin1(typed.first));
        delegate.setModelData(spin, &t.model, magenta);
        GOVCMYKColorEntry entry;
        t.model.GetEntry(0, entry);
        EXPECT_DOUBLE_EQ(entry.mMagenta, typed.second);
    }
    const QModelIndex name = t.model.index(0, 0);
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, name));
    ASSERT_NE(editor, nullptr);
    delegate.setEditorData(editor.get(), name);
    // Read as a property, so the check does not depend on the class of the name editor.
    EXPECT_EQ(editor->property("text").toString(), QStringLiteral("Gold"));
}

} // namespace gmovremapalternatelistmodeltest
