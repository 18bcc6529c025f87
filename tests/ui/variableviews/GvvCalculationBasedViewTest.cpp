// The calculation editor as a user drives it: the line edit storing every change into the graph,
// the keypad and its blank rules, the variable menu, references highlighted and deleted whole,
// the completer, the calculation checker, the plug-in, and a set saved, checked by xmllint,
// reopened and evaluated again.
#include "ui/variableviews/GvvCalculationBasedView.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "tests/variables/CalculationTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePlugin.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/variableviews/GvvCalculationBasedChecker.h"
#include "ui/variableviews/GvvCalculationBasedCompleter.h"
#include "variables/GvCalculationText.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableTypes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

using vvtest::ConstantOperator;
using vvtest::NodeOperator;
using vvtest::Text;
using vvtest::VariableReference;
using vvtest::VariableXml;

// Records the input-method events the line edit receives, leaving them to it.
class CalculationViewFormatSpy : public QObject {
public:
    // Each input-method event replaces the attributes of the one before. Returning false passes
    // the event on; returning true would swallow it and the line edit would never apply the
    // formats.
    bool eventFilter(QObject*, QEvent* event) override {
        // The type check is what makes the cast below valid, as other events are not
        // QInputMethodEvent objects.
        if (event->type() == QEvent::InputMethod)
            last = static_cast<QInputMethodEvent*>(event)->attributes();
        return false;
    }
    QList<QInputMethodEvent::Attribute> last;
};

// Each test opens a set with the calculation C, shows its editor and compares two things after
// every action: the text in the line edit and the operator graph stored in the set. The set
// belongs to mTool, which the views and the graph helpers share, so a change made in the editor is
// visible through Tree at once. OpenCalculation has to run before View, Graph or Tree.
class GvvCalculationBasedViewTest : public vvtest::VariableViewsTest {
protected:
    // Constants a = 3.5 and b = 2, "Width", "wide", "a.b (x)" and "axb", and the calculation C
    // with the given operators (none: a new calculation).
    void OpenCalculation(int rootId = 0, const std::string& operators = std::string()) {
        // Constants use operator ids 1 to 6, and the tests number the operators of C from 10 to
        // keep them apart. The order matters too: C is left out of the variable menu, so menu
        // index 1 is b and index 2 is Width.
        mTool =
            OpenSet("calc", {{"a", "Number", "inline", 1, ConstantOperator(1, "3.5", "Number")},
                             {"b", "Number", "inline", 2, ConstantOperator(2, "2", "Number")},
                             {"C", "Number", "calculationbased", rootId, operators},
                             {"Width", "Number", "inline", 3, ConstantOperator(3, "10", "Number")},
                             {"wide", "Number", "inline", 4, ConstantOperator(4, "1", "Number")},
                             {"a.b (x)", "Number", "inline", 5, ConstantOperator(5, "1", "Number")},
                             {"axb", "Number", "inline", 6, ConstantOperator(6, "1", "Number")}});
        ASSERT_FALSE(mTool.IsNull());
    }
    // The view has no parent and belongs to the caller. It is shown because the completer popup
    // and the refresh of the variable menu depend on a visible editor.
    std::unique_ptr<GvvCalculationBasedView> View(const char* name = "C") {
        auto view = std::make_unique<GvvCalculationBasedView>(mTool, Text(name), nullptr);
        view->show();
        return view;
    }
    // A reference into the set held by mTool. It must be fetched again once OpenCalculation has
    // replaced the tool.
    GvOperatorGraph& Graph(const char* name = "C") {
        return mTool->GetVariableSet().GetVariable(Text(name)).GetGraph();
    }
    // A text form that can be compared, for example multiply(ref(a),2). Text that does not read as
    // a calculation is stored as saveimpossible().
    std::string Tree(const char* name = "C") { return vtest::CalculationTree(Graph(name)); }
    // Finds a keypad key by its exact label and gives null when there is none.
    static QToolButton* Key(GvvCalculationBasedView& view, const QString& text) {
        for (QToolButton* button : view.findChildren<QToolButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    // The cursor is set second because setText moves it to the end of the new text.
    static void SetText(QLineEdit* edit, const QString& text, int cursor) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
    GSmartPtr<GvVariableSetEditorTool> mTool;
};

} // namespace

TEST_F(GvvCalculationBasedViewTest, ANewCalculationStartsInvalidWithTheKeypadInItsGrid) {
    OpenCalculation();
    // The graph has no entries until the editor opens it; opening then puts in the node that marks
    // the calculation as invalid.
    EXPECT_EQ(Graph().GetEntryCount(), 0);
    std::unique_ptr<GvvCalculationBasedView> view = View();
    EXPECT_EQ(Tree(), "saveimpossible()");
    EXPECT_EQ(view->GetLineEdit()->text(), QString());
    EXPECT_EQ(view->GetAddVariableButton()->text(), QStringLiteral("Add Variable"));
    // The button opens the same menu object that other tests trigger actions on, so those tests
    // take the path of a user's click.
    EXPECT_EQ(view->GetAddVariableButton()->menu(), view->GetVariableMenu());

    // A null entry is a cell that must stay empty: the last row has just "0" on the left and "+"
    // on the right.
    const char* const grid[5][4] = {{"(", ")", "Mod", "Clear"},
                                    {"7", "8", "9", "/"},
                                    {"4", "5", "6", "*"},
                                    {"1", "2", "3", "-"},
                                    {"0", nullptr, nullptr, "+"}};
    QToolButton* seven = Key(*view, QStringLiteral("7"));
    ASSERT_NE(seven, nullptr);
    // The grid is reached through one of its keys, since the view is not asked for its keypad
    // directly.
    auto* layout = qobject_cast<QGridLayout*>(seven->parentWidget()->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->sizeConstraint(), QLayout::SetFixedSize);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            QLayoutItem* item = layout->itemAtPosition(row, column);
            if (!grid[row][column]) {
                EXPECT_EQ(item, nullptr);
                continue;
            }
            ASSERT_NE(item, nullptr);
            auto* key = qobject_cast<QToolButton*>(item->widget());
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->text(), QString::fromLatin1(grid[row][column]));
            // An ordinary button with the same label gives the base size, because absolute sizes
            // depend on the style and font in use.
            QToolButton plain;
            plain.setText(key->text());
            const QSize hint = key->sizeHint();
            EXPECT_EQ(hint.height(), plain.sizeHint().height() + 20);
            // A key is 20 higher than the plain button and at least as wide as it is high. A plain
            // hint of 30 by 22 would give 42 by 42.
            EXPECT_EQ(hint.width(), std::max(plain.sizeHint().width(), hint.height()));
            EXPECT_EQ(key->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        }
    }
}

TEST_F(GvvCalculationBasedViewTest, CalculationsOpenInPrintedFormOrEmpty) {
    struct Case {
        const char* name;
        int root;
        std::string operators;
        const char* text;
    };
    // A product with -1 prints as a sign, hence "-[b]". The operator "not" has no form in this
    // editor, so its line is empty while its graph must survive.
    const std::vector<Case> cases = {
        {"sum", 10,
         NodeOperator(10, "add", {11, 13}) + VariableReference(11, "a") +
             ConstantOperator(13, "2.5", "Number"),
         "[a] + 2.5"},
        {"negation", 10,
         NodeOperator(10, "multiply", {11, 12}) + ConstantOperator(11, "-1", "Number") +
             VariableReference(12, "b"),
         "-[b]"},
        {"invalid", 10, NodeOperator(10, "saveimpossible", {}), ""},
        {"other operator", 10,
         NodeOperator(10, "not", {11}) + ConstantOperator(11, "true", "Boolean"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCalculation(c.root, c.operators);
        // Taken before the view exists. A graph that already has operators must be left alone on
        // opening, even when the line edit cannot show it.
        const std::string before = Tree();
        std::unique_ptr<GvvCalculationBasedView> view = View();
        EXPECT_EQ(view->GetLineEdit()->text(), QString::fromUtf8(c.text));
        // Opening stores nothing.
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(GvvCalculationBasedViewTest, SeveralRootsOpenEmptyAndTheFirstKeystrokeReplacesThem) {
    OpenCalculation();
    GvOperatorGraph& graph = Graph();
    SetCalculationText(graph, Text("[a]"));
    GvOperatorGraph other;
    SetCalculationText(other, Text("[b]"));
    // Adding the root of a second graph gives C two roots, a state that typing in one line edit
    // would not produce.
    graph.AddNode(other.GetRoot());
    ASSERT_EQ(graph.GetRoots().GetCount(), 2);
    std::unique_ptr<GvvCalculationBasedView> view;
    // The graph has no single root to print. Opening must neither throw nor tidy the graph, so
    // both roots are counted again below.
    EXPECT_NO_THROW(view = View());
    EXPECT_EQ(graph.GetRoots().GetCount(), 2);
    EXPECT_EQ(view->GetLineEdit()->text(), QString());
    QTest::keyClicks(view->GetLineEdit(), "4");
    // The first stored change replaces the whole graph: both references are gone and just the
    // constant 4 is left.
    EXPECT_EQ(Tree(), "4");
}

TEST_F(GvvCalculationBasedViewTest, EveryChangeIsStoredAtOnce) {
    OpenCalculation();
    std::unique_ptr<GvvCalculationBasedView> view = View();
    QLineEdit* edit = view->GetLineEdit();
    // Every character is a separate key press and so a separate store. After "[a]*" the right
    // operand is missing and the invalid node is stored; the "2" then completes the product.
    QTest::keyClicks(edit, "[a]*");
    EXPECT_EQ(Tree(), "saveimpossible()");
    QTest::keyClicks(edit, "2");
    EXPECT_EQ(Tree(), "multiply(ref(a),2)");
    QTest::mouseClick(Key(*view, QStringLiteral("Clear")), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QString());
    // Clearing is stored like any other change, so the old product does not linger in the graph
    // behind an empty line.
    EXPECT_EQ(Tree(), "saveimpossible()");
}

TEST_F(GvvCalculationBasedViewTest, KeysInsertTheirTokensWithTheBlankRules) {
    OpenCalculation();
    std::unique_ptr<GvvCalculationBasedView> view = View();
    QLineEdit* edit = view->GetLineEdit();
    struct Case {
        const char* text;
        int cursor;
        const char* key;
        const char* result;
        int selectFrom; // -1: no selection
    };
    // A digit joins a number to its left, so 12 and 3 give 123. After a reference or an operator a
    // blank is put in, unless one is already there. At the start of the text, or when the text to
    // the left does not read, the key is inserted bare.
    const Case cases[] = {
        {"12", 2, "3", "123", -1},
        {"", 0, "7", "7", -1},
        {"[a]", 3, "3", "[a] 3", -1},
        {"[a]", 3, "+", "[a] +", -1},
        {"[a] +", 5, "2", "[a] + 2", -1},
        {"[a] + ", 6, "2", "[a] + 2", -1},
        {"( ", 2, "5", "( 5", -1},
        {"[a] )", 5, "3", "[a] )3", -1}, // the text left of the cursor does not read
        {"1", 0, "(", "(1", -1},
        {"[a]", 3, "Mod", "[a] Mod", -1},
        {"[a]", 3, "Clear", "", -1},
        {"12", 2, "9", "9", 0}, // the selection is replaced
        {"12 + 4", 4, "*", "12 * 4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        SetText(edit, QString::fromUtf8(c.text), c.cursor);
        // The second argument is a length. In the last row 4 - 3 selects one character, the "+",
        // which the key then replaces to give "12 * 4".
        if (c.selectFrom >= 0)
            edit->setSelection(c.selectFrom, c.cursor - c.selectFrom);
        QToolButton* key = Key(*view, QString::fromUtf8(c.key));
        ASSERT_NE(key, nullptr);
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result));
        GvOperatorGraph expected;
        // The expected tree is built from the expected text, so it also fits results that do not
        // read, such as "[a] +", without listing a tree for each row.
        SetCalculationText(expected, Text(c.result));
        EXPECT_EQ(Tree(), vtest::CalculationTree(expected));
    }
}

TEST_F(GvvCalculationBasedViewTest, TheMenuListsTheOtherVariablesAndInsertsAReference) {
    OpenCalculation();
    std::unique_ptr<GvvCalculationBasedView> view = View();
    // The variables come in the order of the set, not sorted, and without C itself.
    QStringList names;
    for (QAction* action : view->GetVariableMenu()->actions())
        names << action->text();
    EXPECT_EQ(names, (QStringList{"a", "b", "Width", "wide", "a.b (x)", "axb"}));

    QLineEdit* edit = view->GetLineEdit();
    SetText(edit, QStringLiteral("[a]+1"), 4);
    // The cursor stands after "+", with "1" to its right, so the reference gets a blank on both
    // sides.
    view->GetVariableMenu()->actions().at(1)->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("[a]+ [b] 1"));
    // Two operands in a row: stored as the invalid calculation it is.
    EXPECT_EQ(Tree(), "saveimpossible()");
    // At the end no blank follows.
    SetText(edit, QStringLiteral("[a] *"), 5);
    view->GetVariableMenu()->actions().at(2)->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("[a] * [Width]"));
    EXPECT_EQ(Tree(), "multiply(ref(a),ref(Width))");

    // A variable added later is listed once the line edit is shown again.
    mTool->GetVariableSet().AddVariable(Text("late ] one"), GName(kGvSourceTypeInline), 0);
    // The menu is refreshed when the line edit is shown, so the view is hidden and shown again to
    // pick up the new variable.
    view->hide();
    view->show();
    // Fatal on a mismatch, because the access to index 6 below needs seven actions.
    ASSERT_EQ(view->GetVariableMenu()->actions().size(), 7);
    SetText(edit, QString(), 0);
    view->GetVariableMenu()->actions().at(6)->trigger();
    // A "]" inside a name is escaped with a backslash, as it would otherwise end the reference.
    // The stored reference carries the plain name again.
    EXPECT_EQ(edit->text(), QStringLiteral("[late \\] one]"));
    EXPECT_EQ(Tree(), "ref(late ] one)");
}

TEST_F(GvvCalculationBasedViewTest, ALoneVariableGetsNoMenuAndNoPopup) {
    // The set holds nothing but C, which cannot be offered to itself, so there is nothing to list.
    mTool = OpenSet("alone", {{"C", "Number", "calculationbased", 0, ""}});
    std::unique_ptr<GvvCalculationBasedView> view = View();
    EXPECT_TRUE(view->GetVariableMenu()->actions().isEmpty());
    // With nothing to offer the popup stays closed, yet the bracket must still arrive in the text.
    QTest::keyClicks(view->GetLineEdit(), "[");
    EXPECT_FALSE(view->GetCompleter()->GetPopup()->isVisible());
    EXPECT_EQ(view->GetLineEdit()->text(), QStringLiteral("["));
}

TEST_F(GvvCalculationBasedViewTest, ReferencesAreDeletedWhole) {
    OpenCalculation();
    std::unique_ptr<GvvCalculationBasedView> view = View();
    QLineEdit* edit = view->GetLineEdit();
    struct Case {
        const char* text;
        int cursor;
        Qt::Key key;
        const char* result;
        int cursorAfter;
    };
    // Backspace right after the "]" or Delete right before the "[" takes the whole reference. With
    // the cursor inside the brackets a single letter goes. Escapes count: in [x\]y] the first "]"
    // belongs to the name, so all six characters are removed; in [a\\] the backslash is the
    // escaped one and the "]" closes.
    const Case cases[] = {
        {"[Width] * 2", 7, Qt::Key_Backspace, " * 2", 0},
        {"2 * [Width]", 4, Qt::Key_Delete, "2 * ", 4},
        {"2 * [Width]", 11, Qt::Key_Backspace, "2 * ", 4},
        {"[Width]", 6, Qt::Key_Backspace, "[Widt]", 5},
        {"[Width]", 1, Qt::Key_Delete, "[idth]", 1},
        {"[x\\]y] + 1", 6, Qt::Key_Backspace, " + 1", 0},
        {"[a\\\\] + [b]", 5, Qt::Key_Backspace, " + [b]", 0},
        {"[a] [b]", 7, Qt::Key_Backspace, "[a] ", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetText(edit, QString::fromUtf8(c.text), c.cursor);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result));
        // After a whole reference is removed, the cursor stands where its "[" was: for "2 *
        // [Width]" that is 4 from either side.
        EXPECT_EQ(edit->cursorPosition(), c.cursorAfter);
        GvOperatorGraph expected;
        SetCalculationText(expected, Text(c.result));
        // The deletion has to be stored as well, not just shown, so the tree is compared with the
        // one the remaining text gives.
        EXPECT_EQ(Tree(), vtest::CalculationTree(expected));
    }
}

TEST_F(GvvCalculationBasedViewTest, ReferencesAreHighlightedThroughTheInputMethod) {
    OpenCalculation();
    std::unique_ptr<GvvCalculationBasedView> view = View();
    QLineEdit* edit = view->GetLineEdit();
    CalculationViewFormatSpy spy;
    edit->installEventFilter(&spy);
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> ranges;
    };
    // Ranges are pairs of start and length. In the first row "[a] + 2 * " takes ten characters, so
    // [Width] starts at 10 with length 7. A bracket that is never closed is no reference.
    const std::vector<Case> cases = {
        {"[a] + 2 * [Width]", {{0, 3}, {10, 7}}},
        {"[x\\]y] - [a\\\\]", {{0, 6}, {9, 5}}},
        {"1 + [open", {}},
        {"[a] + [", {{0, 3}}},
        {"no references", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied first, so that attributes left over from the row before cannot pass for those of
        // this text.
        spy.last.clear();
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(view->GetReferenceRanges(), c.ranges);
        ASSERT_EQ(spy.last.size(), int(c.ranges.size()));
        // Formats in an input-method event are placed relative to the cursor. With the cursor at
        // 17, the end of the first text, the ranges starting at 0 and 10 arrive as -17 and -7.
        const int cursor = edit->cursorPosition();
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            const QInputMethodEvent::Attribute& a = spy.last.at(int(i));
            EXPECT_EQ(a.type, QInputMethodEvent::TextFormat);
            EXPECT_EQ(a.start, c.ranges[i].first - cursor);
            EXPECT_EQ(a.length, c.ranges[i].second);
            const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
            EXPECT_EQ(format.background().color(), QColor(216, 228, 237));
            EXPECT_EQ(format.foreground().color(), QColor(58, 100, 131));
        }
    }
    // The spy is declared after the view and so destroyed before it; it is taken off the line edit
    // while both still exist.
    edit->removeEventFilter(&spy);
}

TEST_F(GvvCalculationBasedViewTest, TheCompleterFiltersByWhatIsTypedAndInsertsTheReference) {
    OpenCalculation();
    std::unique_ptr<GvvCalculationBasedView> view = View();
    // Wide enough for the popup of 200 to sit under the typed text first and to reach the right
    // edge later.
    view->resize(600, view->sizeHint().height());
    QLineEdit* edit = view->GetLineEdit();
    GvvCalculationBasedCompleter* completer = view->GetCompleter();
    QListView* popup = completer->GetPopup();
    // Reads the filter model behind the popup, so the rows are what the filter lets through, in
    // the order offered.
    auto rows = [&] {
        QStringList names;
        for (int i = 0; i < completer->GetFilter()->rowCount(); ++i)
            names << completer->GetFilter()->index(i, 0).data().toString();
        return names;
    };

    QTest::keyClicks(edit, "1 + [");
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->width(), 200);
    // The filter starts after the "[", so at this point it is empty and every variable but C is
    // offered.
    EXPECT_EQ(rows(), (QStringList{"a", "b", "Width", "wide", "a.b (x)", "axb"}));
    // The first row is selected at once, so Return can take an item without an arrow key.
    EXPECT_EQ(popup->currentIndex().row(), 0);
    // Under the text left of the cursor (the platform may shift the window by its frame).
    const QPoint origin = edit->mapFromGlobal(popup->pos());
    EXPECT_NEAR(origin.y(), edit->height(), 4);
    EXPECT_NEAR(origin.x(), edit->fontMetrics().horizontalAdvance(QStringLiteral("1 + [")), 4);
    // Keys go to the popup while it is open, and it has to pass letters on: they show up in the
    // line edit as well as in the filter. Case is ignored, so "wi" finds Width and wide.
    QTest::keyClick(popup, 'w');
    QTest::keyClick(popup, 'i');
    EXPECT_EQ(rows(), (QStringList{"Width", "wide"}));
    EXPECT_EQ(edit->text(), QStringLiteral("1 + [wi"));
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("1 + [wi"));

    // Near the right end the popup is kept inside the line edit.
    SetText(edit, QString(60, QLatin1Char('9')) + QStringLiteral(" + "), 63);
    // The text is 63 characters long, too wide for the popup to start at the cursor. It is moved
    // left until its right edge meets that of the line edit.
    QTest::keyClicks(edit, "[");
    ASSERT_TRUE(popup->isVisible());
    EXPECT_NEAR(edit->mapFromGlobal(popup->pos()).x(), edit->width() - 200, 4);
    QTest::keyClick(popup, Qt::Key_Escape);

    // Characters are matched literally: "." is no wildcard, "(" no group.
    SetText(edit, QString(), 0);
    QTest::keyClicks(edit, "[");
    ASSERT_TRUE(popup->isVisible());
    // Read as a pattern, "a." would also match axb. The "(" typed next would open a group that is
    // never closed.
    QTest::keyClicks(popup, "A.");
    EXPECT_EQ(rows(), (QStringList{"a.b (x)"}));
    QTest::keyClicks(popup, "b (");
    EXPECT_EQ(rows(), (QStringList{"a.b (x)"}));
    // Backspace takes the last letter from the filter and the text.
    QTest::keyClick(popup, Qt::Key_Backspace);
    QTest::keyClick(popup, Qt::Key_Backspace);
    // Three of the five characters typed, "A.b (", are taken back, which leaves "A.".
    QTest::keyClick(popup, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("[A."));
    EXPECT_EQ(rows(), (QStringList{"a.b (x)"}));
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    // Taking an item replaces what was typed, so the name appears in its own spelling with a small
    // "a", and the closing bracket is added.
    EXPECT_EQ(edit->text(), QStringLiteral("[a.b (x)]"));
    EXPECT_EQ(Tree(), "ref(a.b (x))");

    // With nothing typed, Backspace removes the "[" and closes the popup.
    SetText(edit, QStringLiteral("2 * "), 4);
    QTest::keyClicks(edit, "[");
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Backspace);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("2 * "));

    // "]" is typed and closes the popup; Down moves the selection.
    QTest::keyClicks(edit, "[");
    QTest::keyClick(popup, 'x');
    // Typing the bracket keeps the name as typed and takes no item from the list, although x is no
    // variable of the set.
    QTest::keyClick(popup, ']');
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("2 * [x]"));
    SetText(edit, QStringLiteral("2 * "), 4);
    QTest::keyClicks(edit, "[");
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentIndex().row(), 1);
    // Enter on the number pad is a key of its own in Qt and must take the item just as Return
    // does.
    QTest::keyClick(popup, Qt::Key_Enter);
    EXPECT_EQ(edit->text(), QStringLiteral("2 * [b]"));
    EXPECT_EQ(Tree(), "multiply(2,ref(b))");

    // A click on an item takes it; a click on the popup outside its items only closes it.
    SetText(edit, QStringLiteral("2 * "), 4);
    QTest::keyClicks(edit, "[");
    const QModelIndex third = completer->GetFilter()->index(2, 0);
    // The rectangle of an item is in coordinates of the viewport, so the click is sent there and
    // not to the popup itself.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier,
                      popup->visualRect(third).center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("2 * [Width]"));
    SetText(edit, QStringLiteral("2 * "), 4);
    QTest::keyClicks(edit, "[");
    ASSERT_TRUE(popup->isVisible());
    // Sent to the popup's own frame, outside the viewport that holds the items. The "[" already
    // typed stays in the text.
    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("2 * ["));
}

TEST_F(GvvCalculationBasedViewTest, TheCheckerReportsCalculationsThatDoNotRead) {
    OpenCalculation();
    GvvCalculationBasedChecker checker;
    EXPECT_EQ(checker.GetSupportedVersion(), 1);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[a] * 2", ""},
        {"[a] *", "Expression has syntax error."},
        {"", "Expression has syntax error."},
        {"-[b]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text goes straight into the graph without a view, since the checker judges the
        // stored calculation.
        SetCalculationText(Graph(), Text(c.text));
        // Filled beforehand, so that a passing check has to clear the message and cannot simply
        // leave it untouched.
        GString message("stale");
        const int32_t result = checker.Check(
            mTool->GetVariableSet(), mTool->GetVariableSet().GetVariable(Text("C")), message);
        EXPECT_EQ(QStringFromGString(message), QString::fromUtf8(c.message));
        // The return value and the message must agree: nonzero exactly when a message is expected.
        EXPECT_EQ(result != 0, c.message[0] != 0);
    }
}

// The editor's own path: the module's plug-in makes the view, the set's checker judges what is
// typed, the set is saved, passes xmllint, reopens in printed form and evaluates as before.
TEST_F(GvvCalculationBasedViewTest, ACalculationTypedSavedAndReopenedEvaluatesTheSame) {
    const GName type(kGvSourceTypeCalculationBased);
    ASSERT_NE(FindVariablePlugin(type), nullptr);
    EXPECT_EQ(GetVariablePluginName(type), QStringLiteral("Calculation Based"));
    EXPECT_FALSE(UsesUnit(type));
    // The four concrete result types are accepted, while Variant is not.
    for (int32_t result = 0; result < 4; ++result)
        EXPECT_TRUE(SupportsResultType(type, result));
    EXPECT_FALSE(SupportsResultType(type, GvVariableTypes::kVariant));
    const GTable<GName>& types = GetRegisteredVariableTypes();
    ASSERT_GE(types.GetCount(), 2);
    EXPECT_EQ(types[0], GName(kGvSourceTypeInline));
    // The order is pinned at its two ends, inline first and calculation based last; other types
    // may stand between them.
    EXPECT_EQ(types[types.GetCount() - 1], type);

    OpenCalculation();
    // Kept because the tool is released further down and the set is opened again from this file.
    const std::string path = mLastPath;
    // Made through the plug-in by variable name. There is no parent, so the unique_ptr owns the
    // widget; the cast then shows it is the calculation editor.
    std::unique_ptr<QWidget> widget(CreateValueView(mTool, Text("C"), nullptr));
    auto* view = dynamic_cast<GvvCalculationBasedView*>(widget.get());
    ASSERT_NE(view, nullptr);
    view->show();
    GString message;
    bool saveImpossible = false;
    // The checker is expected to complain before anything is typed, which shows that the empty
    // message later is the result of the typing.
    mTool->GetChecker().CheckVariable(Text("C"), message, saveImpossible);
    EXPECT_EQ(QStringFromGString(message), QStringLiteral("Expression has syntax error."));

    QLineEdit* edit = view->GetLineEdit();
    // The calculation is put together from every source of input in turn: keyboard, keypad,
    // variable menu and completer. Each has to continue at the cursor the one before left behind.
    QTest::keyClicks(edit, "( [a] + ");
    QTest::mouseClick(Key(*view, QStringLiteral("1")), Qt::LeftButton);
    QTest::mouseClick(Key(*view, QStringLiteral("2")), Qt::LeftButton);
    QTest::keyClicks(edit, ",75 ) mod ");
    view->GetVariableMenu()->actions().at(1)->trigger(); // b
    QTest::mouseClick(Key(*view, QStringLiteral("*")), Qt::LeftButton);
    QTest::mouseClick(Key(*view, QStringLiteral("-")), Qt::LeftButton);
    // While the popup is open it has the keys.
    QTest::keyClicks(edit, "[");
    QTest::keyClicks(view->GetCompleter()->GetPopup(), "Wi");
    QTest::keyClick(view->GetCompleter()->GetPopup(), Qt::Key_Return);
    QTest::keyClicks(edit, " + 0.25");
    // The line keeps the text as typed, with a decimal comma and a small "mod"; neither is
    // rewritten while editing.
    ASSERT_EQ(edit->text(), QStringLiteral("( [a] + 12,75 ) mod [b] * -[Width] + 0.25"));
    mTool->GetChecker().CheckVariable(Text("C"), message, saveImpossible);
    EXPECT_EQ(QStringFromGString(message), QString());

    // Python: math.fmod(3.5 + 12.75, 2) * -10 + 0.25
    const double expected = -2.25;
    // 3.5 + 12.75 is 16.25, the remainder by 2 is 0.25, times -10 is -2.5, and adding 0.25 gives
    // -2.25. Mod and * are thus worked from left to right.
    GvValue before;
    {
        // The engine works on the set it is given, so it lives in its own scope and is gone before
        // the set is saved and released.
        GvVariableEngine engine(mTool->GetVariableSet());
        engine.GetEnvironmentValue(before, Text("C"));
    }
    EXPECT_DOUBLE_EQ(before.ToNumberOrDefault(), expected);
    // The editor was made with the tool, so it is destroyed before the tool is committed and let
    // go.
    widget.reset();

    ASSERT_EQ(mTool->Commit(), 0);
    EXPECT_EQ(vvtest::XmlLintStatus(path), 0);
    // The old tool is dropped before the file is opened, so the values below come from what was
    // written and not from the set still in memory.
    mTool = GSmartPtr<GvVariableSetEditorTool>();
    mTool = Open(path);
    ASSERT_FALSE(mTool.IsNull());
    GvValue after;
    {
        GvVariableEngine engine(mTool->GetVariableSet());
        engine.GetEnvironmentValue(after, Text("C"));
    }
    EXPECT_DOUBLE_EQ(after.ToNumberOrDefault(), expected);
    std::unique_ptr<GvvCalculationBasedView> reopened = View();
    // The reopened text is printed from the graph and not remembered: the comma has become a point
    // and "mod" is written "Mod".
    EXPECT_EQ(reopened->GetLineEdit()->text(),
              QStringLiteral("( [a] + 12.75 ) Mod [b] * -[Width] + 0.25"));
}
