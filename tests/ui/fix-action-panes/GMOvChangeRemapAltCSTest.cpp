// The pane of the alternate-space remap over the real action: the table of the first library of
// "UserMapping", new colours named "Color name", "Color name 2" ..., removing the selected rows
// and all rows, cell edits (a component outside 0 to 100 and a name another row has refused),
// the rebuilt pane and the stored record; the colour picker and the alternate-space picker that
// the tests install (and remove) behind the add buttons, with the duplicate question answered
// "No", "Yes", "Yes to all" and "Cancel".
#include "ui/fix-action-panes/GMOvChangeRemapAltCS.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/paneframework/widgets/GMOvRemapAlternateListModel.h"
#include "visitors/editing/GOVChangeRemapAltCS.h"
#include "visitors/services/GOVCMYKColorLibrary.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace gmovchangeremapaltcstest {

using boundwidgets::Build;
using boundwidgets::Find;
using Remap = GOVChangeRemapAltCS;

// Adds nothing to its base; the type exists so that these tests run as a suite of their own name.
class GMOvChangeRemapAltCSTest : public panetest::LandedPaneTest {};

// Plain pointers into a pane, usable while that pane lives. A member can be null where the lookup
// finds nothing, so the tests assert the ones they use before touching them.
struct PaneWidgets {
    QTableView* table;
    QAbstractButton* add;
    QAbstractButton* remove;
    QAbstractButton* addNew;
    QAbstractButton* removeAll;
    QAbstractButton* addColors;
};

// Filled by position: the order here has to match the order of the members. Five of them share one
// type, so two swapped lines would still compile and the tests would press the wrong button.
PaneWidgets WidgetsOf(const QWidget* pane) {
    return {Find<QTableView>(pane, QStringLiteral("UserMapping")),
            Find<QAbstractButton>(pane, QStringLiteral("AddColor")),
            Find<QAbstractButton>(pane, QStringLiteral("RemoveColors")),
            Find<QAbstractButton>(pane, QStringLiteral("AddNewColor")),
            Find<QAbstractButton>(pane, QStringLiteral("RemoveAllColors")),
            Find<QAbstractButton>(pane, QStringLiteral("AddColors"))};
}

// "name c m y k" per colour of the first library the action holds, components as fractions.
std::vector<std::string> Colours(const GOVisitorBase& visitor) {
    // Read from the action's setting and not from the pane, so a test compares what was stored
    // with what Rows finds on screen.
    const auto libraries = panetest::SettingOf<GTable<GOVCMYKColorLibrary>>(visitor, "UserMapping");
    std::vector<std::string> colours;
    // No library and a library without colours both give an empty list. A test that has to tell
    // them apart counts the libraries itself, as the removal test does after "Remove All".
    if (libraries.GetCount() == 0)
        return colours;
    const GOVCMYKColorLibrary& library = libraries[0];
    for (int32_t i = 0; i < library.GetColorCount(); ++i) {
        const GOVCMYKColorEntry& entry = library.GetColor(i);
        QString text =
            QString::fromStdString(GString::ToStdString(entry.mName, GUtf8EncodingGet()));
        // QString::number keeps six significant digits, which hides the noise of binary fractions:
        // 0.1 * 3 is 0.30000000000000004 as a double but reads "0.3" here, so plain texts can be
        // compared.
        for (double value : {entry.mCyan, entry.mMagenta, entry.mYellow, entry.mBlack})
            text += QLatin1Char(' ') + QString::number(value);
        colours.push_back(text.toStdString());
    }
    return colours;
}

// What the table shows, a row as "name c m y k" in percent.
std::vector<std::string> Rows(const QTableView* table) {
    // Goes through the model's display data, so it gives the texts as the view receives them: a
    // stored cyan of 0.1 is compared as "10" here and as "0.1" in Colours.
    std::vector<std::string> rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows.push_back(cells.join(QLatin1Char(' ')).toStdString());
    }
    return rows;
}

// Select without Clear adds to what is already selected, so two calls leave two rows selected. The
// Rows flag widens the one index in column 0 to the whole row.
void SelectRow(QTableView* table, int row) {
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Packs the entries into one library inside a table of one, the shape Colours reads. Call it
// before Build, so that the pane starts out with these rows.
void StoreColours(GOVisitorBase& visitor, const std::vector<GOVCMYKColorEntry>& entries) {
    GOVCMYKColorLibrary library;
    for (const GOVCMYKColorEntry& entry : entries)
        library.SetColor(entry);
    GTable<GOVCMYKColorLibrary> libraries;
    libraries.Append(library);
    visitor.SetSetting(
        GBuffer("UserMapping"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GOVCMYKColorLibrary>>(libraries)));
    visitor.LoadSettings();
}

// The first pane lives in an inner block and is gone before the setting is examined, so the
// colours found afterwards are held by the action and not by a widget.
TEST_F(GMOvChangeRemapAltCSTest, NewColoursAreNamedInTurnStoredAndReadBack) {
    const auto visitor = Create<Remap>(Remap::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // The class name proves that the factory chose the dedicated pane and not a general one
        // that happens to have similar widgets.
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvChangeRemapAltCS");
        const PaneWidgets w = WidgetsOf(pane.get());
        // Stops the test here if a widget was not found; the lines below dereference these
        // pointers without a further check.
        ASSERT_TRUE(w.table && w.add && w.remove && w.addNew && w.removeAll && w.addColors);
        QStringList headers;
        for (int column = 0; column < w.table->model()->columnCount(); ++column)
            headers << w.table->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Name", "C", "M", "Y", "K"}));
        EXPECT_TRUE(w.table->verticalHeader()->isHidden());
        EXPECT_EQ(w.table->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_FALSE(w.table->showGrid());
        EXPECT_EQ(w.table->columnWidth(1), 72);
        EXPECT_EQ(w.table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        EXPECT_EQ(w.table->horizontalHeader()->sectionResizeMode(4), QHeaderView::Fixed);
        EXPECT_EQ(w.table->model()->rowCount(), 0);
        EXPECT_EQ(w.addNew->text(), QStringLiteral("Add New Color"));
        EXPECT_EQ(w.removeAll->text(), QStringLiteral("Remove All"));
        EXPECT_EQ(w.addColors->text(), QStringLiteral("Add Colors..."));
        // No pickers in this system: their buttons are not shown.
        EXPECT_TRUE(w.add->isHidden());
        EXPECT_TRUE(w.addColors->isHidden());
        EXPECT_FALSE(w.addNew->isHidden());
        // The table is empty at this point, so there is no selection that could enable either
        // removal button.
        EXPECT_FALSE(w.remove->isEnabled());
        EXPECT_FALSE(w.removeAll->isEnabled());

        // The string form of SIGNAL is looked up in the pane's meta-object at run time, so the
        // static type that Build returns does not have to declare the signal.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // The first click gets the plain name. The second finds it taken and gets the number 2, so
        // there is no "Color name 1". Each click has to announce itself once, hence a count of
        // two.
        w.addNew->click();
        w.addNew->click();
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(Rows(w.table),
                  (std::vector<std::string>{"Color name 0 0 0 100", "Color name 2 0 0 0 100"}));
        EXPECT_FALSE(w.table->selectionModel()->hasSelection()) << "no row is put into editing";
    }
    // The same black as in the table above, in the other unit: 100 percent on screen is the
    // fraction 1 in the setting.
    const std::vector<std::string> stored = {"Color name 0 0 0 1", "Color name 2 0 0 0 1"};
    EXPECT_EQ(Colours(*visitor), stored);
    GOVCMYKColorEntry found;
    // Asks the action's own lookup by name, so the new colour has to be known to the action itself
    // and not just be present in the setting.
    EXPECT_TRUE(visitor->FindColor(GString("Color name 2"), found));

    // A second pane over the same action has nothing but the stored setting to build its rows
    // from.
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Rows(WidgetsOf(rebuilt.get()).table),
              (std::vector<std::string>{"Color name 0 0 0 100", "Color name 2 0 0 0 100"}));
    // Takes the colours through the stored record into another action, which has to hold the same
    // two entries in the same order.
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Colours(*read), stored);
}

TEST_F(GMOvChangeRemapAltCSTest, RemovingTakesTheSelectedRowsOrAll) {
    const auto visitor = Create<Remap>(Remap::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    std::vector<GOVCMYKColorEntry> entries;
    // Gives A to G with cyan rising in steps of 0.1, so a surviving row can be told by its name
    // and by its value: row 2 is "C 0.2 0 0 0" and row 5 is "F 0.5 0 0 0".
    for (int i = 0; i < 7; ++i)
        entries.emplace_back(GString(std::string(1, char('A' + i)).c_str()), 0.1 * i, 0, 0, 0);
    StoreColours(*visitor, entries);
    const auto pane = Build(visitor.get());
    const PaneWidgets w = WidgetsOf(pane.get());
    ASSERT_TRUE(w.table && w.remove && w.removeAll);
    EXPECT_EQ(w.table->model()->rowCount(), 7);
    // Rows but no selection: nothing to remove.
    EXPECT_FALSE(w.remove->isEnabled());
    EXPECT_FALSE(w.removeAll->isEnabled());
    // Two rows that are not neighbours, selected from the bottom up. Taking out row 2 first would
    // move F from 5 to 4, and a removal that still used index 5 would hit G. The expected list
    // keeps G and loses C and F.
    SelectRow(w.table, 5);
    SelectRow(w.table, 2);
    EXPECT_TRUE(w.remove->isEnabled());
    EXPECT_TRUE(w.removeAll->isEnabled());
    w.remove->click();
    EXPECT_EQ(Colours(*visitor),
              (std::vector<std::string>{"A 0 0 0 0", "B 0.1 0 0 0", "D 0.3 0 0 0", "E 0.4 0 0 0",
                                        "G 0.6 0 0 0"}));
    EXPECT_EQ(w.table->model()->rowCount(), 5);
    // The selection went away with the removed rows, so the button is off again although five rows
    // remain.
    EXPECT_FALSE(w.remove->isEnabled());
    // "Remove All" needs a selection too, and click() on a disabled button does nothing. Without
    // this line the five rows would stay.
    SelectRow(w.table, 0);
    w.removeAll->click();
    EXPECT_TRUE(Colours(*visitor).empty());
    EXPECT_EQ(w.table->model()->rowCount(), 0);
    EXPECT_FALSE(w.removeAll->isEnabled());
    // The library outlives its colours: the table still holds one, now empty. Colours alone could
    // not show this, as it returns an empty list either way.
    EXPECT_EQ(panetest::SettingOf<GTable<GOVCMYKColorLibrary>>(*visitor, "UserMapping").GetCount(),
              1);
}

TEST_F(GMOvChangeRemapAltCSTest, CellEditsAreCheckedBeforeTheyAreStored) {
    const auto visitor = Create<Remap>(Remap::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    StoreColours(*visitor, {GOVCMYKColorEntry(GString("Gold"), 0, 0.2, 0.8, 0),
                            GOVCMYKColorEntry(GString("Teal"), 0.9, 0, 0.4, 0)});
    const auto pane = Build(visitor.get());
    QTableView* table = WidgetsOf(pane.get()).table;
    ASSERT_NE(table, nullptr);
    QAbstractItemModel* model = table->model();
    // The cases share one action and one pane and build on each other: the 0.5 stored by the
    // second is expected by the third and fourth, and the fourth needs the "Aqua" of the third.
    // They cannot be reordered or run singly.
    const struct {
        const char* what;
        int row;
        int column;
        QVariant value;
        std::vector<std::string> stored;
        const char* shownName;
    } cases[] = {
        {"C to 150 keeps the old value",
         0,
         1,
         150,
         {"Gold 0 0.2 0.8 0", "Teal 0.9 0 0.4 0"},
         "Gold"},
        {"C to 50 stores 0.5", 0, 1, 50, {"Gold 0.5 0.2 0.8 0", "Teal 0.9 0 0.4 0"}, "Gold"},
        {"a new name",
         1,
         0,
         QStringLiteral("Aqua"),
         {"Gold 0.5 0.2 0.8 0", "Aqua 0.9 0 0.4 0"},
         "Aqua"},
        {"the name of the other row is refused",
         1,
         0,
         QStringLiteral("Gold"),
         {"Gold 0.5 0.2 0.8 0", "Aqua 0.9 0 0.4 0"},
         "Aqua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        // The model reports success for a refused edit as well, so the return value does not tell
        // whether the value was taken; the stored colours and the shown name below do.
        EXPECT_TRUE(model->setData(model->index(c.row, c.column), c.value, Qt::EditRole));
        // One notification per edit, refused ones included. The spy is made anew for each case, so
        // the count does not add up over the cases.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(Colours(*visitor), c.stored);
        EXPECT_EQ(model->index(c.row, 0).data().toString(), QString::fromLatin1(c.shownName));
    }
    // After the last case the record has to carry the accepted edits and no trace of the 150 or
    // the second "Gold".
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Colours(*read), (std::vector<std::string>{"Gold 0.5 0.2 0.8 0", "Aqua 0.9 0 0.4 0"}));
}

// A stored table without a library (which the action never publishes) shows no rows and takes
// a library for the first colour; a table that turns into another type leaves the buttons
// without effect instead of failing in the middle of a click.
TEST_F(GMOvChangeRemapAltCSTest, TablesWithoutALibraryOrOfAnotherTypeAreSurvived) {
    const auto action = Create<Remap>(Remap::kVisitorID);
    ASSERT_NE(action, nullptr);
    const auto visitor = boundwidgets::Mimic(*action);
    visitor->Declare("UserMapping", GTable<GOVCMYKColorLibrary>());
    const auto pane = Build(visitor.get());
    ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeRemapAltCS");
    const PaneWidgets w = WidgetsOf(pane.get());
    ASSERT_TRUE(w.table && w.addNew && w.removeAll);
    EXPECT_EQ(w.table->model()->rowCount(), 0);
    // With no library to put the colour into, the click has to create one first; the checks below
    // look at its count, its name and its single colour.
    w.addNew->click();
    const auto libraries =
        panetest::SettingOf<GTable<GOVCMYKColorLibrary>>(*visitor, "UserMapping");
    ASSERT_EQ(libraries.GetCount(), 1);
    EXPECT_EQ(libraries[0].GetName(), GString("CMYK Color Library"));
    EXPECT_EQ(Colours(*visitor), (std::vector<std::string>{"Color name 0 0 0 1"}));

    // Changes the setting underneath the living pane: the table model was built over a table and
    // now meets a text.
    visitor->SetSetting(GBuffer("UserMapping"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("x"))));
    QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
    w.addNew->click();
    // The selection enables "Remove All". Left out, the click below would be ignored for that
    // reason alone and would prove nothing about the foreign type.
    SelectRow(w.table, 0);
    w.removeAll->click();
    EXPECT_EQ(changed.count(), 0);
    // The setting still holds the text: neither click replaced it with a table.
    EXPECT_EQ(boundwidgets::ValueText(*visitor, "UserMapping"), "?");
    // The row of the earlier click stays on screen, since neither button got as far as changing
    // the rows.
    EXPECT_EQ(w.table->model()->rowCount(), 1);
}

// The pickers the tests put behind the add buttons.
struct Picked {
    std::string name;
    // Not owned here. The space has to live for as long as colours made from it are in use.
    GOColorSpaceResource* space;
    double tint; // for a Separation
    // Four values make a CMYK colour. Left empty, the tint is used in its place.
    std::vector<double> cmyk;
};

// Chooses the kind of value by the number of components: {"Gold", gold, 1.0, {}} has none and
// becomes a tint of 1, {"Teal", cmyk, 0, {0.9, 0, 0.4, 0}} has four and becomes a CMYK value. The
// caller owns the result.
std::unique_ptr<GOVLibraryColor> MakeColour(const Picked& p) {
    std::unique_ptr<GOColorValue> value;
    if (p.cmyk.size() == 4)
        value = std::make_unique<GOCMYKValue>(p.cmyk[0], p.cmyk[1], p.cmyk[2], p.cmyk[3]);
    else
        value = std::make_unique<GOTintValue>(p.tint);
    return std::make_unique<GOVLibraryColor>(GString(p.name.c_str()),
                                             GOColorSpec(p.space, std::move(value)));
}

// The pickers are free functions without a context of their own, so a test hands them their
// colours and their answer, and reads back the request, through these globals.
std::vector<Picked> gOffered;
// Starts at a value that the test does not expect, so finding 1 later shows that PickOne ran.
int32_t gPickMode = -1;
// 2 stands for a choice made, 0 for none. PickersInstalled puts it back to 2 at its end.
int32_t gPickAnswer = 2;

// Hands out a colour whatever the answer is, so a pane that looked at the colour and not at the
// answer would be caught by the case with 0.
int32_t PickOne(int32_t mode, std::unique_ptr<GOVLibraryColor>& out) {
    gPickMode = mode;
    if (!gOffered.empty())
        out = MakeColour(gOffered.front());
    return gPickAnswer;
}

// Builds new colours on each call, because ownership passes to the caller. Like PickOne it fills
// the result even when the answer is 0.
int32_t PickMany(std::vector<std::unique_ptr<GOVLibraryColor>>& out) {
    for (const Picked& p : gOffered)
        out.push_back(MakeColour(p));
    return gPickAnswer;
}

// Installs both pickers and keeps the callbacks that were there before, to put them back at the
// end. Create it before the pane: the add buttons are shown or hidden according to the pickers
// present when the pane is built.
class PickersInstalled {
public:
    PickersInstalled()
        : mOne(InstallColorLookupCallback(&PickOne)),
          mMany(InstallAltSpaceLookupCallback(&PickMany)) {}
    ~PickersInstalled() {
        InstallColorLookupCallback(mOne);
        InstallAltSpaceLookupCallback(mMany);
        // The globals outlive a test, so the colours and the answer go back to their starting
        // values for the next user.
        gOffered.clear();
        gPickAnswer = 2;
    }

private:
    GOVColorLookupCallback mOne;
    GOVAltSpaceLookupCallback mMany;
};

TEST_F(GMOvChangeRemapAltCSTest, TheColourPickerAddsOneColourAndAsksAboutADuplicate) {
    // Declared first and therefore destroyed last: the "Gold" space is created in this document
    // and is used by the colours below.
    GODocument host(true);
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0);
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    const auto visitor = Create<Remap>(Remap::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // Declared ahead of the pane, so the pane goes first and never lives on without the
        // pickers it was built with.
        const PickersInstalled pickers;
        const auto pane = Build(visitor.get());
        const PaneWidgets w = WidgetsOf(pane.get());
        ASSERT_TRUE(w.add && w.addColors);
        EXPECT_FALSE(w.add->isHidden());
        EXPECT_FALSE(w.addColors->isHidden());

        // The separation at full tint: its alternate's CMYK.
        gOffered = {{"Gold", gold, 1.0, {}}};
        w.add->click();
        // The single-colour button sends request 1.
        EXPECT_EQ(gPickMode, 1);
        EXPECT_EQ(Colours(*visitor), (std::vector<std::string>{"Gold 0 0.2 0.8 0"}));

        // Not chosen: nothing.
        gOffered = {{"Teal", cmyk, 0, {0.9, 0, 0.4, 0}}};
        gPickAnswer = 0;
        w.add->click();
        EXPECT_EQ(Colours(*visitor), (std::vector<std::string>{"Gold 0 0.2 0.8 0"}));
        gPickAnswer = 2;

        // A name present: asked once, "No" keeps everything, "Yes" overrides.
        gOffered = {{"Gold", cmyk, 0, {0.1, 0.2, 0.3, 0.4}}};
        {
            // Has to be in place before the click, because click() returns only after the box has
            // been answered.
            uitest::MessageBoxPress no(QMessageBox::No);
            w.add->click();
            EXPECT_TRUE(no.Ran());
            EXPECT_EQ(no.Title(), QStringLiteral("Duplicate color"));
            EXPECT_EQ(
                no.Text(),
                QStringLiteral("Gold is already present in the list. Do you wish to override it?"));
            EXPECT_EQ(no.Buttons(), QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(Colours(*visitor), (std::vector<std::string>{"Gold 0 0.2 0.8 0"}));
        {
            uitest::MessageBoxPress yes(QMessageBox::Yes);
            w.add->click();
            EXPECT_TRUE(yes.Ran());
        }
        // The override replaces the values under the old name; a second "Gold" would show up as
        // another entry.
        EXPECT_EQ(Colours(*visitor), (std::vector<std::string>{"Gold 0.1 0.2 0.3 0.4"}));
        EXPECT_EQ(Rows(w.table), (std::vector<std::string>{"Gold 10 20 30 40"}));
    }
    // The pickers removed again: a new pane hides their buttons.
    const auto pane = Build(visitor.get());
    EXPECT_TRUE(WidgetsOf(pane.get()).add->isHidden());
    EXPECT_TRUE(WidgetsOf(pane.get()).addColors->isHidden());
}

// Answers the message boxes shown while it lives in turn with the buttons given; a box beyond
// them is rejected and counted.
class BoxAnswers {
public:
    // The state sits in a shared_ptr and the timer gets a weak_ptr only, so a poll that fires
    // after this object is gone finds nothing and stops. With a delay of 0 the first poll waits
    // for an event loop to run, which the first modal box provides while click() is still blocked.
    explicit BoxAnswers(std::vector<QMessageBox::StandardButton> answers)
        : mState(std::make_shared<State>()) {
        mState->answers = std::move(answers);
        std::weak_ptr<State> weak = mState;
        QTimer::singleShot(0, [weak] { Poll(weak); });
    }
    // A poll that comes later either cannot lock the state any more or sees this flag; in both
    // cases it returns without starting another timer.
    ~BoxAnswers() { mState->finished = true; }
    // Copies would share one state, and the first of them to be destroyed would end the polling
    // for the others.
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    size_t Answered() const { return mState->next; }
    int Unexpected() const { return mState->unexpected; }
    QMessageBox::StandardButtons FirstButtons() const { return mState->firstButtons; }

private:
    struct State {
        std::vector<QMessageBox::StandardButton> answers;
        // Index of the next answer and at the same time the number of answers given.
        size_t next = 0;
        int unexpected = 0;
        QMessageBox::StandardButtons firstButtons;
        bool finished = false;
    };

    // Handles at most one box per round and then sets up the next round, so the answers No, Yes,
    // Cancel take at least three rounds. A modal window that is no message box is left alone.
    static void Poll(const std::weak_ptr<State>& weak) {
        std::shared_ptr<State> state = weak.lock();
        if (!state || state->finished)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (state->next == 0)
                state->firstButtons = box->standardButtons();
            // Null when the answers are used up, and also when the box does not have the button
            // asked for; both count as unexpected.
            QAbstractButton* button = state->next < state->answers.size()
                                          ? box->button(state->answers[state->next])
                                          : nullptr;
            if (button) {
                ++state->next;
                button->click();
            } else {
                ++state->unexpected;
                // Closes the box anyway: left open, it would block the click that raised it and
                // the test would hang, not fail.
                box->reject();
            }
        }
        QTimer::singleShot(uitest::kModalPollMilliseconds, [weak] { Poll(weak); });
    }

    std::shared_ptr<State> mState;
};

TEST_F(GMOvChangeRemapAltCSTest, TheAlternateSpacePickerAddsColoursInBatches) {
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    // Pure cyan, magenta and yellow, so an overridden entry differs plainly from an untouched one:
    // A has 1 before and 0.2 after.
    const std::vector<GOVCMYKColorEntry> before = {GOVCMYKColorEntry(GString("A"), 1, 0, 0, 0),
                                                   GOVCMYKColorEntry(GString("B"), 0, 1, 0, 0),
                                                   GOVCMYKColorEntry(GString("C"), 0, 0, 1, 0)};
    // "New" comes first and is no duplicate, so it is taken without a question. The other three
    // then each meet an entry of the same name, in the order A, B, C.
    const std::vector<Picked> offered = {{"New", cmyk, 0, {0.5, 0, 0, 0}},
                                         {"A", cmyk, 0, {0.2, 0, 0, 0}},
                                         {"B", cmyk, 0, {0.3, 0, 0, 0}},
                                         {"C", cmyk, 0, {0.4, 0, 0, 0}}};
    using B = QMessageBox;
    // In the third case A is asked about and keeps 1, B is asked about and becomes 0.3, and the
    // question about C ends the batch, so C keeps its yellow. The first case needs one answer for
    // three duplicates.
    const struct {
        const char* what;
        std::vector<QMessageBox::StandardButton> answers;
        std::vector<std::string> stored;
    } cases[] = {
        {"yes to all overrides the later duplicates without asking",
         {B::YesToAll},
         {"A 0.2 0 0 0", "B 0.3 0 0 0", "C 0.4 0 0 0", "New 0.5 0 0 0"}},
        {"cancel stops at once and keeps what was accepted before",
         {B::Cancel},
         {"A 1 0 0 0", "B 0 1 0 0", "C 0 0 1 0", "New 0.5 0 0 0"}},
        {"no passes over one colour, yes overrides the next, cancel stops",
         {B::No, B::Yes, B::Cancel},
         {"A 1 0 0 0", "B 0.3 0 0 0", "C 0 0 1 0", "New 0.5 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PickersInstalled pickers;
        const auto visitor = Create<Remap>(Remap::kVisitorID);
        ASSERT_NE(visitor, nullptr);
        StoreColours(*visitor, before);
        const auto pane = Build(visitor.get());
        const PaneWidgets w = WidgetsOf(pane.get());
        ASSERT_TRUE(w.addColors && w.table);
        // Set again in each round, because the pickers of the round before cleared the list when
        // they went.
        gOffered = offered;
        {
            const BoxAnswers answers(c.answers);
            w.addColors->click();
            // Fewer answers than listed means that a question did not come; one too many shows up
            // as unexpected on the next line.
            EXPECT_EQ(answers.Answered(), c.answers.size());
            EXPECT_EQ(answers.Unexpected(), 0);
            EXPECT_EQ(answers.FirstButtons(), B::Yes | B::No | B::YesToAll | B::Cancel);
        }
        EXPECT_EQ(Colours(*visitor), c.stored);
        // Four in each case: the three old names plus "New". An override changes a row and adds
        // none.
        EXPECT_EQ(w.table->model()->rowCount(), 4);
    }
    // The picker not answering "chosen": nothing changes.
    const PickersInstalled pickers;
    const auto visitor = Create<Remap>(Remap::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    StoreColours(*visitor, before);
    const auto pane = Build(visitor.get());
    gOffered = offered;
    // The colours are offered nevertheless, so the unchanged list below is due to the answer and
    // not to an empty offer.
    gPickAnswer = 0;
    WidgetsOf(pane.get()).addColors->click();
    EXPECT_EQ(Colours(*visitor), (std::vector<std::string>{"A 1 0 0 0", "B 0 1 0 0", "C 0 0 1 0"}));
}

} // namespace gmovchangeremapaltcstest
