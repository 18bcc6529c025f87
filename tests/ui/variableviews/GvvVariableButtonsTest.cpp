// The "[ ]" and name buttons: the name button's text elided to its width as QFontMetrics says,
// its size hint, the display name taken from the applied set, and tooltips that carry names and
// descriptions from variable-set files as text, never as markup.
#include "ui/variableviews/GvvVariableNameButton.h"

#include "tests/ui/variableviews/AppliedSetFixture.h"
#include "tests/ui/variableviews/SwitchesGuard.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvSetVariableButton.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

#include <string>

using variableviewstest::AppliedSetFixture;
using variableviewstest::SwitchesGuard;
using variableviewstest::VariableRow;

namespace {

// Sends the help event straight to the button, which avoids waiting for a hover. sendEvent returns
// after the event has been handled, so the text read next is the one made for it; calling this
// again on the same button picks up changes in the applied set.
QString ToolTipOf(GvvVariableNameButton& button) {
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&button, &event);
    return button.toolTip();
}

// Counts the layout requests a parent receives when a child's size hint changes.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        // Returning false lets the event travel on, so counting does not alter how the parent
        // reacts to it.
        return false;
    }
};

class GvvVariableButtonsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GvvRegisterTexts(); }
};

} // namespace

TEST_F(GvvVariableButtonsTest, SetVariableButtonIsASixteenPixelPill) {
    GvvSetVariableButton button;
    EXPECT_EQ(button.text(), QStringLiteral("[ ]"));
    EXPECT_EQ(button.sizeHint(), QSize(16, 16));
    // With InstantPopup a press opens the menu at once, without a delay.
    EXPECT_EQ(button.popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Click to use a variable for this property."));
}

TEST_F(GvvVariableButtonsTest, NameIsElidedToTheButtonsRoom) {
    SwitchesGuard switches(true, true);
    GvvVariableNameButton button;
    button.show();
    // The window has to be on screen before sizes are set and text is read, so that the resizes
    // below take effect immediately.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    const QString name = QStringLiteral("distanceToTheColourBarOfThePage");
    button.SetVariableName(name);
    // Polishing applies the style's font. Metrics taken earlier could belong to another font than
    // the one the button elides with.
    button.ensurePolished();
    const QFontMetrics metrics(button.font());
    const QString full = QLatin1Char('[') + name + QLatin1Char(']');
    // The 12 pixels are what the button adds to its text in width. The loop below adds the same 12
    // to each room, so room always means the width left for text.
    EXPECT_EQ(button.sizeHint(), QSize(metrics.horizontalAdvance(full) + 12, 16));

    const int dots = metrics.horizontalAdvance(QStringLiteral("[...]"));
    const int brackets = metrics.horizontalAdvance(QStringLiteral("[]"));
    struct Case {
        const char* what;
        int room;
        QString expected;
    };
    // The expected texts are computed from the font, since pixel widths differ between machines.
    // If the full text took 200 pixels and the brackets 8, one pixel short would leave 199 - 8 =
    // 191 for the name, which is elided inside brackets that stay whole. Below the width of
    // "[...]" the name is dropped and the dots themselves are elided.
    const Case cases[] = {
        {"room for all", metrics.horizontalAdvance(full), full},
        {"one pixel short", metrics.horizontalAdvance(full) - 1,
         QLatin1Char('[') +
             metrics.elidedText(name, Qt::ElideRight,
                                metrics.horizontalAdvance(full) - 1 - brackets) +
             QLatin1Char(']')},
        {"a little wider than the dots", dots + 3,
         QLatin1Char('[') + metrics.elidedText(name, Qt::ElideRight, dots + 3 - brackets) +
             QLatin1Char(']')},
        {"narrower than the dots", dots - 4,
         metrics.elidedText(QStringLiteral("[...]"), Qt::ElideRight, dots - 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.resize(c.room + 12, 16);
        EXPECT_EQ(button.GetElidedText(), c.expected);
        // The button shows what it says it shows.
        EXPECT_EQ(button.text(), c.expected);
    }
}

TEST_F(GvvVariableButtonsTest, SameNameTwiceTouchesNeitherTextNorGeometry) {
    SwitchesGuard switches(true, true);
    QWidget parent;
    // The parent owns the button and has no layout. In that arrangement a visible child reports a
    // changed size hint by posting a LayoutRequest to its parent, which is what the filter counts.
    auto* button = new GvvVariableNameButton(&parent);
    button->show();
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Declared after the parent, so it is destroyed first; Qt drops a destroyed object from the
    // filters it was installed on.
    LayoutRequests requests;
    parent.installEventFilter(&requests);

    button->SetVariableName(QStringLiteral("bleed"));
    // Layout requests are posted and not sent, so they reach the filter only when events are
    // processed.
    QApplication::processEvents();
    // The control for the check below: a new name does cause a request, so a later count of zero
    // means something.
    EXPECT_GE(requests.count, 1);
    // Puts in a text the button would not make itself, so any rewriting by the second call would
    // show. This may cause a layout request of its own, which is why events are processed and the
    // count cleared before that call.
    button->setText(QStringLiteral("marker"));
    QApplication::processEvents();
    requests.count = 0;
    button->SetVariableName(QStringLiteral("bleed"));
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(button->text(), QStringLiteral("marker"));
}

TEST_F(GvvVariableButtonsTest, DisplayNameComesFromTheAppliedSetUnlessNamesAreShown) {
    AppliedSetFixture applied;
    struct Case {
        const char* what;
        bool showNames;
        const char* variable;
        const char* display;
    };
    // The capital letter tells the first and last cases apart: "Bleed" is the readable name,
    // "bleed" the variable's own. An empty readable name is shown as it is, giving "[]", while a
    // variable the set lacks falls back to its own name.
    const Case cases[] = {
        {"readable name", false, "bleed", "Bleed"},
        {"empty readable name", false, "margin", ""},
        {"not in the set", false, "nosuch", "nosuch"},
        {"names shown", true, "bleed", "bleed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In place before the button gets its name, and ended with each pass, so one case's
        // switches do not reach the next.
        SwitchesGuard switches(false, c.showNames);
        GvvVariableNameButton button;
        // Wide enough for all of these names, so the text compared below is not elided.
        button.resize(400, 16);
        button.SetVariableName(QString::fromLatin1(c.variable));
        EXPECT_EQ(button.GetDisplayName(), QString::fromLatin1(c.display));
        EXPECT_EQ(button.text(), QStringLiteral("[%1]").arg(QString::fromLatin1(c.display)));
    }
}

TEST_F(GvvVariableButtonsTest, ToolTipsEscapeWhatTheSetFileHolds) {
    // Each row gives name, type, readable name and description. The first puts a tag, a less-than
    // sign, a tab, an ampersand and a line break into the texts, and the second has an empty
    // description.
    const std::vector<VariableRow> rows = {
        {"bleed", 1, "<i>Bleed</i>", "a<b\tc & d\nsecond line"},
        {"plain", 1, "Plain", ""},
    };
    AppliedSetFixture applied(rows);
    {
        SwitchesGuard switches(false, false);
        GvvVariableNameButton button;
        button.SetVariableName(QStringLiteral("bleed"));
        const QString tip = ToolTipOf(button);
        EXPECT_TRUE(tip.startsWith(QStringLiteral("<html>This property is controlled by")));
        EXPECT_TRUE(tip.contains(QStringLiteral("Click to select a different")));
        // The brackets come from the button and the rest from the file. The file's tag must arrive
        // as visible characters, so a raw "<i>" may not appear anywhere in the tip.
        EXPECT_TRUE(tip.contains(QStringLiteral("[&lt;i&gt;Bleed&lt;/i&gt;]")))
            << tip.toStdString();
        EXPECT_FALSE(tip.contains(QStringLiteral("<i>")));
        // Readable names are told only when the button shows variable names.
        EXPECT_FALSE(tip.contains(QStringLiteral("Variable user readable name")));
        // In the description a tab becomes four non-breaking blanks, a blank becomes one, and a
        // line break becomes "<br/>". That form has no blank inside it, unlike the "<br />" placed
        // around the headings, so the two can be told apart.
        EXPECT_TRUE(tip.endsWith(QStringLiteral(
            "<br /><br /><b>Variable description</b><br />"
            "a&lt;b&nbsp;&nbsp;&nbsp;&nbsp;c&nbsp;&amp;&nbsp;d<br/>second&nbsp;line")))
            << tip.toStdString();
    }
    {
        SwitchesGuard switches(false, true);
        GvvVariableNameButton button;
        button.SetVariableName(QStringLiteral("bleed"));
        const QString tip = ToolTipOf(button);
        // With names shown the label is the variable's own name, and the readable name moves to a
        // section of its own ahead of the description.
        EXPECT_TRUE(tip.contains(QStringLiteral("[bleed]")));
        EXPECT_TRUE(tip.contains(QStringLiteral(
            "<br /><br /><b>Variable user readable name</b><br />&lt;i&gt;Bleed&lt;/i&gt;"
            "<br /><br /><b>Variable description</b>")))
            << tip.toStdString();
    }
    {
        // Without a description nothing is appended; a variable the set lacks is said to be so.
        SwitchesGuard switches(false, false);
        GvvVariableNameButton plain;
        plain.SetVariableName(QStringLiteral("plain"));
        // Headings and extra sentences are preceded by "<br />", so its absence shows that the
        // first sentence stands alone.
        EXPECT_FALSE(ToolTipOf(plain).contains(QStringLiteral("<br />")));
        GvvVariableNameButton missing;
        missing.SetVariableName(QStringLiteral("nosuch"));
        // The sentences are wrapped as message texts are; in rich text a break is a blank.
        const QString tip = ToolTipOf(missing);
        // replace changes the string in place, so it works on a copy and the failure message still
        // shows the tip as it was made. Turning line breaks into blanks keeps the check free of
        // where exactly the sentence is wrapped.
        EXPECT_TRUE(QString(tip)
                        .replace(QLatin1Char('\n'), QLatin1Char(' '))
                        .trimmed()
                        .endsWith(QStringLiteral(
                            "<br /><br />This variable is not available in the currently applied "
                            "Variable Set.")))
            << tip.toStdString();
        // With no applied set at all, only the first sentence is left.
        GvAppliedVariableSet::GetGlobal()->Clear();
        // The same button had the extra sentence a moment ago, so this also shows that the tip is
        // built again for each help event.
        EXPECT_FALSE(ToolTipOf(missing).contains(QStringLiteral("<br />")));
        EXPECT_TRUE(ToolTipOf(missing).contains(QStringLiteral("[nosuch]")));
    }
}

TEST_F(GvvVariableButtonsTest, LongDescriptionsWrapIntoHtmlLines) {
    std::string description;
    for (int i = 0; i < 30; ++i)
        description += "word ";
    const std::vector<VariableRow> rows = {{"bleed", 1, "Bleed", description.c_str()}};
    AppliedSetFixture applied(rows);
    SwitchesGuard switches(false, false);
    GvvVariableNameButton button;
    button.SetVariableName(QStringLiteral("bleed"));
    const QString tip = ToolTipOf(button);
    // Starts at the heading, because the sentences before it hold ordinary blanks that would spoil
    // the last check.
    const int start = tip.indexOf(QStringLiteral("<b>Variable description</b><br />"));
    ASSERT_GE(start, 0);
    const QString shown = tip.mid(start);
    // 150 characters of words break at least once past column 80, and keep no raw blank.
    EXPECT_GE(shown.count(QStringLiteral("<br/>")), 1);
    // All thirty words are still whole, so the lines were broken between words and none was lost.
    EXPECT_EQ(shown.count(QStringLiteral("word")), 30);
    // The heading and its "<br />" contain blanks themselves, so the search begins after them; 6
    // is the length of "<br />".
    EXPECT_FALSE(shown.mid(shown.indexOf(QStringLiteral("<br />")) + 6).contains(QLatin1Char(' ')));
}

namespace {

// What shows of a widget and each widget below it, in child order: class, visibility, place and
// text of what is shown, cursor, font, every colour of the palette and the size hints, with a
// picture of the whole.
struct WidgetLook {
    QStringList lines;
    QImage picture;
};

// Writes one line for the widget and then calls itself for each child widget, indented by two more
// blanks. The lines follow child order, so parts created in a different order show up as a
// difference even when they look alike.
void DescribeWidget(const QWidget& widget, const QString& indent, QStringList& lines) {
    QString line = indent + QLatin1String(widget.metaObject()->className());
    // A hidden button is placed where it is shown; until then its size is Qt's default for a
    // window or for a child.
    if (widget.isVisible()) {
        const QRect box = widget.geometry();
        line += QStringLiteral(" shown %1,%2 %3x%4")
                    .arg(box.x())
                    .arg(box.y())
                    .arg(box.width())
                    .arg(box.height());
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            line += QStringLiteral(" text ") + button->text();
    } else {
        line += QStringLiteral(" hidden");
    }
    // From here on hidden widgets are described as well, so a difference in a button not yet shown
    // is also found.
    line += QStringLiteral(" cursor %1").arg(widget.cursor().shape());
    line += QStringLiteral(" font ") + widget.font().toString();
    const QSize hint = widget.sizeHint();
    const QSize least = widget.minimumSizeHint();
    line += QStringLiteral(" hint %1x%2 least %3x%4")
                .arg(hint.width())
                .arg(hint.height())
                .arg(least.width())
                .arg(least.height());
    const QPalette palette = widget.palette();
    // Every role is written for all three groups, with its alpha, so a colour that would show only
    // in a disabled or inactive window is compared too.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            line += QLatin1Char(' ') +
                    palette.color(group, QPalette::ColorRole(role)).name(QColor::HexArgb);
    lines.append(line);
    // children() also holds objects that are not widgets, such as layouts; the cast passes over
    // them.
    for (const QObject* child : widget.children())
        if (const auto* below = qobject_cast<const QWidget*>(child))
            DescribeWidget(*below, indent + QLatin1String("  "), lines);
}

// Off means variables are disabled for the widget, SetButton that they are enabled with none
// chosen, and Bound that they are enabled and one is set.
enum class VariableState { Off, SetButton, Bound };

// Chooses how new boxes and edits make their buttons; puts the default back at its end.
struct ButtonMaking {
    // These are switches of the classes, not of single widgets, so they must be set before a
    // widget is constructed.
    explicit ButtonMaking(bool fast) {
        GvvCheckBoxWithVariable::SetSpacingBeforeButtons(fast);
        GvvLineEditWithVariable::SetButtonsBornAsChildren(fast);
        GvvUnitSpinBoxWithVariable::SetEditBornAsChild(fast);
    }
    // Writes true and not the values found before, so one of these inside the scope of another
    // would end the outer one's setting.
    ~ButtonMaking() {
        GvvCheckBoxWithVariable::SetSpacingBeforeButtons(true);
        GvvLineEditWithVariable::SetButtonsBornAsChildren(true);
        GvvUnitSpinBoxWithVariable::SetEditBornAsChild(true);
    }
    // A copy would put the switches back when it ended, while the first object was still meant to
    // hold them.
    ButtonMaking(const ButtonMaking&) = delete;
    ButtonMaking& operator=(const ButtonMaking&) = delete;
};

enum class Kind { Box, Edit, LengthField };

struct LookCase {
    const char* name;
    Kind kind;
    VariableState state;
};

// Builds the widget in a window of its own, made alone and then laid out or made as the window's
// child, brings it to the state, shows it and describes it, its place in the focus chain too.
WidgetLook WidgetLookOf(const LookCase& look, bool madeInWindow) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* parent = madeInWindow ? &window : nullptr;
    // Two views of one object. The edit and the box offer both interfaces themselves; for the
    // length field both belong to the line edit inside it, while widget remains the whole field.
    GvvVariableChooser* chooser = nullptr;
    GvvVariablesEnablerClient* client = nullptr;
    QWidget* widget = nullptr;
    if (look.kind == Kind::Edit) {
        auto* edit = new GvvLineEditWithVariable(parent);
        edit->setText(QStringLiteral("plain text"));
        chooser = edit;
        client = edit;
        widget = edit;
    } else if (look.kind == Kind::LengthField) {
        auto* field = new GvvUnitSpinBoxWithVariable(parent);
        field->setValue(12.5);
        chooser = field->GetLineEditWithVariable();
        client = field->GetLineEditWithVariable();
        widget = field;
    } else {
        auto* box = new GvvCheckBoxWithVariable(QStringLiteral("Bleed on all sides"), parent);
        box->setChecked(true);
        chooser = box;
        client = box;
        widget = box;
    }
    // For a widget made alone this is where the window becomes its parent. After this both ways of
    // making it have the same owner, and the window deletes it when the function returns.
    layout->addWidget(widget);
    client->SetVariablesEnabled(look.state != VariableState::Off);
    if (look.state == VariableState::Bound)
        chooser->SetVariable(QStringLiteral("Customer_Name"));
    window.resize(320, 60);
    window.show();
    // Lets the layout and any posted events finish, so that the places and sizes read below are
    // final.
    QApplication::processEvents();
    WidgetLook result;
    DescribeWidget(*widget, QString(), result.lines);
    // Tab goes through the widget and its buttons in this order.
    int steps = 0;
    // The focus chain is a ring, so the walk ends on coming back to the window. The limit of 100
    // steps ends it even if the ring does not lead back there.
    for (QWidget* next = window.nextInFocusChain(); next != &window && steps < 100;
         next = next->nextInFocusChain(), ++steps) {
        // Keeps only the widget and what lies inside it; other members of the chain do not belong
        // to the comparison.
        if (next == widget || widget->isAncestorOf(next))
            result.lines.append(QStringLiteral("focus %1 policy %2")
                                    .arg(QLatin1String(next->metaObject()->className()))
                                    .arg(next->focusPolicy()));
    }
    // Taken while the window still exists; the image holds the widget together with its children
    // and outlives them both.
    result.picture = widget->grab().toImage();
    return result;
}

} // namespace

TEST_F(GvvVariableButtonsTest, BoxesEditsAndFieldsLookTheSameHoweverTheirPartsAreMade) {
    const LookCase cases[] = {
        {"box, variables off", Kind::Box, VariableState::Off},
        {"box, set button", Kind::Box, VariableState::SetButton},
        {"box, bound", Kind::Box, VariableState::Bound},
        {"edit, variables off", Kind::Edit, VariableState::Off},
        {"edit, set button", Kind::Edit, VariableState::SetButton},
        {"edit, bound", Kind::Edit, VariableState::Bound},
        {"length field, variables off", Kind::LengthField, VariableState::Off},
        {"length field, set button", Kind::LengthField, VariableState::SetButton},
        {"length field, bound", Kind::LengthField, VariableState::Bound},
    };
    for (const LookCase& look : cases) {
        // Each of the nine cases is built both ways, and each time once with every setting of the
        // switches: 9 x 2 x 2 = 36 widgets.
        for (const bool madeInWindow : {false, true}) {
            SCOPED_TRACE(std::string(look.name) + (madeInWindow ? ", made in its window" : ""));
            // The lambda limits the switches to this one build. They are back at their default
            // before the second look is taken, and the widgets of the first are gone by then.
            const WidgetLook before = [&look, madeInWindow] {
                const ButtonMaking making(false);
                return WidgetLookOf(look, madeInWindow);
            }();
            const WidgetLook now = [&look, madeInWindow] {
                const ButtonMaking making(true);
                return WidgetLookOf(look, madeInWindow);
            }();
            // Joined into one string so that a failure prints which lines differ; the picture
            // comparison further down can only say that something does.
            EXPECT_EQ(before.lines.join(QLatin1Char('\n')).toStdString(),
                      now.lines.join(QLatin1Char('\n')).toStdString());
            // Equal descriptions would prove little if the focus walk had found nothing in either,
            // so at least one entry must be there.
            EXPECT_TRUE(now.lines.join(QLatin1Char('\n')).contains(QStringLiteral("focus ")));
            // Two null images compare as equal, so this has to hold for the comparison of pictures
            // to count.
            EXPECT_FALSE(now.picture.isNull());
            EXPECT_TRUE(before.picture == now.picture);
        }
    }
}
