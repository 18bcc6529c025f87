/*
 * A tool button with a fixed look and a fixed preferred size; the constructor applies the style
 * sheet, the caption and the tooltip, and the click is left to whoever connects to it.
 */
#include "ui/variableviews/GvvSetVariableButton.h"

#include "ui/GQUIStringConversion.h"

GvvSetVariableButton::GvvSetVariableButton(QWidget* parent) : QToolButton(parent) {
    setStyleSheet(GetStyleSheetText());
    setText(QStringLiteral("[ ]"));
    // Without a menu an instant popup is a plain click.
    setPopupMode(QToolButton::InstantPopup);
    setToolTip(GetLocalizedQStringWrapped(kMsgToolTip));
}

GvvSetVariableButton::~GvvSetVariableButton() = default;

// Constant, so neither the caption nor the style sheet's padding influences the size that layouts
// ask for.
QSize GvvSetVariableButton::sizeHint() const {
    return QSize(16, 16);
}

// The disabled rule repeats the three normal colours with an alpha of 120 out of 255, so a
// disabled button looks paler but keeps its shape.
QString GvvSetVariableButton::GetStyleSheetText() {
    return QStringLiteral("QToolButton {"
                          "border-radius: 7px;"
                          "border-style: solid;"
                          "border-width: 1px;"
                          "background-color: rgb( 216, 228, 237 );"
                          "border-color:     rgb( 138, 171, 197 );"
                          "color:            rgb(  58, 100, 131 );"
                          "margin: 1px;"
                          "padding-left: 2px; padding-right: 2px; padding-bottom: 2px;"
                          "text-align: left;"
                          "font-size: 7px;"
                          "}"
                          " QToolButton::disabled {"
                          "background-color: rgba( 216, 228, 237, 120 );"
                          "border-color:     rgba( 138, 171, 197, 120 );"
                          "color:            rgba(  58, 100, 131, 120 );"
                          "}");
}
