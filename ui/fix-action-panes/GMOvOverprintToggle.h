#pragma once

class QAbstractButton;
class QToolButton;
class QWidget;

// The overprint toggles of the overprint panes: a checkable tool button beside its check box,
// showing the "on" artwork while pressed and enabled only while its box is checked.
QToolButton* MakeOverprintToggle(QWidget* pane, const char* name);
void ShowOverprintToggle(const QAbstractButton* check, QToolButton* button);
