#pragma once

#include "ui/GQUIWindow.h"

#include <QString>

#include <cstdint>

class GvVariableSet;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// Process-wide switches of the variable choice; both start on, and the editor's start-up turns
// both off so that users see readable names only and no choice of set.
void GvvSetVariableSetChoiceAllowed(bool allowed);
bool GvvIsVariableSetChoiceAllowed();
void GvvSetShowVariableNames(bool show);
bool GvvIsShowingVariableNames();
// The variable-set file picked with "Select...", used by every later window; empty at start.
QString GvvGetRememberedVariableSetPath();
void GvvSetRememberedVariableSetPath(const QString& path);

// "Select a Variable": binds a setting to a variable of the applied set (or of a picked set),
// changes it, or stops using one. Lives for one choice inside SelectVariable.
class GvvSelectVariableWindow : public GQUIWindow {
    Q_OBJECT

public:
    // resultType -1 lists every variable, else those of that type and the Variant ones.
    GvvSelectVariableWindow(int32_t resultType, bool showRadioButtons, bool showSetChoice);
    ~GvvSelectVariableWindow() override;

    // Runs the window modally; true when accepted. Accepted: name becomes the chosen variable, or
    // empty for "Do not use a Variable". Cancelled: name is left as it was.
    static bool SelectVariable(int32_t resultType, QString& name);

    void LoadVariableSet();
    // leaveOut names a variable not to list; empty lists all that pass the filter.
    void ShowVariables(const GvVariableSet& set, const QString& leaveOut);
    void SelectCurrentVariable(const QString& name);

    const QString& GetSelectedName() const { return mSelectedName; }
    bool IsUseVariableChecked() const;
    // Says why the list is empty (no set applied, or none readable) while it is.
    QLabel* GetNoVariablesLabel() const { return mNoVariablesLabel; }

    static constexpr int kMsgTitle = 4400100;
    static constexpr int kMsgVariableColumn = 4400101;
    static constexpr int kMsgReadableNameColumn = 4400102;
    static constexpr int kMsgDoNotUse = 4400103;
    static constexpr int kMsgUseFromSelectedSet = 4400105;
    static constexpr int kMsgSelect = 4400106;
    static constexpr int kMsgSelectSetTitle = 4400107;
    static constexpr int kMsgUseVariable = 4400108;
    static constexpr int kMsgDescription = 4400022;

public slots:
    void SelectedVariableChanged();
    void UseVariableChanged(bool use);
    void SelectVarSetClicked();

private:
    void BuildForm();
    void UpdateNoVariablesLabel();
    void LoadVariableSetFile();

    int32_t mResultType;
    QString mSelectedName;
    QRadioButton* mNoVariableRadio = nullptr;
    QRadioButton* mUseVariableRadio = nullptr;
    QLineEdit* mVarSetLineEdit = nullptr;
    QPushButton* mSelectVarSetButton = nullptr;
    QTreeWidget* mVariablesTree = nullptr;
    QLabel* mDescriptionLabel = nullptr;
    QLabel* mNoVariablesLabel = nullptr;
    bool mShowSetChoice = false;
    QPlainTextEdit* mDescriptionEdit = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
};
