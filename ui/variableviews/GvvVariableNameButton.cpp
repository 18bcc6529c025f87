/*
 * Keeps a bound variable name on a push button and shows its display name in brackets, cut to the
 * width at hand. SetVariableName resolves the display name once, and resizing repeats only the
 * eliding. The tooltip is put together when Qt asks for one, so it reflects the applied variable
 * set at that time. Both lookups cope with there being no applied set.
 */
#include "ui/variableviews/GvvVariableNameButton.h"

#include "core/text/GString.h"
#include "ui/GQUIMessageText.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvSelectVariableWindow.h"
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// Room the pill's border, margin and padding take from the button's width.
constexpr int kFrameWidth = 12;
constexpr int kHeight = 16;

// Null when the program applies no variable set (no module, or no file chosen).
const GvVariableSet* GvvVariableNameButtonAppliedVariableSet() {
    GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
    return applied ? applied->GetVariableSet() : nullptr;
}

// Tabs become four blanks before wrapping so that the wrap counts them; the result is safe to
// put into rich text and keeps its blanks and line breaks there.
QString DescriptionAsHtml(const QString& description) {
    QString text = description;
    text.replace(QLatin1Char('\t'), QLatin1String("    "));
    // Escaping comes after wrapping, so that the wrap sees real characters, and before the blanks
    // and line breaks are replaced, or their markup would be escaped too. The description "a <b"
    // ends as "a&nbsp;&lt;b".
    text = WrapMessageText(text).toHtmlEscaped();
    text.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return text;
}

} // namespace

GvvVariableNameButton::GvvVariableNameButton(QWidget* parent) : QPushButton(parent) {
    setStyleSheet(GetStyleSheetText());
}

GvvVariableNameButton::~GvvVariableNameButton() = default;

void GvvVariableNameButton::SetVariableName(const QString& name) {
    if (name == mVariableName)
        return;
    mVariableName = name;
    // The raw name is the fallback: it stays when variable names are shown, when no set is applied
    // and when the set lacks the variable.
    mDisplayName = name;
    if (!GvvIsShowingVariableNames()) {
        const GvVariableSet* set = GvvVariableNameButtonAppliedVariableSet();
        const GString key = GStringFromQString(name, false);
        if (set && set->HasVariable(key))
            mDisplayName = QStringFromGString(set->GetVariable(key).GetUserReadableName());
    }
    setText(GetElidedText());
    // The preferred size depends on the display name, so the layout has to be told to ask for it
    // again.
    updateGeometry();
}

QString GvvVariableNameButton::GetElidedText() const {
    // The sheet's font size counts only once the button is polished.
    ensurePolished();
    const QFontMetrics metrics(font());
    // At a width of 100 the text gets 88 pixels. The full text is tried first, then the name is
    // elided between its brackets, and if even "[...]" is too wide, that text itself is elided.
    const int room = width() - kFrameWidth;
    const QString full = QLatin1Char('[') + mDisplayName + QLatin1Char(']');
    if (metrics.horizontalAdvance(full) <= room)
        return full;
    const QString dots = QStringLiteral("[...]");
    if (metrics.horizontalAdvance(dots) > room)
        return metrics.elidedText(dots, Qt::ElideRight, room);
    // The brackets are measured separately so that they survive the eliding: if they take 6 of 88
    // pixels, the name is cut to 82.
    const int inner = room - metrics.horizontalAdvance(QStringLiteral("[]"));
    return QLatin1Char('[') + metrics.elidedText(mDisplayName, Qt::ElideRight, inner) +
           QLatin1Char(']');
}

QString GvvVariableNameButton::BuildToolTip() const {
    // Names and descriptions come from variable-set files: rich text must not read them as markup.
    QString tip = GetLocalizedQStringWrapped(kMsgControlledBy).arg(mDisplayName.toHtmlEscaped());
    // The tooltip grows step by step and ends early: without a set it has just the first sentence,
    // and for an unknown variable a note that it is not available follows.
    const GvVariableSet* set = GvvVariableNameButtonAppliedVariableSet();
    if (!set)
        return tip;
    const GString key = GStringFromQString(mVariableName, false);
    if (!set->HasVariable(key))
        return tip + GetLocalizedQStringWrapped(kMsgNotAvailable);
    const GvVariable& variable = set->GetVariable(key);
    const QString readable = QStringFromGString(variable.GetUserReadableName());
    // With readable names in use the first sentence already holds this text, so it is added only
    // while variable names are shown. Each arg() works on its own piece before it is appended, so
    // a "%1" inside a name is not filled in later.
    if (GvvIsShowingVariableNames() && !readable.isEmpty())
        tip += GetLocalizedQStringWrapped(kMsgReadableName).arg(readable.toHtmlEscaped());
    const QString description = DescriptionAsHtml(QStringFromGString(variable.GetDescription()));
    if (!description.isEmpty())
        tip += GetLocalizedQStringWrapped(kMsgDescription).arg(description);
    return tip;
}

QSize GvvVariableNameButton::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    // Measures the whole name and not the elided text; otherwise a button that was once narrow
    // would go on asking for the narrow width.
    const QString full = QLatin1Char('[') + mDisplayName + QLatin1Char(']');
    return QSize(metrics.horizontalAdvance(full) + kFrameWidth, kHeight);
}

bool GvvVariableNameButton::event(QEvent* event) {
    // The text is set before the base class handles the event, because the base class is what
    // displays it.
    if (event->type() == QEvent::ToolTip)
        setToolTip(BuildToolTip());
    return QPushButton::event(event);
}

void GvvVariableNameButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // Changing the text here does not feed back into the preferred size, as sizeHint ignores the
    // elided text.
    setText(GetElidedText());
}

// The horizontal margin of 1, border of 1 and padding of 4 make 6 on each side, 12 in all. That is
// kFrameWidth, so the two have to be changed together.
QString GvvVariableNameButton::GetStyleSheetText() {
    return QStringLiteral("QPushButton {"
                          "border-radius: 7px;"
                          "border-style: solid;"
                          "border-width: 1px;"
                          "background-color: rgb( 216, 228, 237 );"
                          "border-color:     rgb( 138, 171, 197 );"
                          "color:            rgb(  58, 100, 131 );"
                          "margin: 1px;"
                          "padding-left: 4px; padding-right: 4px;"
                          "text-align: left;"
                          "font-size: 9px;"
                          "}"
                          " QPushButton::disabled {"
                          "background-color: rgba( 216, 228, 237, 120 );"
                          "border-color:     rgba( 138, 171, 197, 120 );"
                          "color:            rgba(  58, 100, 131, 120 );"
                          "}");
}
