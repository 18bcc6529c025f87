#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIWindow.h"
#include "ui/paneframework/GMOvEditorSecurityClient.h"

#include <cstdint>
#include <memory>

class GmActionList;
class GmtActionListEditorTool;
class GmtActionTool;
class GmvActionListTreeView;
class GmvAddActionPanel;
class GmvGeneralActionPane;
class GmvLockingPane;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedLayout;
class QToolButton;
class QTreeWidget;
class GmvPaneScrollArea;

// The configuration column's holder: never narrower than an action pane needs to stay legible.
class ActionPaneHolder : public GQUIPaneHolder {
public:
    static constexpr int kMinimumWidth = 480;
    explicit ActionPaneHolder(QWidget* parent) : GQUIPaneHolder(parent) {}
    QSize minimumSizeHint() const override;
};

// Unlocks a partially locked list of an editor window with the list's own password check.
class GmvMutatorLogonSecurityClient : public GMOvEditorSecurityClient {
public:
    explicit GmvMutatorLogonSecurityClient(GmActionList& list) : mList(list) {}
    ~GmvMutatorLogonSecurityClient() override;
    GBuffer* RequestUnlockToken() override;

private:
    GmActionList& mList;
};

// The modeless window in which one action list is edited: the library of actions, the page list
// and the tree with its edit buttons, and the configuration column with the status row and OK and
// Cancel. The view manager hands it the tool, commits the tool after accepted() and drops it
// after rejected().
class GmvActionListEditorWindow : public GQUIWindow, public GObserverT<> {
    Q_OBJECT

public:
    explicit GmvActionListEditorWindow(GAutoPtr<GmtActionListEditorTool>& tool);
    ~GmvActionListEditorWindow() override;

    // Registers the English texts of the window; later calls add nothing.
    static void RegisterTexts();

    GmtActionListEditorTool* GetTool() const { return mTool.Get(); }
    void ReleaseList();
    // Only a window with debugging controls follows the debugging window; this program installs
    // no debugger, so there are none.
    void DebuggingWindowChanged(GmvActionListEditorWindow* window);

    void Changed(GSubjectT<>* subject) override;

    // Parts of the window, for the view manager's and the checks' use.
    GmvActionListTreeView* GetTreeView() const { return mTreeView; }
    QTreeWidget* GetPageList() const { return mPageList; }
    GmvAddActionPanel* GetAddActionPanel() const { return mAddActionPanel; }
    GQUIPaneHolder* GetPaneHolder() const { return mPaneHolder; }
    QWidget* GetCurrentActionPane() const { return mCurrentActionPane; }
    GmvLockingPane* GetLockingPane() const { return mLockingPane; }
    GmvGeneralActionPane* GetGeneralPane() const { return mGeneralPane; }
    QGroupBox* GetGeneralBox() const { return mGeneralBox; }
    QGroupBox* GetLockingBox() const { return mLockingBox; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }
    QToolButton* GetMoveUpButton() const { return mMoveUp; }
    QToolButton* GetMoveDownButton() const { return mMoveDown; }
    QToolButton* GetRemoveButton() const { return mRemove; }
    QToolButton* GetDuplicateButton() const { return mDuplicate; }
    QPushButton* GetShowHideActionsButton() const { return mShowHideActions; }
    QToolButton* GetStatusImage() const { return mStatusImage; }
    QToolButton* GetLockImage() const { return mLockImage; }
    QStackedLayout* GetImageStack() const { return mImageStack; }
    QStackedLayout* GetButtonStack() const { return mButtonStack; }
    QLabel* GetStatusLabel() const { return mStatusLabel; }
    QWidget* GetRightColumn() const { return mRightColumn; }
    // The artwork the status image shows; empty while it shows none.
    QString GetStatusImageName() const { return mStatusImageName; }
    int32_t GetRememberedPanelWidth() const { return mRememberedPanelWidth; }
    bool IsListValid() const { return mListValid != 0; }
    bool MayEdit() const;

    // Whether the user changed the list since the window opened: an action added, removed, moved
    // or configured, or the general or locking information edited.
    bool HasUnsavedChanges() const;
    // Asked when the user leaves by Cancel, Escape or the close box with unsaved changes (Yes
    // discards them); true when the window may go. A call of reject() does not ask.
    bool ConfirmDiscardChanges();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void accept() override;
    void reject() override;

private slots:
    void MoveActionUpInList();
    void MoveActionDownInList();
    void LeftDiscloseButtonPressed();
    void RightDiscloseButtonPressed();
    void RemoveSelectedActions();
    void DuplicateActions();
    void ErrorLockedImagePressed();
    void ErrorStatusImagePressed();
    void SelectedActionsListInfoBox();
    void ActionTreeSelectionChanged();
    void VisitorChanged();
    void ImportActionList();
    void MakeGroupFromSelection();
    void UnGroupSelection();
    void AddActions();
    void CopyActions(const GTable<GTreePath>& sources, const GTreePath& target);
    void MoveActions(const GTable<GTreePath>& sources, const GTreePath& target);
    void ImportAction(const GTable<GPathName>& inImportPaths, const GTreePath& inInsertLocation);
    void InsertActions(const GTable<int32_t>& ids, const GTreePath& target);
    void ActionDoubleCLicked(const GTreePath& inDoubleClickLocation);

private:
    void BuildLayout(QWidget* treeColumn, QWidget* editButtons);
    void UpdateStatus();
    void UpdateButtons();
    void UpdateRecordButtons();
    void ShowGeneralInformation();
    void ShowPane(QWidget* pane);
    void AdjustForAddPanel();
    void LeaveWithoutPanel();
    void RefreshAfterChange(const GTable<GTreePath>& locations);
    void InsertActionsAt(const GTable<int32_t>& ids, const GTreePath& target);
    void ApplyLockState();
    void UpdateMinimumWidth();
    // A frame wider than the screen's available width loses the excess on its left.
    void BoundToScreen(QRect& frame) const;
    // The title with the list's present name.
    void UpdateTitle();
    bool SelectIfPresent(const GTreePath& location);
    GTreePath TargetAfterSelection() const;

    int32_t mLockLevel = 0;
    GAutoPtr<GmtActionListEditorTool> mTool;
    std::shared_ptr<GmtActionTool> mActionTool;
    ActionPaneHolder* mPaneHolder = nullptr;
    // Holds mPaneHolder: a pane wider than the column scrolls instead of widening the window.
    GmvPaneScrollArea* mPaneScroll = nullptr;
    GmvGeneralActionPane* mGeneralPane = nullptr;
    QGroupBox* mGeneralBox = nullptr;
    QWidget* mCurrentActionPane = nullptr;
    QWidget* mRightColumn = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
    QStackedLayout* mButtonStack = nullptr;
    QWidget* mEditButtons = nullptr;
    QToolButton* mMoveUp = nullptr;
    QToolButton* mMoveDown = nullptr;
    QToolButton* mRemove = nullptr;
    QToolButton* mDuplicate = nullptr;
    uint8_t mListValid = 0;
    QLabel* mStatusLabel = nullptr;
    QToolButton* mStatusImage = nullptr;
    QToolButton* mLockImage = nullptr;
    QStackedLayout* mImageStack = nullptr;
    QSplitter* mInnerSplitter = nullptr;
    QSplitter* mOuterSplitter = nullptr;
    GmvActionListTreeView* mTreeView = nullptr;
    QTreeWidget* mPageList = nullptr;
    bool mSelectionHandling = true;
    bool mReentrancyGuard = false;
    uint8_t mShowAddPanelAtStart = 0;
    uint8_t mShownOnce = 0;
    // What the user changed so far: tree commands and action panes here, the rest in the list.
    bool mEdited = false;
    int32_t mListChangesAtStart = 0;
    GmvLockingPane* mLockingPane = nullptr;
    QGroupBox* mLockingBox = nullptr;
    QPushButton* mShowHideActions = nullptr;
    GmvAddActionPanel* mAddActionPanel = nullptr;
    int32_t mRememberedPanelWidth = -1;
    QString mStatusImageName;
};
