#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "ui/GQUIWindow.h"

class GOVTextVariableSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextEdit;

// The "Use Variable" dialog: the user picks one of the text variables a host's source offers,
// sets its page-number offset, digits or page box, and the variable's text goes into a text
// field of an action pane. The source (not owned) lists, splits, composes and evaluates the
// variables.
class GQUIVariablePickerWindow : public GQUIWindow {
    Q_OBJECT

public:
    // Either target may be null.
    GQUIVariablePickerWindow(GOVTextVariableSource* source, QTextEdit* targetTextEdit,
                             QLineEdit* targetLineEdit);
    ~GQUIVariablePickerWindow() override;

    // The variable text last inserted; empty when none was.
    const GString& GetResult() const { return mResult; }

    // Runs the dialog for the line edit; true when a variable text went in.
    static bool RunVariablePicker(GOVTextVariableSource* source, QLineEdit* lineEdit);

private slots:
    void DoSaveAndCloseDialog();
    void ListOfVarsSelectionChanged(int inIndex);
    void ListOfVarsDoubleClicked(QListWidgetItem* inItem);
    void PageNumberOffsetEditorTextChanged(QString inText);
    void PaddingDigitsEditorTextChanged(QString inText);
    void PageBoxPopupSelectionChanged(int inIndex);

private:
    void ApplyFieldsToEntry();
    void RefreshPresentValue();
    void InsertCurrentEntry();

    GOVTextVariableSource* mSource;
    QTextEdit* mTargetTextEdit;
    QLineEdit* mTargetLineEdit;
    GTable<GString> mEntries;
    GString mResult;
    QListWidget* mList;
    QLabel* mSettingsLabel;
    QWidget* mOffsetRow;
    QLineEdit* mOffset;
    QWidget* mDigitsRow;
    QLineEdit* mDigits;
    QWidget* mPageBoxRow;
    QComboBox* mPageBox;
    QLineEdit* mPresentValue;
};
