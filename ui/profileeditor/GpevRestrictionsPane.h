#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"
#include "ui/profileeditor/GpevProfilePane.h"
#include "ui/profileeditor/GpevRestrictionsEmbeddedActionLists.h"

#include <QTableView>

#include <cstdint>
#include <set>

class GpetEmbeddedActionListsTool;
class GpetRestrictionsTool;
class GpevRestrictionsPaneModel;
class QPushButton;
class QToolButton;

// The restrictions table: the Delete key deletes the selected restrictions.
class GpevRestrictionsTableView : public QTableView {
    Q_OBJECT

public:
    explicit GpevRestrictionsTableView(QWidget* parent = nullptr);
    ~GpevRestrictionsTableView() override;

signals:
    void DeleteKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The page of the profile's restrictions: lists them with their reuse-selection flags, makes new
// ones in the action-list editor, imports them from list files, edits, deletes and exports them,
// and gives the selected ones a tab in every category. Every change goes through the
// restrictions tool, whose notifications the table follows. The page is made anew each time it
// is shown; editors opened from it close with it.
class GpevRestrictionsPane : public GpevProfilePane, public GObserverT<long int> {
    Q_OBJECT

public:
    enum : int32_t {
        kIntroText = 206010,
        kPageText = 206011,
        kCreateTabsText = 206013,
        kExportTip = 206014,
        kImportTip = 206015,
        kDeleteTip = 206016,
        kEditTip = 206017,
        kNewTip = 206018,
        kExportTitle = 206025,
        kDeleteTitle = 206026,
        kDeleteText = 206027,
        kExportedTitle = 206028,
        kExportedText = 206029,
        kNewRestrictionTitle = 206040,
        kTabsAddedTitle = 206050,
        kTabsAddedText = 206051,
    };

    GpevRestrictionsPane(GpetProfileEditorTool* tool, QWidget* parent);
    ~GpevRestrictionsPane() override;

    void UpdateButtons();
    void NewButtonClicked();
    void ImportButtonClicked();
    void ExportButtonClicked();
    void EditButtonClicked();
    void DeleteButtonClicked();
    void CreateTabsButtonClicked();
    void RowsInserted(const QModelIndex& parent, int first, int last);

    // The chosen files, each as a new restriction: a list the restrictions cannot take is shown
    // and opened in the editor to be put right.
    void ImportRestrictionFiles(const GTable<GPathName>& paths);
    void OpenNewRestrictionEditor(const GPathName& path);
    void SelectRestrictions(const std::set<int32_t>& ids);
    void NewRestrictionEditorSaved(long int slot);

    // From the new-restriction editors: the editor of the slot saved its list.
    void Update(GSubjectT<long int>* subject, int32_t hint, const long int& slot) override;

    GpevRestrictionsPaneModel* GetModel() const { return mModel; }
    GpevRestrictionsTableView* GetTable() const { return mTable; }
    QToolButton* GetExportButton() const { return mExport; }
    QToolButton* GetImportButton() const { return mImport; }
    QToolButton* GetNewButton() const { return mNew; }
    QToolButton* GetEditButton() const { return mEdit; }
    QToolButton* GetDeleteButton() const { return mDelete; }
    QPushButton* GetCreateTabsButton() const { return mCreateTabs; }
    const GpetEmbeddedActionListEditorToolMgr& GetNewRestrictionEditors() const {
        return mNewEditors;
    }
    GpevRestrictionsEmbeddedActionLists& GetRestrictionEditors() { return mEditors; }
    const GTable<GPathName>& GetTemporaryFiles() const { return mTemporaryFiles; }

private:
    // The restriction ids of the selected rows, in the selection's order.
    GTable<int32_t> SelectedIds() const;
    void AddCheckBox(int row);
    // Gives a copy whose list's name another restriction has the first free " (n)" form.
    void RenameIfTaken(const GPathName& copy);

    GpetRestrictionsTool& mRestrictions;
    GpetEmbeddedActionListsTool& mLists;
    GpetEmbeddedActionListEditorToolMgr mNewEditors;
    GTable<GPathName> mTemporaryFiles;
    GpevRestrictionsEmbeddedActionLists mEditors;
    GpevRestrictionsPaneModel* mModel = nullptr;
    GpevRestrictionsTableView* mTable = nullptr;
    QToolButton* mExport = nullptr;
    QToolButton* mImport = nullptr;
    QToolButton* mNew = nullptr;
    QToolButton* mEdit = nullptr;
    QToolButton* mDelete = nullptr;
    QPushButton* mCreateTabs = nullptr;
};
