#pragma once

#include "core/containers/GTable.h"
#include "ui/GQUIWindow.h"

#include <memory>
#include <vector>

class GMOvVisitorPane;
class GQUIArrowButtonView;
class GOCustomiseRDBMessagesTool;
class GOVisitorBase;
class GString;
class GQUITextEdit;
class GvvCheckBoxWithVariable;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

// Lets the user replace the texts of the report messages of one or more actions, per language.
// The texts live in working copies until OK hands them to the actions; Cancel discards them.
class GMOvCustomiseRDBMessagesDialog : public GQUIWindow {
    Q_OBJECT

public:
    // The visitors must outlive the dialog. A tool that cannot stage its action's preparation
    // throws out of here.
    GMOvCustomiseRDBMessagesDialog(const GTable<GOVisitorBase*>& visitors, bool variablesInUse);
    ~GMOvCustomiseRDBMessagesDialog() override;

    int32_t GetMessageCount() const;
    QComboBox* GetLanguageBox() const { return mLanguageBox; }
    GQUITextEdit* GetDefaultMessage() const { return mDefaultMessage; }
    GQUITextEdit* GetNewMessage() const { return mNewMessage; }
    GQUIArrowButtonView* GetNavigation() const { return mNavigation; }
    GvvCheckBoxWithVariable* GetShowVariables() const { return mShowVariables; }
    QLabel* GetWarningLabel() const { return mWarningLabel; }
    QLabel* GetOmittedNote() const { return mOmittedNote; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }
    QPushButton* GetRestoreDefaultsButton() const;

private slots:
    void OKButtonClicked();
    void CancelButtonClicked();
    void RestoreDefaultsClicked();
    void ArrowButtonClicked();
    void ShowVariablesClicked(int state);
    void UpdateButtonEnabling();
    void LanguageChanged(int index);

private:
    struct Slot {
        size_t tool;
        int32_t entry;
    };

    void BuildMergedList();
    void OmitAmbiguousMessages();
    void ShowMessage(int32_t message);
    void ShowDefaultMessage(int32_t message);
    // Refuses a text with placeholders the action does not know, with an alert saying why.
    bool StoreNewText(int32_t message, int languageIndex);
    GString LanguageCode(int index) const;
    bool AnyCustomText() const;

    std::vector<std::unique_ptr<GOCustomiseRDBMessagesTool>> mTools;
    std::vector<Slot> mMessages;
    QDialogButtonBox* mButtonBox = nullptr;
    QComboBox* mLanguageBox = nullptr;
    GQUITextEdit* mDefaultMessage = nullptr;
    GQUITextEdit* mNewMessage = nullptr;
    GQUIArrowButtonView* mNavigation = nullptr;
    GvvCheckBoxWithVariable* mShowVariables = nullptr;
    QLabel* mWarningLabel = nullptr;
    QLabel* mOmittedNote = nullptr;
    int32_t mCurrentMessage = 0;
    int mCurrentLanguage = 0;
};

// Asks each visitor to validate first: one that does not gets an alert and no dialog. True when
// the dialog was accepted.
bool RunCustomiseRDBMessagesDialog(const GTable<GOVisitorBase*>& visitors, bool variablesInUse);
// For the pane's one visitor.
bool ShowCustomiseRDBMessagesDialog(GMOvVisitorPane* pane, bool variablesInUse);
