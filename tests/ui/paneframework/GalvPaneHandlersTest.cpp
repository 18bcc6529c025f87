/*
 * Exercises the handlers that tie check boxes, line edits, unit fields, tool buttons and text
 * edits to the settings of a visitor. A setting is declared first; AddHandler then reads it into
 * the widget, and later changes to the widget are written back at once without a separate commit.
 * The tests cover the text form of each value type, the conversion of typed text, encodings,
 * variable bindings and the exception for a setting of the wrong type. Whatever shapes the
 * display, such as a validator, has to be set up before AddHandler.
 */
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvEditTextHandler.h"
#include "ui/paneframework/GalvToolButtonHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

using panetest::PaneTestVisitor;

namespace {

class GalvPaneHandlersTest : public panetest::PaneModuleTest {
protected:
    // GoogleTest builds a new fixture for each test, so declared settings and the write count
    // start fresh. As a member, the visitor also outlives the pane that a test body creates on its
    // stack.
    PaneTestVisitor mVisitor;
};

TEST_F(GalvPaneHandlersTest, CheckBoxWritesTrueForThePartialState) {
    mVisitor.Declare("Enabled", false);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* box = new GvvCheckBoxWithVariable(QStringLiteral("Enabled"), &pane);
    pane.AddHandler(new GalvCheckBoxHandler(GBuffer("Enabled"), box));
    EXPECT_FALSE(box->isChecked());

    // Unchecked stands between the two states that store true, so the true for the partial state
    // has to come from a new write and cannot be left over from the first row.
    const struct {
        Qt::CheckState state;
        bool stored;
    } cases[] = {{Qt::Checked, true}, {Qt::Unchecked, false}, {Qt::PartiallyChecked, true}};
    box->setTristate(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        box->setCheckState(c.state);
        EXPECT_EQ(mVisitor.Get<bool>("Enabled"), c.stored);
    }
}

TEST_F(GalvPaneHandlersTest, DataEntryShowsAndWritesEachTypeItKnows) {
    GRange range;
    range.AddBounds(1, false, 3, false);
    // A bound whose ends are equal prints as a single number, which gives 1-3,7 and not 1-3,7-7.
    range.AddBounds(7, false, 7, false);
    mVisitor.Declare("Long", int32_t(42));
    mVisitor.Declare("Text", GString("line one\r\nline two"));
    mVisitor.Declare("Bytes", GBuffer("abc"));
    mVisitor.Declare("Range", range);
    mVisitor.Declare("Path", GPathName("/tmp/x.pdf"));
    mVisitor.Declare("Double", 2.5);
    mVisitor.Declare("Point", GPointBase<double>(1, 2));
    GMOvVisitorPane pane(&mVisitor, nullptr);

    // The numbers report result type 0, and the values shown as text, including the range and the
    // path, report 2. The point is a type the handler does not know, so it keeps the field's text
    // and reports -1. CR LF in a string is shown as a plain line feed, and a double without a
    // validator gets four decimals.
    const struct {
        const char* key;
        const char* shown;
        int32_t variableType;
    } cases[] = {
        {"Long", "42", 0},          {"Text", "line one\nline two", 2}, {"Bytes", "abc", 2},
        {"Range", "1-3,7", 2},      {"Path", "/tmp/x.pdf", 2},         {"Double", "2.5000", 0},
        {"Point", "untouched", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto* field = new GvvLineEditWithVariable(&pane);
        // Set before the handler is added, so that a handler which leaves the field alone can be
        // told from one that clears it.
        field->setText(QStringLiteral("untouched"));
        pane.AddHandler(new GalvDataEntryHandler(GBuffer(c.key), field));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(field->GetResultType(), c.variableType);
    }
}

TEST_F(GalvPaneHandlersTest, DataEntryConvertsTypedTextBack) {
    mVisitor.Declare("Long", int32_t(42));
    mVisitor.Declare("Double", 1.0);
    mVisitor.Declare("Range", GRange());
    mVisitor.Declare("Path", GPathName("/a"));
    mVisitor.Declare("Point", GPointBase<double>(1, 2));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    // Makes a new field for the key and attaches it to the shared pane, so the returned edit
    // already shows the stored value and writes on the next setText.
    auto field = [&pane](const char* key) {
        auto* edit = new GvvLineEditWithVariable(&pane);
        pane.AddHandler(new GalvDataEntryHandler(GBuffer(key), edit));
        return edit;
    };
    GvvLineEditWithVariable* number = field("Long");
    number->setText(QStringLiteral("17"));
    EXPECT_EQ(mVisitor.Get<int32_t>("Long"), 17);
    // Text that is not a number replaces the stored 17 with 0; the previous value is not kept.
    number->setText(QStringLiteral("abc"));
    EXPECT_EQ(mVisitor.Get<int32_t>("Long"), 0) << "letters write 0";

    GvvLineEditWithVariable* real = field("Double");
    real->setText(QStringLiteral("3.25"));
    EXPECT_EQ(mVisitor.Get<double>("Double"), 3.25);
    real->setText(QStringLiteral("x"));
    EXPECT_EQ(mVisitor.Get<double>("Double"), 0.0);

    field("Range")->setText(QStringLiteral("2-4"));
    GString rangeText;
    // The range is turned back into text with explicit separators, so the comparison covers the
    // parsed bounds and not just the typed string.
    mVisitor.Get<GRange>("Range").ToText(rangeText, 0, GString(","), GString("-"));
    EXPECT_TRUE(rangeText == GString("2-4"));

    field("Path")->setText(QStringLiteral("/tmp/out.pdf"));
    EXPECT_TRUE(mVisitor.Get<GPathName>("Path").GetString() == GString("/tmp/out.pdf"));

    // Taken before the field exists, so neither attaching the handler nor typing may add a write.
    const int32_t writes = mVisitor.mWriteCount;
    field("Point")->setText(QStringLiteral("5"));
    EXPECT_EQ(mVisitor.mWriteCount, writes) << "a type the field does not know is left alone";
}

TEST_F(GalvPaneHandlersTest, DataEntryUsesTheValidatorsDecimals) {
    mVisitor.Declare("Double", 2.5);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* field = new GvvLineEditWithVariable(&pane);
    // Must precede AddHandler, because the text is formed while the handler reads the setting.
    // Without a validator the same 2.5 would show as 2.5000.
    field->setValidator(new GQUIDoubleValidator(0, 100, 2, field));
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Double"), field));
    // Two decimals, then the validator's canonical form, which drops trailing zeros.
    EXPECT_EQ(field->text(), QStringLiteral("2.5"));
}

TEST_F(GalvPaneHandlersTest, ByteStringsUseTheGivenEncodingOrAscii) {
    mVisitor.Declare("Ascii", GBuffer("plain"));
    // Six bytes that make four characters in UTF-8, so a handler that took one character per byte
    // would show a different text.
    mVisitor.Declare("Utf8", GBuffer("gr\xC3\xBC\xC3\x9F"));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* ascii = new GvvLineEditWithVariable(&pane);
    auto* utf8 = new GvvLineEditWithVariable(&pane);
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Ascii"), ascii));
    // The encoding applies in both directions: it decodes the bytes for the field here and encodes
    // the typed text below. The other field passes none and gets the default.
    pane.AddHandler(new GalvDataEntryHandler(GBuffer("Utf8"), utf8, GUtf8EncodingGet()));
    EXPECT_EQ(ascii->text(), QStringLiteral("plain"));
    EXPECT_EQ(utf8->text(), QString::fromUtf8("gr\xC3\xBC\xC3\x9F"));

    utf8->setText(QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    EXPECT_TRUE(mVisitor.Get<GBuffer>("Utf8") == GBuffer("\xC3\xA9t\xC3\xA9"));
    ascii->setText(QStringLiteral("new"));
    EXPECT_TRUE(mVisitor.Get<GBuffer>("Ascii") == GBuffer("new"));
}

TEST_F(GalvPaneHandlersTest, ReadOfAnotherTypeRaisesTheGeneralException) {
    mVisitor.Declare("Text", GString("x"));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    // Takes a callable so that the widget and its handler are built inside the try block.
    // ADD_FAILURE catches the case where nothing is thrown.
    const auto expectGeneral = [](auto&& build) {
        try {
            build();
            ADD_FAILURE() << "no exception";
        } catch (const GSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), GException::kGeneral);
        }
    };
    expectGeneral([&] {
        pane.AddHandler(new GalvCheckBoxHandler(GBuffer("Text"),
                                                new GvvCheckBoxWithVariable(QString(), &pane)));
    });
    expectGeneral([&] {
        pane.AddHandler(
            new GalvUnitLineEditHandler(GBuffer("Text"), new GvvUnitSpinBoxWithVariable(&pane)));
    });
    expectGeneral([&] {
        pane.AddHandler(new GalvToolButtonHandler(GBuffer("Text"), new QToolButton(&pane)));
    });
    // The text edit handler can read a string, so the Text setting would not fail here; a bool is
    // needed to provoke the mismatch.
    mVisitor.Declare("Flag", true);
    expectGeneral(
        [&] { pane.AddHandler(new GalvEditTextHandler(GBuffer("Flag"), new QTextEdit(&pane))); });
}

TEST_F(GalvPaneHandlersTest, UnitFieldAnswersForItsLineEdit) {
    mVisitor.Declare("Width", 3.0);
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* spin = new GvvUnitSpinBoxWithVariable(&pane);
    pane.AddHandler(new GalvUnitLineEditHandler(GBuffer("Width"), spin));
    EXPECT_DOUBLE_EQ(spin->value(), 3.0);

    GvvLineEditWithVariable* edit = spin->GetLineEditWithVariable();
    ASSERT_NE(edit, nullptr);
    GBuffer key;
    // The handler was given the spin box, yet the pane must also find the key by the inner line
    // edit, since that is the object that emits the variable signal below.
    EXPECT_TRUE(pane.KeyForSender(edit, key));
    EXPECT_TRUE(key == GBuffer("Width"));

    // Stands in for a user choosing a variable. The binding is stored under the setting's key, so
    // Width is bound to Bleed.
    emit edit->VariableChanged(QStringLiteral("Bleed"));
    GName name;
    name.Assign(GBuffer("Width"));
    // A fatal assertion, because the next line dereferences the result of the same lookup.
    ASSERT_NE(mVisitor.GetVariableBindings().Find(name), nullptr);
    EXPECT_TRUE(*mVisitor.GetVariableBindings().Find(name) == GString("Bleed"));
}

TEST_F(GalvPaneHandlersTest, ToolButtonAndTextEditWriteTheirState) {
    mVisitor.Declare("Flag", false);
    mVisitor.Declare("Note", GString("a\r\nb"));
    GMOvVisitorPane pane(&mVisitor, nullptr);
    auto* button = new QToolButton(&pane);
    // Qt ignores setChecked on a button that is not checkable, so without this the later change
    // would write nothing.
    button->setCheckable(true);
    auto* edit = new QTextEdit(&pane);
    pane.AddHandler(new GalvToolButtonHandler(GBuffer("Flag"), button));
    pane.AddHandler(new GalvEditTextHandler(GBuffer("Note"), edit));
    // The stored CR LF must appear as one line break and not as two.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\nb"));

    button->setChecked(true);
    EXPECT_TRUE(mVisitor.Get<bool>("Flag"));
    edit->setPlainText(QStringLiteral("c"));
    EXPECT_TRUE(mVisitor.Get<GString>("Note") == GString("c"));
}

} // namespace
