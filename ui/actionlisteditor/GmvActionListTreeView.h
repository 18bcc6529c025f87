#pragma once

#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"

#include <QIcon>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

class GmtActionListDisplayNode;
class GmtActionListEditorTool;
class QAction;
class QMimeData;

// The tree of the action-list editor window: one item per action, a group's members below it.
// It never changes the list; menu entries, the Delete key, double-clicks and drops become
// request signals that the window carries out through the tool before it rebuilds the tree.
class GmvActionListTreeView : public QTreeWidget {
    Q_OBJECT

public:
    // Every item keeps the artwork name of its icon in each column under this role, so that the
    // window and its checks can tell which image an item shows without comparing pixmaps.
    static constexpr int kImageNameRole = Qt::UserRole + 1;
    static constexpr int kMinimumWidth = 202;
    static constexpr int kDebuggingMinimumWidth = 224;

    GmvActionListTreeView(QWidget* parent, GmtActionListEditorTool* tool);
    ~GmvActionListTreeView() override;

    void RebuildTree();
    void SelectLocations(const GTable<GTreePath>& locations);
    // Sorted in tree order.
    void GetSelectedLocations(GTable<GTreePath>& out) const;
    void SetEditable(bool editable);
    // Editable and not debugging.
    bool IsEditable() const;
    void SetDebugging(bool on);
    bool IsDebugging() const { return mDebugging; }
    void SetDebugPointer(const GTreePath& location);
    void UpdateItemImages();

    bool CanRemove() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool IsContiguousSelection() const;
    bool CanUngroup() const;

    // The n-th item in display order (1-based; n below 1 gives the first), or null.
    QTreeWidgetItem* GetItemByNumber(int n) const;
    int TopLevelItemCount() const { return topLevelItemCount(); }

    // Where a drop at the viewport position would insert.
    GTreePath GetDropLocation(const QPoint& position) const;
    // What dropEvent does with its data: fromSelf for a drag that this view started.
    void HandleDrop(const QMimeData& data, Qt::DropAction action, bool fromSelf,
                    const QPoint& position);

    QAction* GetDuplicateAction() const { return mDuplicate; }
    QAction* GetRemoveAction() const { return mRemove; }
    QAction* GetMoveUpAction() const { return mMoveUp; }
    QAction* GetMoveDownAction() const { return mMoveDown; }
    QAction* GetMakeGroupAction() const { return mMakeGroup; }
    QAction* GetUngroupAction() const { return mUngroup; }
    QAction* GetImportAction() const { return mImport; }
    QAction* GetToggleBreakpointAction() const { return mToggleBreakpoint; }
    QAction* GetRemoveBreakpointsAction() const { return mRemoveBreakpoints; }
    QAction* GetFirstSeparator() const { return mSeparator1; }
    QAction* GetSecondSeparator() const { return mSeparator2; }

signals:
    void Message_DuplicateActions();
    void Message_RemoveActions();
    void Message_MoveUpActions();
    void Message_MoveDownActions();
    void Message_MoveActions(const GTable<GTreePath>& inSource, const GTreePath& inTarget);
    void Message_CopyActions(const GTable<GTreePath>& inSource, const GTreePath& inTarget);
    void Message_InsertActions(const GTable<int32_t>& inSource, const GTreePath& inTarget);
    void Message_ImportActions(const GTable<GPathName>& inSource, const GTreePath& inTarget);
    void Message_DoubleClickedAction(const GTreePath& inTarget);
    void Message_ImportActionList();
    void Message_MakeGroup();
    void Message_UnGroup();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

private slots:
    void ActionTreeCollapsingChanged(QTreeWidgetItem* inItem);
    void UpdateContextMenu();
    void SelectionChanged();
    void ClickedOnItem(QTreeWidgetItem* inItem, int inColumn);
    void DoubleClickedOnItem(QTreeWidgetItem* inItem, int inColumn);
    void ToggleBreakpoints();
    void RemoveAllBreakpoints();

private:
    void SetupHeader();
    void BuildContextMenu();
    void AddItems(QTreeWidgetItem* parent, const GmtActionListDisplayNode& node);
    void SetItemImage(QTreeWidgetItem* item, int column, const char* image);
    GTreePath LocationOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemAt(const GTreePath& location) const;
    const char* GetOperandMarkImage(const GTreePath& location, const GTreePath& selected);
    const char* GetBreakpointImage(const GTreePath& location) const;
    const char* GetDebugPointerImage(const GTreePath& location) const;
    void UpdateBreakpointImages();
    void ForEachItem(const std::function<void(QTreeWidgetItem*, const GTreePath&)>& visit);
    void BreakpointsChanged();
    void GiveBreakpointsToDebugger() const;
    bool IsGroupAt(const GTreePath& location) const;

    GmtActionListEditorTool* mTool;
    QAction* mDuplicate;
    QAction* mRemove;
    QAction* mSeparator1;
    QAction* mMoveUp;
    QAction* mMoveDown;
    QAction* mSeparator2;
    QAction* mMakeGroup;
    QAction* mUngroup;
    QAction* mImport;
    QAction* mToggleBreakpoint;
    QAction* mRemoveBreakpoints;
    bool mEditable = true;
    bool mDebugging = false;
    struct LocationLess {
        bool operator()(const GTreePath& a, const GTreePath& b) const;
    };
    std::set<GTreePath, LocationLess> mBreakpoints;
    GTreePath mDebugPointer;
    // Artwork is looked up on disk once per image name.
    std::map<const char*, std::pair<QIcon, QString>> mIcons;
};
