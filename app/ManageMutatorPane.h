#pragma once

#include "app/ManagerWidgets.h"

#include <QWidget>

#include <cstdint>

class GfmFileManagerSet;
class QLabel;
class QStackedLayout;
class QToolButton;

// The main window's central pane: the managers of action lists, profiles and variable sets, one
// shown at a time, switched by three exclusive toggle buttons whose tool tips name their managers;
// a label above the tree names the manager shown.
class ManageMutatorPane : public QWidget {
    Q_OBJECT

public:
    enum Mode : int32_t { kActionLists = 1, kProfiles = 2, kVariableSets = 3 };

    ManageMutatorPane(GfmFileManagerSet* actionLists, int32_t actionListFlags,
                      GfmFileManagerSet* profiles, int32_t profileFlags,
                      GfmFileManagerSet* variableSets, int32_t variableSetFlags, QWidget* parent);

    void SetMode(int32_t mode);
    int32_t GetMode() const { return mMode; }

    // By stack index: 0 action lists, 1 profiles, 2 variable sets.
    const ManagerWidgets& GetManager(int index) const { return mManagers[index]; }
    QToolButton* GetProfileButton() const { return mProfileButton; }
    QToolButton* GetActionListButton() const { return mActionListButton; }
    QToolButton* GetVariableSetButton() const { return mVariableSetButton; }
    QStackedLayout* GetTreeStack() const { return mTreeStack; }
    QStackedLayout* GetButtonStack() const { return mButtonStack; }
    QStackedLayout* GetFilterStack() const { return mFilterStack; }
    // Names the manager shown, above its tree.
    QLabel* GetManagerLabel() const { return mManagerLabel; }

public slots:
    void ProfileButtonClicked();
    void ActionListButtonClicked();
    void VariableSetButtonClicked();

private:
    QStackedLayout* mTreeStack;
    QStackedLayout* mButtonStack;
    QStackedLayout* mFilterStack;
    QLabel* mManagerLabel;
    QToolButton* mProfileButton;
    QToolButton* mActionListButton;
    QToolButton* mVariableSetButton;
    ManagerWidgets mManagers[3];
    int32_t mMode = 0;
};
