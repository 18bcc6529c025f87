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

    ~ManageMutatorWindow() override;

    QMenuBar* CreateMenus();
    void setVisible(bool visible) override;

    // The size a first start opens at: room for the tree, within the screen.
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 680;
    // Where the window's size and place are kept, in the windows' geometry file.
    static QString GeometryKey();

    ManageMutatorPane* GetPane() const { return mPane; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RestoreGeometry();
    void SaveGeometry() const;

    ManageMutatorPane* mPane;
    bool mGeometryRestored = false;
};
