#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

// Small helpers every window of the widget library uses.

// The application's active window, or null; the parent of dialogs created without one.
QWidget* GetDialogParent();

// An absolute path as it is; a relative one inside the artwork folder (special folder 54), where a
// name without a suffix finds the ".png" picture of that name.
QString ResolveArtworkPath(const QString& path);
// A tool button with the artwork icon at its first size, opening its menu at once. Missing
// artwork gives a button without an icon.
QToolButton* CreateIconToolButton(const QString& artworkPath, QWidget* parent);
void SetButtonArtworkIcon(QAbstractButton* button, const QString& artworkPath);
void SetLabelArtworkPixmap(QLabel* label, const QString& artworkPath);

// Centres the widget's frame on the screen holding the mouse cursor, or on the primary screen
// when the cursor is on none.
void CenterOnCursorScreen(QWidget* widget);
// Shrinks a top-level window to the available area of the screen it is on (the primary one when
// it is on none) and moves it fully inside, so that its title and its buttons can be reached.
void KeepOnScreen(QWidget* window);

// Splits a sentence such as "Rasterize shadings at %1 ppi" into labels (new, without parent)
// and the placeholders' widgets, in order; the blank on each side of a placeholder is dropped
// and a placeholder without a widget gives nothing.
void BuildSentenceWidgets(const QString& sentence, const QList<QWidget*>& widgets,
                          QList<QWidget*>& out);

// Takes the focus from a line edit or spin box inside the widget (in its window), so that the
// pending edit is committed before the caller reads the value.
void ClearFocusOfEditor(QWidget* widget);
// Long lists open fast when every item has the same height.
void SetUniformComboItemSizes(QComboBox* combo);
