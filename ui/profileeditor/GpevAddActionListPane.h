#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include <QModelIndex>
#include <QWidget>

#include <cstdint>
#include <memory>

class GmtActionListEditorTool;
class GpetEmbeddedActionListEditorToolMgr;
class GpetEmbeddedActionListsTool;
class GpevAddActionListPaneModel;
class QPushButton;
class QTableView;
class QToolButton;

// The embedded action lists of one kind (changes or checks) filed under one restriction: a row
// per list with its on/off switch and name, and the buttons that add lists from the database,
// create, edit, remove, reorder and export them. Every change goes straight into the profile.
// A list is edited in the action-list editor on a private temporary copy; each save of that
// editor is taken back into the profile. Editors still open when the pane goes are closed
// without taking anything back, and the copies are deleted.
class GpevAddActionListPane : public QWidget,
                              public GObserverT<long int>,
                              public GObserverT<GpetRestrictionsToolNotification>,
                              public GvvVariablesEnablerClient {
    Q_OBJECT

public:
    enum : int32_t {
        kTooltipText = 203980,
        kSelectTitle = 204506,
        kExportTitle = 204507,
        kExportDatabaseText = 204515,
        kChooseTitle = 11021000,
        kNotValidText = 11024205,
        // The core's "no unique file could be made".
        kNoFileMadeText = 40063,
    };

    // Both tools belong to the profile editor tool and outlive the pane.
    GpevAddActionListPane(QWidget* parent, GpetEmbeddedActionListsTool* lists,
                          GpetRestrictionsTool* restrictions, int32_t restriction);
    ~GpevAddActionListPane() override;

    int32_t GetRestriction() const { return mRestriction; }
    QTableView* GetTable() const { return mTable; }
    GpevAddActionListPaneModel* GetModel() const { return mModel; }
    QToolButton* GetUpButton() const { return mUp; }
    QToolButton* GetDownButton() const { return mDown; }
    QToolButton* GetImportButton() const { return mImport; }
    QToolButton* GetExportButton() const { return mExport; }
    QToolButton* GetEditButton() const { return mEdit; }
    QToolButton* GetRemoveButton() const { return mRemove; }
    QToolButton* GetAddButton() const { return mAdd; }
    QPushButton* GetExportDatabaseButton() const { return mExportDatabase.get(); }
    GpetEmbeddedActionListEditorToolMgr& GetListEditors() const { return *mListEditors; }
    GpetEmbeddedActionListEditorToolMgr& GetNewListEditors() const { return *mNewListEditors; }
    const GTable<GPathName>& GetTemporaryFiles() const { return mTemporaryFiles; }

    // Clears the lists' enabling variables; keep leaves them in the table, so that turning
    // variable mode on again restores them.
    void ClearEnablingVariables(bool keep);
    void WriteEnablingVariables();
    // Embeds each file this pane's kind may hold, as a new last row; the first refusal of each
    // reason is shown.
    void AddActionListFiles(const GTable<GPathName>& paths);

    // Observer of the two editor managers: the editor in the slot has saved its list.
    void Update(GSubjectT<long int>* subject, int32_t hint, const long int& slot) override;
    // Observer of the restrictions tool.
    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;
    void SetVariablesEnabled(bool enabled) override;

public slots:
    void MoveUpButtonClicked();
    void MoveDownButtonClicked();
    void AddButtonClicked();
    void NewButtonClicked();
    void OpenNewActionListEditor(const GPathName& inActionListFile);
    void RemoveButtonClicked();
    void ExportButtonClicked();
    void ExportDataBaseButtonClicked();
    void EditButtonClicked();
    void ActionListCurrentItemChanged();
    void ActionListEnablingChanged(const QModelIndex& inIndex);

private:
    GTable<int32_t> GetIds() const;
    // False without a current row.
    bool GetCurrentRow(int32_t& row, int32_t& listIndex) const;
    void UpdateButtons();
    void Populate();
    void AppendModelRow(const GString& name, bool enabled, const GString& variable);
    bool ChooseActionListFiles(GTable<GPathName>& paths);
    // Hands the open editor of the file a verifier of this pane's kind; null when none opened.
    GmtActionListEditorTool* OpenEditorOn(const GPathName& path);
    void EditorSaved(GpetEmbeddedActionListEditorToolMgr& manager, long int slot);

    GpetEmbeddedActionListsTool* mLists;
    GpetRestrictionsTool* mRestrictions;
    int32_t mRestriction;
    std::unique_ptr<GpetEmbeddedActionListEditorToolMgr> mListEditors;
    std::unique_ptr<GpetEmbeddedActionListEditorToolMgr> mNewListEditors;
    GTable<GPathName> mTemporaryFiles;
    GpevAddActionListPaneModel* mModel = nullptr;
    QTableView* mTable = nullptr;
    QToolButton* mUp = nullptr;
    QToolButton* mDown = nullptr;
    QToolButton* mImport = nullptr;
    QToolButton* mExport = nullptr;
    QToolButton* mEdit = nullptr;
    QToolButton* mRemove = nullptr;
    QToolButton* mAdd = nullptr;
    std::unique_ptr<QPushButton> mExportDatabase;
};
