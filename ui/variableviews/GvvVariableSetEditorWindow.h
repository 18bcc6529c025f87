#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"
#include "ui/GQUIWindow.h"

#include <QIcon>

class GBQLabel;
class GvVariableSetEditorTool;
class GvvVariableEditorStack;
class GvvVariableSetEditorPane;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QStackedWidget;
class QToolButton;

// The editor of one variable set: its properties and its variables on the left, the page of the
// chosen entry on the right, the first problem and Save and Cancel below. Every edit goes into
// the tool's set at once; Save writes the working copy back through the tool.
class GvvVariableSetEditorWindow : public GQUIWindow,
                                   public GObserverT<>,
                                   public GObserverT<GString>,
                                   public GObserverT<GString, GString> {
    Q_OBJECT
public:
    enum ItemType : int { kSetItemType = 1001, kVariableItemType = 1002 };

    explicit GvvVariableSetEditorWindow(const GSmartPtr<GvVariableSetEditorTool>& tool);
    ~GvvVariableSetEditorWindow() override;

    QListWidgetItem* AddVariableItem(const GString& name);
    void UpdateVariableItem(const GString& name);
    void UpdateErrorLabel();
    void UpdateButtons();
    // The entry of a variable, found by its key, never by its display text.
    QListWidgetItem* FindVariableItem(const GString& name) const;

    // Empty once the window is done.
    const GSmartPtr<GvVariableSetEditorTool>& GetEditorTool() const { return mTool; }
    QListWidget* GetList() const { return mList; }
    QToolButton* GetAddButton() const { return mAdd; }
    QToolButton* GetCopyButton() const { return mCopy; }
    QToolButton* GetRemoveButton() const { return mRemove; }
    QToolButton* GetDebugButton() const { return mDebug; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }
    GBQLabel* GetErrorLabel() const { return mErrorLabel; }
    QStackedWidget* GetRightStack() const { return mRightStack; }
    GvvVariableSetEditorPane* GetSetPane() const { return mSetPane; }
    GvvVariableEditorStack* GetEditorStack() const { return mEditorStack; }

    // Asked when the user leaves by Cancel, Escape or the close box with unsaved changes (Yes
    // discards them); true when the window may go. A call of reject() does not ask.
    bool ConfirmDiscardChanges();

    using GObserverT<GString>::Update;
    using GObserverT<>::Changed;
    using GObserverT<GString, GString>::Changed;
    void Update(GSubjectT<>* subject, int32_t code) override;
    void Changed(GSubjectT<GString>* subject, const GString& name) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& oldName,
                const GString& newName) override;

public slots:
    void accept() override;
    void reject() override;
    void done(int inDialogCode) override;
    void AddVariableClicked();
    void CopyVariableClicked();
    void RemoveVariableClicked();
    void DebugVariableClicked();
    void VariableSelectionChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString CurrentVariableName() const;
    void SetItemStatus(QListWidgetItem* item, const GString& name);
    void ReleaseTool();

    GSmartPtr<GvVariableSetEditorTool> mTool;
    QIcon mProblemIcon;
    QIcon mBlankIcon;
    QListWidget* mList;
    QToolButton* mDebug;
    QToolButton* mAdd;
    QToolButton* mCopy;
    QToolButton* mRemove;
    QSplitter* mSplitter;
    QStackedWidget* mRightStack;
    GvvVariableSetEditorPane* mSetPane;
    GvvVariableEditorStack* mEditorStack;
    GBQLabel* mErrorLabel;
    QDialogButtonBox* mButtonBox;
};
