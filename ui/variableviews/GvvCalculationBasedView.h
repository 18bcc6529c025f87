#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"

#include <QToolButton>
#include <QWidget>

#include <utility>
#include <vector>

class GvVariable;
class GvVariableSetEditorTool;
class GvvCalculationBasedCompleter;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

// One key of the calculation keypad: 20 pixels taller than a tool button, and at least square.
class GvvCalculationButton : public QToolButton {
public:
    GvvCalculationButton(const QString& text, QWidget* parent);
    QSize sizeHint() const override;
};

// The value editor of a calculation-based variable: the calculation as one line of text, stored
// into the variable's graph at every change, with references highlighted and deleted whole, a
// keypad, an "Add Variable" menu and the completer that "[" opens.
class GvvCalculationBasedView : public QWidget {
public:
    GvvCalculationBasedView(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                            QWidget* parent);
    ~GvvCalculationBasedView() override;

    QLineEdit* GetLineEdit() const { return mLineEdit; }
    QPushButton* GetAddVariableButton() const { return mAddVariable; }
    QMenu* GetVariableMenu() const { return mMenu; }
    GvvCalculationBasedCompleter* GetCompleter() const { return mCompleter; }
    // The highlighted references of the current text: (start, length).
    const std::vector<std::pair<int, int>>& GetReferenceRanges() const { return mRanges; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadText();
    void StoreText();
    void HighlightReferences();
    void InsertVariable(QAction* action);
    void InsertDigit(const QString& digit);
    void RebuildVariableMenu();
    bool RemoveReference(bool backspace);
    QWidget* MakeKeypad();

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GSmartPtr<GvVariable> mVariable;
    GString mName;
    QLineEdit* mLineEdit;
    GvvCalculationBasedCompleter* mCompleter;
    QPushButton* mAddVariable;
    QMenu* mMenu;
    std::vector<std::pair<int, int>> mRanges;
};

// Inserts a token at the cursor of the line edit (replacing a selection). Spaced: a blank goes
// before it unless the text left of the cursor ends in white space, and after a reference
// inserted inside the text.
void InsertCalculationToken(QLineEdit* lineEdit, bool spaced, const QString& token);
