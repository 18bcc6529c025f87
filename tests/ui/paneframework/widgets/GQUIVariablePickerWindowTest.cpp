/*
 * The tests open the variable picker over a scripted source of text variables and check its rows,
 * its fields and what it writes into a line edit or text edit. TestVariableSource plays the host:
 * it lists, parses, evaluates and composes the variables, so the expected texts follow its
 * notation. PickerParts finds the window's widgets, so that a test can fill in fields and press
 * Insert. The tests before the last work on a window that is never shown; the last runs the picker
 * modally through an installed source.
 */
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"

#include "core/streams/GException.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquivariablepickerwindowtest {

class GQUIVariablePickerWindowTest : public panetest::PaneModuleTest {};

QString Q(const GString& text) {
    return QStringFromGString(text);
}
GString G(const QString& text) {
    return GStringFromQString(text, false);
}

// A host's text variables, written "name" or "name{key=value;...}" with the keys sorted; a
// variable's present value is its name without the percent signs and its options; "%Broken%"
// cannot be evaluated.
class TestVariableSource : public GOVTextVariableSource {
public:
    // Keeps the pointers and not copies of the texts, so the strings have to outlive the source;
    // the tests pass literals. An empty string in the list becomes a separator row in the picker.
    explicit TestVariableSource(std::vector<const char*> variables) : mVariables(variables) {}

    void ListVariables(GTable<GString>& out) override {
        for (const char* variable : mVariables)
            out.Append(GString(variable));
    }
    // Works in place: a written variable comes in and its value goes out, so "%Page
    // Number%{offset=2}" becomes "Page Number". For "%Broken%" it throws before it changes the
    // text.
    void Evaluate(GString& text) override {
        GString name;
        Options options;
        ParseVariable(text, name, options);
        QString value = Q(name);
        if (value == QLatin1String("%Broken%"))
            throw GSimpleException(GException::kGeneral);
        value.remove(QLatin1Char('%'));
        text = G(value);
    }
    // Splits at the first brace. In "%Page Number%{offset=-4;padding=2}" the brace is at 13 of 34
    // characters, so the inner part is the 19 characters from 14 on, without the closing brace,
    // and gives offset -4 and padding 2. Without a brace the whole text is the name and options is
    // left as it came, so the caller passes an empty table.
    void ParseVariable(const GString& text, GString& name, Options& options) override {
        const QString whole = Q(text);
        const int brace = whole.indexOf(QLatin1Char('{'));
        name = G(brace < 0 ? whole : whole.left(brace));
        if (brace < 0)
            return;
        const QString inner = whole.mid(brace + 1, whole.size() - brace - 2);
        for (const QString& pair : inner.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int equals = pair.indexOf(QLatin1Char('='));
            options.Set(G(pair.left(equals)), G(pair.mid(equals + 1)));
        }
    }
    // The inverse of ParseVariable. The loop takes Next(i) as the first used index from i on,
    // negative at the end. Sorting makes the text independent of the table's own order, so a test
    // can compare it whole, with offset before padding. Without options the braces are left out as
    // well.
    void ComposeVariable(const GString& name, const Options& options, GString& text) override {
        QStringList pairs;
        for (int32_t i = options.Next(0); i >= 0; i = options.Next(i + 1))
            pairs << Q(options.KeyAt(i)) + QLatin1Char('=') + Q(options.ValueAt(i));
        pairs.sort();
        text = G(pairs.isEmpty() ? Q(name)
                                 : Q(name) + QLatin1Char('{') + pairs.join(QLatin1Char(';')) +
                                       QLatin1Char('}'));
    }

    std::vector<const char*> mVariables;
};

// The text-variable provider is installed only for the tests that use it.
class ScopedTextVariableSource {
public:
    // Installing answers the source that was there before, which has to be none: the destructor
    // sets no source instead of restoring an earlier one, so two of these objects must not be
    // nested.
    explicit ScopedTextVariableSource(GOVTextVariableSource* source) {
        EXPECT_EQ(InstallTextVariableSource(source), nullptr);
    }
    ~ScopedTextVariableSource() { InstallTextVariableSource(nullptr); }
};

// Borrows the window's widgets, most of them found by object name, and must not be used once the
// window is gone. A name without a match leaves a null pointer and does not fail here.
struct PickerParts {
    explicit PickerParts(GQUIVariablePickerWindow* window)
        : list(window->findChild<QListWidget*>(QStringLiteral("Variables"))),
          offset(window->findChild<QLineEdit*>(QStringLiteral("Offset"))),
          digits(window->findChild<QLineEdit*>(QStringLiteral("Digits"))),
          pageBox(window->findChild<QComboBox*>(QStringLiteral("PageBox"))),
          present(window->findChild<QLineEdit*>(QStringLiteral("PresentValue"))),
          buttons(window->findChild<QDialogButtonBox*>()) {
        // The heading is found by its text. Without a match settings keeps its initial null, so a
        // test checks it before use.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == QLatin1String("Settings:"))
                settings = label;
    }
    // click() runs the connected slots before it returns, so the result and the target can be read
    // straight afterwards.
    void Insert() const { buttons->button(QDialogButtonBox::Ok)->click(); }
    QListWidget* list;
    QLineEdit* offset;
    QLineEdit* digits;
    QComboBox* pageBox;
    QLineEdit* present;
    QDialogButtonBox* buttons;
    QLabel* settings = nullptr;
};

TEST_F(GQUIVariablePickerWindowTest, BuildsTheListAndTheFields) {
    TestVariableSource source({"%Page Number%", "", "%Page Count%"});
    QLineEdit target;
    GQUIVariablePickerWindow window(&source, nullptr, &target);
    PickerParts parts(&window);
    ASSERT_NE(parts.list, nullptr);
    ASSERT_NE(parts.buttons, nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Use Variable"));
    EXPECT_EQ(parts.buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Insert"));
    ASSERT_EQ(parts.list->count(), 3);
    EXPECT_EQ(parts.list->item(0)->text(), QStringLiteral("%Page Number%"));
    EXPECT_EQ(parts.list->item(1)->flags(), Qt::NoItemFlags) << "a separator cannot be chosen";
    // The separator's line is a widget set on the item; the cast gives null for anything but a
    // QFrame.
    auto* line = qobject_cast<QFrame*>(parts.list->itemWidget(parts.list->item(1)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_EQ(line->frameShadow(), QFrame::Raised);
    // The first row is chosen as soon as the window is built, which is why the present value is
    // already filled in below.
    EXPECT_EQ(parts.list->currentRow(), 0);
    EXPECT_EQ(parts.offset->width(), 50);
    QStringList boxes;
    QStringList data;
    // Names and data are gathered separately because the data is what goes into a variable's box
    // option: "Bleed Box" is shown, "Bleed" is written.
    for (int i = 0; i < parts.pageBox->count(); ++i) {
        boxes << parts.pageBox->itemText(i);
        data << parts.pageBox->itemData(i).toString();
    }
    EXPECT_EQ(boxes, QStringList({"Media Box", "Crop Box", "Trim Box", "Bleed Box", "Art Box"}));
    EXPECT_EQ(data, QStringList({"Media", "Crop", "Trim", "Bleed", "Art"}));
    EXPECT_EQ(parts.present->text(), QStringLiteral("Page Number"));
    EXPECT_FALSE(parts.present->isEnabled());
}

// The rows a variable shows and the values its options fill in.
TEST_F(GQUIVariablePickerWindowTest, EachVariableShowsItsOptions) {
    // A field without its option shows 0, and the page box its first entry, even where the row is
    // hidden. "Trim" selects index 2 but "trim" gives -1, since the option has to match the
    // entry's data in case too.
    const struct {
        const char* variable;
        bool offset, digits, box;
        const char* offsetText;
        const char* digitsText;
        int boxIndex;
    } cases[] = {
        {"%Page Number%{offset=-4;padding=2}", true, true, false, "-4", "2", 0},
        {"%Page Number%", true, true, false, "0", "0", 0},
        {"%Page Count%{padding=5}", false, true, false, "0", "5", 0},
        {"%Page Box Width%{box=Trim}", false, false, true, "0", "0", 2},
        {"%Page Box Height%", false, false, true, "0", "0", 0},
        {"%Page Box Dimensions%{box=Art}", false, false, true, "0", "0", 4},
        {"%Page Box Width%{box=trim}", false, false, true, "0", "0", -1},
        {"%Date%", false, false, false, "0", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        // With a single variable in the list, that variable is the first row and so already
        // chosen, and the fields can be read at once.
        TestVariableSource source({c.variable});
        GQUIVariablePickerWindow window(&source, nullptr, nullptr);
        PickerParts parts(&window);
        // The window is never shown, so isVisible would be false for every row; isVisibleTo tells
        // whether the row would appear along with the window. The field's parent is asked because
        // a row is shown or hidden as a whole.
        EXPECT_EQ(parts.offset->parentWidget()->isVisibleTo(&window), c.offset);
        EXPECT_EQ(parts.digits->parentWidget()->isVisibleTo(&window), c.digits);
        EXPECT_EQ(parts.pageBox->parentWidget()->isVisibleTo(&window), c.box);
        ASSERT_NE(parts.settings, nullptr);
        // The heading appears only when at least one row stands below it, so "%Date%" shows
        // neither.
        EXPECT_EQ(parts.settings->isVisibleTo(&window), c.offset || c.digits || c.box);
        EXPECT_EQ(parts.offset->text(), QString::fromLatin1(c.offsetText));
        EXPECT_EQ(parts.digits->text(), QString::fromLatin1(c.digitsText));
        EXPECT_EQ(parts.pageBox->currentIndex(), c.boxIndex);
    }
}

TEST_F(GQUIVariablePickerWindowTest, InsertsTheComposedVariable) {
    // A null offset or digits leaves the field as the window filled it. For box the mark is -2,
    // because -1 is a combo box index in its own right, meaning no choice.
    const struct {
        const char* name;
        const char* variable;
        const char* offset;
        const char* digits;
        int box;
        const char* result;
    } cases[] = {
        {"offset 2 and 3 digits", "%Page Number%", "2", "3", -2,
         "%Page Number%{offset=2;padding=3}"},
        {"offset 0 is left out", "%Page Number%{offset=7}", "0", "3", -2,
         "%Page Number%{padding=3}"},
        {"nothing set", "%Page Number%", "0", "0", -2, "%Page Number%"},
        {"page count keeps only its digits", "%Page Count%{offset=9;padding=1;x=y}", "5", "4", -2,
         "%Page Count%{padding=4}"},
        {"page box", "%Page Box Width%", nullptr, nullptr, 3, "%Page Box Width%{box=Bleed}"},
        {"unknown page box", "%Page Box Width%{box=Odd}", nullptr, nullptr, -2,
         "%Page Box Width%{box=}"},
    };
    // For the page count only padding is written: the old offset=9 and the unknown x=y are
    // dropped, and the 5 put into the hidden offset field is ignored. The box "Odd" matches no
    // entry, so inserting writes an empty value and does not keep the old one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestVariableSource source({c.variable});
        QLineEdit target;
        GQUIVariablePickerWindow window(&source, nullptr, &target);
        PickerParts parts(&window);
        if (c.offset)
            parts.offset->setText(QString::fromLatin1(c.offset));
        if (c.digits)
            parts.digits->setText(QString::fromLatin1(c.digits));
        if (c.box != -2)
            parts.pageBox->setCurrentIndex(c.box);
        parts.Insert();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(Q(window.GetResult()), QString::fromLatin1(c.result));
        EXPECT_EQ(target.text(), QString::fromLatin1(c.result));
    }
}

// The present value follows the fields; a variable the source cannot evaluate shows nothing.
TEST_F(GQUIVariablePickerWindowTest, PresentValueFollowsTheFields) {
    TestVariableSource source({"%Page Number%", "%Broken%"});
    GQUIVariablePickerWindow window(&source, nullptr, nullptr);
    PickerParts parts(&window);
    EXPECT_EQ(parts.present->text(), QStringLiteral("Page Number"));
    // Evaluate throws for this row. The window has to catch that, or the exception would leave
    // through setCurrentRow and fail the test; going back to row 0 shows that the picker still
    // works afterwards.
    parts.list->setCurrentRow(1);
    EXPECT_TRUE(parts.present->text().isEmpty());
    parts.list->setCurrentRow(0);
    EXPECT_EQ(parts.present->text(), QStringLiteral("Page Number"));
}

TEST_F(GQUIVariablePickerWindowTest, TextGoesInAtTheCursorOrOverTheSelection) {
    // In "Page 1234 of 9" the digits take positions 5 to 8, so start 5 with length 4 selects
    // exactly "1234". The text has 14 characters, so cursor 14 is its end.
    const struct {
        const char* name;
        int selectionStart; // -1: no selection
        int selectionLength;
        int cursor;
        const char* outcome;
    } cases[] = {
        {"replaces the selection", 5, 4, 0, "Page %Page Count% of 9"},
        {"goes in at the cursor", -1, 0, 5, "Page %Page Count%1234 of 9"},
        {"at the end", -1, 0, 14, "Page 1234 of 9%Page Count%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestVariableSource source({"%Page Count%"});
        QLineEdit target(QStringLiteral("Page 1234 of 9"));
        if (c.selectionStart >= 0)
            target.setSelection(c.selectionStart, c.selectionLength);
        else
            target.setCursorPosition(c.cursor);
        GQUIVariablePickerWindow window(&source, nullptr, &target);
        PickerParts(&window).Insert();
        EXPECT_EQ(target.text(), QString::fromLatin1(c.outcome));
    }
    // The other kind of target: the text edit is the second argument, and the line edit stays
    // null.
    TestVariableSource source({"%Page Count%"});
    QTextEdit text;
    text.setPlainText(QStringLiteral("of "));
    // setPlainText leaves the cursor at the start, so without this move the variable would go in
    // before "of ".
    text.moveCursor(QTextCursor::End);
    GQUIVariablePickerWindow window(&source, &text, nullptr);
    PickerParts(&window).Insert();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("of %Page Count%"));
}

// A double-click on a row inserts it; the separator cannot be inserted.
TEST_F(GQUIVariablePickerWindowTest, DoubleClickInsertsTheRow) {
    TestVariableSource source({"%Page Number%", "", "%Page Count%"});
    QLineEdit target;
    GQUIVariablePickerWindow window(&source, nullptr, &target);
    PickerParts parts(&window);
    // The signal is emitted by hand, as no window is on screen to be clicked. The separator's item
    // reaches the handler this way and has to be ignored there.
    emit parts.list->itemDoubleClicked(parts.list->item(1));
    EXPECT_TRUE(target.text().isEmpty());
    emit parts.list->itemDoubleClicked(parts.list->item(2));
    EXPECT_EQ(target.text(), QStringLiteral("%Page Count%"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Run modally on a pane's line edit: Insert puts the variable in, Cancel and an empty list
// change nothing and answer false.
TEST_F(GQUIVariablePickerWindowTest, RunVariablePickerAnswersWhetherAVariableWentIn) {
    TestVariableSource source({"%Page Number%"});
    // Declared after the source, so it is destroyed first and the hook never points to a source
    // that is gone.
    ScopedTextVariableSource installed(&source);
    ASSERT_EQ(GetPickButtonHook(), &source);
    {
        QLineEdit target(QStringLiteral("No. "));
        target.setCursorPosition(4);
        // RunVariablePicker returns only when the dialog is closed, so the driver has to exist
        // before the call. Its function works on the open dialog and has to close it, here through
        // Insert.
        uitest::ModalDriver<GQUIVariablePickerWindow> driver([](GQUIVariablePickerWindow* w) {
            PickerParts parts(w);
            parts.digits->setText(QStringLiteral("3"));
            parts.Insert();
        });
        EXPECT_TRUE(GQUIVariablePickerWindow::RunVariablePicker(GetPickButtonHook(), &target));
        EXPECT_EQ(target.text(), QStringLiteral("No. %Page Number%{padding=3}"));
    }
    {
        QLineEdit target(QStringLiteral("keep"));
        uitest::ModalDriver<GQUIVariablePickerWindow> driver([](GQUIVariablePickerWindow* w) {
            PickerParts(w).buttons->button(QDialogButtonBox::Cancel)->click();
        });
        EXPECT_FALSE(GQUIVariablePickerWindow::RunVariablePicker(GetPickButtonHook(), &target));
        EXPECT_EQ(target.text(), QStringLiteral("keep"));
    }
    {
        // This source is passed in directly, since the installed one has a variable and would fill
        // the list.
        TestVariableSource empty({});
        QLineEdit target(QStringLiteral("keep"));
        uitest::ModalDriver<GQUIVariablePickerWindow> driver([](GQUIVariablePickerWindow* w) {
            PickerParts parts(w);
            EXPECT_EQ(parts.list->currentRow(), -1);
            // Nothing chosen: the rows stay as built.
            EXPECT_TRUE(parts.offset->parentWidget()->isVisibleTo(w));
            EXPECT_TRUE(parts.pageBox->parentWidget()->isVisibleTo(w));
            EXPECT_TRUE(parts.settings->isVisibleTo(w));
            parts.Insert();
            // The dialog closes as accepted, yet the call answers false: the answer tells whether
            // a variable went in, not which button was pressed.
            EXPECT_EQ(w->result(), QDialog::Accepted);
        });
        EXPECT_FALSE(GQUIVariablePickerWindow::RunVariablePicker(&empty, &target));
        EXPECT_EQ(target.text(), QStringLiteral("keep"));
    }
}

} // namespace gquivariablepickerwindowtest
