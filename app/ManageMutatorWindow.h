#pragma once

#include <QMainWindow>

#include <cstdint>

class GfmFileManagerSet;
class ManageMutatorPane;
class QMenuBar;

// The editor's main window: the managers' pane and the menus File, Edit and Help.
class ManageMutatorWindow : public QMainWindow {
    Q_OBJECT

public:
    ManageMutatorWindow(GfmFileManagerSet* actionLists, int32_t actionListFlags,
                        GfmFileManagerSet* profiles, int32_t profileFlags,
                        GfmFileManagerSet* variableSets, int32_t variableSetFlags);

    QMenuBar* CreateMenus();
    void setVisible(bool visible) override;

    ManageMutatorPane* GetPane() const { return mPane; }

private:
    ManageMutatorPane* mPane;
};
