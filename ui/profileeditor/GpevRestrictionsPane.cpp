/*
 * Builds the page that lists the profile's restrictions and carries out its buttons. The handlers
 * work from the table's selection, turn rows into restriction ids through the model and then
 * change the restrictions tool. New restrictions come from an editor's first save or from imported
 * files, and both ways pass through a temporary file. Editors for new restrictions sit in
 * mNewEditors, while mEditors looks after those of existing ones. mTemporaryFiles lists the files
 * that must last as long as the pane.
 */
#include "ui/profileeditor/GpevRestrictionsPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmtActionListEditorViewMgr.h"
#include "ui/profileeditor/GpevEmbeddedActionListFiles.h"
#include "ui/profileeditor/GpevRestrictionEmbeddedActionListVerifier.h"
#include "ui/profileeditor/GpevRestrictionOptimizeCheckboxDelegate.h"
#include "ui/profileeditor/GpevRestrictionsPaneModel.h"
#include "ui/profileeditor/GpevTemporaryActionLists.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kGpevRestrictionsPaneRestrictingLists = 2;
// Both ends are included, so DeleteButtonClicked looks through 13 categories, 101 to 113, for
// restrictions in use. A restriction used only in a category outside this range would be deleted
// without a question.
constexpr int32_t kFirstRestrictable = 101;
constexpr int32_t kLastRestrictable = 113;
// The highest number RenameIfTaken tries. When all are taken the name stays as it is.
constexpr int32_t kMaxNameNumber = 999;
constexpr int32_t kNoFileMadeText = 40063;
constexpr int32_t kGpevRestrictionsPaneNotValidText = 11024205;

QToolButton* GpevRestrictionsPaneMakeButton(const char* artwork, int32_t tip, QWidget* parent) {
    QToolButton* button = CreateIconToolButton(QString::fromLatin1(artwork), parent);
    button->setToolTip(GetLocalizedQString(tip));
    return button;
}

// The names are copied in the order of the ids and do not follow later renames.
void CollectNames(GpetRestrictionsTool& restrictions, GTable<GString>& names) {
    GTable<int32_t> ids;
    restrictions.GetAllIds(ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        names.Append(restrictions.GetName(ids[i]));
}

} // namespace

GpevRestrictionsTableView::GpevRestrictionsTableView(QWidget* parent) : QTableView(parent) {}

GpevRestrictionsTableView::~GpevRestrictionsTableView() = default;

void GpevRestrictionsTableView::keyPressEvent(QKeyEvent* event) {
    // Only the key code is compared, so Delete with a modifier counts as well. Backspace has a
    // code of its own and goes to the base class.
    if (event->key() == Qt::Key_Delete) {
        emit DeleteKeyPressed();
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

// The tool must not be null and must supply both the restrictions tool and the lists tool, because
// the initialisers dereference them. mNewEditors starts without slots and gets them as editors are
// opened.
GpevRestrictionsPane::GpevRestrictionsPane(GpetProfileEditorTool* tool, QWidget* parent)
    : GpevProfilePane(tool, parent), mRestrictions(*tool->GetRestrictionsTool()),
      mLists(*tool->GetEmbeddedActionListsTool(kGpevRestrictionsPaneRestrictingLists)), mNewEditors(0),
      mEditors(*tool) {
    mModel = new GpevRestrictionsPaneModel(mRestrictions, this);

    auto* content = new QWidget;
    auto* intro = new QLabel(GetLocalizedQString(kIntroText), content);
    intro->setWordWrap(true);
    auto* page = new QLabel(GetLocalizedQString(kPageText), content);
    page->setWordWrap(true);

    mTable = new GpevRestrictionsTableView(content);
    mTable->setModel(mModel);
    mTable->setAttribute(Qt::WA_MacShowFocusRect);
    // Covers the rows that exist already. Later ones get their check box through the rowsInserted
    // connection below.
    for (int row = 0; row < mModel->rowCount(); ++row)
        AddCheckBox(row);
    mTable->verticalHeader()->hide();
    mTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mTable->verticalHeader()->setDefaultSectionSize(16);
    mTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    mTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    mTable->horizontalHeader()->setHighlightSections(false);
    // Whole rows are selected because the handlers use selectedRows, which returns a row only when
    // all its columns are selected.
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mTable->setShowGrid(false);

    mExport = GpevRestrictionsPaneMakeButton("Restrictions_Export.png", kExportTip, content);
    mImport = GpevRestrictionsPaneMakeButton("Restrictions_Import.png", kImportTip, content);
    mNew = GpevRestrictionsPaneMakeButton("Restrictions_AddItem.png", kNewTip, content);
    mEdit = GpevRestrictionsPaneMakeButton("Restrictions_Edit.png", kEditTip, content);
    mDelete = GpevRestrictionsPaneMakeButton("Restrictions_Delete.png", kDeleteTip, content);
    mCreateTabs = new QPushButton(GetLocalizedQString(kCreateTabsText), content);

    auto* grid = new QGridLayout;
    grid->addWidget(mTable, 0, 0, 1, 6);
    grid->addWidget(mExport, 1, 0);
    grid->addWidget(mImport, 1, 1);
    grid->addWidget(mNew, 1, 2);
    grid->addWidget(mDelete, 1, 3);
    grid->addWidget(mEdit, 1, 4);
    grid->addWidget(mCreateTabs, 1, 5);
    grid->setColumnStretch(6, 1);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(intro);
    layout->addWidget(page);
    layout->addSpacing(18);
    layout->addLayout(grid);
    // The content widget was made without a parent; from here the scroll area owns it.
    setWidget(content);
    setWidgetResizable(true);

    // Sets the buttons for the empty selection, for which no selectionChanged arrives.
    UpdateButtons();
    // setModel gives the table a new selection model, so this connection has to be made after it.
    connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GpevRestrictionsPane::UpdateButtons);
    // The clicked index is dropped. The handler edits the first selected row.
    connect(mTable, &QAbstractItemView::doubleClicked, this,
            &GpevRestrictionsPane::EditButtonClicked);
    connect(mTable, &GpevRestrictionsTableView::DeleteKeyPressed, this,
            &GpevRestrictionsPane::DeleteButtonClicked);
    connect(mImport, &QToolButton::clicked, this, &GpevRestrictionsPane::ImportButtonClicked);
    connect(mExport, &QToolButton::clicked, this, &GpevRestrictionsPane::ExportButtonClicked);
    connect(mNew, &QToolButton::clicked, this, &GpevRestrictionsPane::NewButtonClicked);
    connect(mEdit, &QToolButton::clicked, this, &GpevRestrictionsPane::EditButtonClicked);
    connect(mDelete, &QToolButton::clicked, this, &GpevRestrictionsPane::DeleteButtonClicked);
    connect(mCreateTabs, &QPushButton::clicked, this,
            &GpevRestrictionsPane::CreateTabsButtonClicked);
    // The table is the context because the handler puts widgets into it; the connection ends when
    // the table is destroyed.
    connect(mModel, &QAbstractItemModel::rowsInserted, mTable,
            [this](const QModelIndex& parent, int first, int last) {
                RowsInserted(parent, first, last);
            });
    mNewEditors.Attach(this, 0);
}

GpevRestrictionsPane::~GpevRestrictionsPane() {
    // Detaching first keeps a closing editor from reporting a save to a pane that is being taken
    // down. The editors are closed before their files are deleted.
    mNewEditors.Detach(this);
    CloseEmbeddedActionListEditors(mNewEditors);
    for (int32_t i = 0; i < mTemporaryFiles.GetCount(); ++i)
        GpevDeleteTemporaryActionList(mTemporaryFiles[i]);
    // The table's check boxes write through the model; they go before it.
    delete takeWidget();
}

// The model gives the restriction's id under Qt::UserRole. The check box keeps that id, so it
// still finds its restriction after rows above it have gone. The table takes ownership of the
// widget.
void GpevRestrictionsPane::AddCheckBox(int row) {
    const int32_t id = mModel->index(row, 1).data(Qt::UserRole).toInt();
    mTable->setIndexWidget(mModel->index(row, 1),
                           new GpevRestrictionOptimizeCheckboxDelegate(this, mModel, id));
}

// Rows for which the model has no id are left out, so the result can be shorter than the
// selection. Qt promises no order for the selected rows.
GTable<int32_t> GpevRestrictionsPane::SelectedIds() const {
    GTable<int32_t> ids;
    const QModelIndexList rows = mTable->selectionModel()->selectedRows(0);
    for (const QModelIndex& row : rows) {
        int32_t id = 0;
        if (mModel->RestrictionIdOf(row, id))
            ids.Append(id);
    }
    return ids;
}

void GpevRestrictionsPane::UpdateButtons() {
    const int selected = mTable->selectionModel()->selectedRows(0).size();
    mExport->setEnabled(selected > 0);
    mImport->setEnabled(true);
    mNew->setEnabled(true);
    // An editor shows one list, so editing needs exactly one row, while export, delete and the
    // tabs take several.
    mEdit->setEnabled(selected == 1);
    mDelete->setEnabled(selected > 0);
    mCreateTabs->setEnabled(selected > 0);
}

void GpevRestrictionsPane::NewButtonClicked() {
    GPathName path;
    // Without a file there is nothing for an editor to open.
    if (!CreateUntitledActionListFile(path)) {
        GetUserMessageHandler()->ShowError(GetLocalizedString(kNewRestrictionTitle),
                                           GetLocalizedString(kNoFileMadeText));
        return;
    }
    OpenNewRestrictionEditor(path);
    // Being listed in mTemporaryFiles shows that an editor took the file. If none opened, nothing
    // else would delete it.
    if (mTemporaryFiles.IndexOf(path) < 0)
        GpevDeleteTemporaryActionList(path);
}

// Serves both a new untitled list and an imported copy that was refused. On an early return the
// path is not recorded, which leaves the file to the caller.
void GpevRestrictionsPane::OpenNewRestrictionEditor(const GPathName& path) {
    GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance();
    if (path.IsEmpty() || !views)
        return;
    views->OpenEditor(path);
    GmtActionListEditorTool* editor = FindActionListEditorTool(path);
    if (!editor)
        return;
    GAutoPtr<GmtActionListVerifier> verifier = NewRestrictionVerifier(mRestrictions);
    editor->SetVerifier(verifier);
    int32_t slot = 0;
    // Takes the first slot without an editor and adds one only when all are occupied. With editors
    // in slots 0 and 2 the new one goes into slot 1. Slots are not removed here, so the numbers of
    // the other editors stay valid.
    while (slot < mNewEditors.GetSlotCount() && mNewEditors.GetEditor(slot))
        ++slot;
    if (slot == mNewEditors.GetSlotCount())
        mNewEditors.AddSlot();
    mNewEditors.SetEditor(slot, editor);
    // The check keeps a path from being listed twice and so deleted twice.
    if (mTemporaryFiles.IndexOf(path) < 0)
        mTemporaryFiles.Append(path);
}

// The restriction is made only on a save, so closing a new editor without saving leaves the
// profile unchanged. A slot without an editor is ignored.
void GpevRestrictionsPane::NewRestrictionEditorSaved(long int slot) {
    GmtActionListEditorTool* editor = mNewEditors.GetEditor(int32_t(slot));
    if (!editor)
        return;
    const int32_t id = mRestrictions.Add();
    mRestrictions.SetActionList(id, editor->GetPathName(), false);
    SelectRestrictions({id});
}

void GpevRestrictionsPane::Update(GSubjectT<long int>*, int32_t, const long int& slot) {
    NewRestrictionEditorSaved(slot);
}

// Gives an imported list a free name by adding a number. With "Images" and "Images (1)" taken it
// becomes "Images (2)". The file is saved in place, so it has to be given the temporary copy and
// not the user's file. A blank name and an unreadable list are left for the later check to report.
void GpevRestrictionsPane::RenameIfTaken(const GPathName& copy) {
    GmActionListFile file(copy, false);
    GmActionList* list = file.GetActionList();
    if (!file.IsValid() || !list || !list->IsValid())
        return;
    const GpevRestrictionEmbeddedActionListVerifier check(mRestrictions);
    if (check.CheckName(*list) != GpevRestrictionEmbeddedActionListVerifier::kNameTaken)
        return;
    GTable<GString> names;
    // Gathered afresh for each file, so restrictions added earlier in the same import count as
    // taken.
    CollectNames(mRestrictions, names);
    GString name;
    list->GetName(name);
    const QString base = QStringFromGString(name);
    for (int32_t i = 1; i <= kMaxNameNumber; ++i) {
        // The number is put into the suffix before the name is joined to it, so a %1 within the
        // name itself is not replaced.
        const GString numbered = GStringFromQString(base + QStringLiteral(" (%1)").arg(i), false);
        if (names.IndexOf(numbered) < 0) {
            list->SetName(numbered);
            file.Save();
            return;
        }
    }
}

void GpevRestrictionsPane::ImportButtonClicked() {
    GTable<GPathName> paths;
    if (!ChooseRestrictingActionListFiles(paths))
        return;
    ImportRestrictionFiles(paths);
}

// Handles each file by itself: copy, rename if needed, check, then add or open for correction. A
// file that fails is reported and the next one still gets its turn.
void GpevRestrictionsPane::ImportRestrictionFiles(const GTable<GPathName>& paths) {
    std::set<int32_t> imported;
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        GPathName copy;
        if (!CopyToTemporaryActionListFile(paths[i], copy)) {
            GString message = GetLocalizedString(kGpevRestrictionsPaneNotValidText);
            message.ReplaceArgs(paths[i].GetString());
            GetUserMessageHandler()->ShowError(GetLocalizedString(kNewRestrictionTitle), message);
            continue;
        }
        try {
            RenameIfTaken(copy);
        } catch (const GException&) {
            // The check below reports a copy that cannot be read.
        }
        GString message;
        bool editing = false;
        // True means the copy was refused, as with Verify. It is then opened in an editor with the
        // verifier for new restrictions, so that the user can correct it and save.
        if (CheckRestrictingActionListFile(mRestrictions, copy, message)) {
            GetUserMessageHandler()->ShowError(GetLocalizedString(kNewRestrictionTitle), message);
            OpenNewRestrictionEditor(copy);
            editing = FindActionListEditorTool(copy) != nullptr;
        } else {
            const int32_t id = mRestrictions.Add();
            // An accepted copy is deleted at the end of this pass, so the restriction must have
            // its list from the file by the time this call returns.
            mRestrictions.SetActionList(id, copy, false);
            imported.insert(id);
        }
        // The editor opened on a refused copy still needs its file; the pane deletes it when
        // it goes.
        if (!editing && !(copy == paths[i]))
            GpevDeleteTemporaryActionList(copy);
    }
    // Selecting once after the loop leaves all imported restrictions selected, not just the last
    // one.
    if (!imported.empty())
        SelectRestrictions(imported);
}

void GpevRestrictionsPane::EditButtonClicked() {
    const QModelIndexList rows = mTable->selectionModel()->selectedRows(0);
    // A double click can arrive without the edit button being enabled, so the selection is checked
    // here again.
    if (rows.isEmpty())
        return;
    int32_t id = 0;
    if (mModel->RestrictionIdOf(rows.front(), id))
        mEditors.EditRestriction(id);
}

// Restrictions used by a category are deleted only after a question, unused ones at once.
// Answering no keeps that restriction and goes on with the others.
void GpevRestrictionsPane::DeleteButtonClicked() {
    std::set<int32_t> used;
    for (int32_t category = kFirstRestrictable; category <= kLastRestrictable; ++category) {
        GTable<int32_t> ids;
        mRestrictions.GetCategoryRestrictions(category, ids);
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            used.insert(ids[i]);
    }
    const QModelIndexList rows = mTable->selectionModel()->selectedRows(0);
    // Row numbers and ids are copied out before anything is removed, because removals invalidate
    // the model indexes in the selection.
    std::vector<std::pair<int, int32_t>> entries;
    for (const QModelIndex& row : rows) {
        int32_t id = 0;
        if (mModel->RestrictionIdOf(row, id))
            entries.emplace_back(row.row(), id);
    }
    // The Delete key reaches this handler even when nothing is selected.
    if (entries.empty())
        return;
    int lastRow = -1;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const int32_t id = entry->second;
        bool remove = true;
        if (used.count(id)) {
            GString text = GetLocalizedString(kDeleteText);
            text.ReplaceArgs(mRestrictions.GetName(id));
            // AskYesNo returns 0 for yes.
            remove = GetUserMessageHandler()->AskYesNo(GetLocalizedString(kDeleteTitle), text) == 0;
        }
        if (remove)
            mRestrictions.Remove(id);
        lastRow = entry->first;
    }
    // Selects the row that moved into the freed place, or the new last row. Deleting row 3 of rows
    // 0 to 3 leaves three rows, and min(3, 2) selects row 2. When the table is empty the result is
    // -1 and nothing is selected.
    const int row = std::min(lastRow, mModel->rowCount() - 1);
    if (row >= 0)
        mTable->selectionModel()->select(
            QItemSelection(mModel->index(row, 0), mModel->index(row, 1)),
            QItemSelectionModel::Select);
}

// A failed export shows its own error and does not stop the others. With three selected and one
// failing, the user sees one error and then a single success message.
void GpevRestrictionsPane::ExportButtonClicked() {
    const GTable<int32_t> ids = SelectedIds();
    bool exported = false;
    for (int32_t i = ids.GetCount() - 1; i >= 0; --i) {
        try {
            // The tool gives the file only once it is there and reads back as an action list;
            // every export that wrote nothing readable throws, naming the file.
            const GPathName written = mRestrictions.ExportActionList(ids[i]);
            exported = exported || written.IsFileNoThrow();
        } catch (const GException& error) {
            GetUserMessageHandler()->ShowError(GetLocalizedString(kExportTitle),
                                               error.GetMessageText());
        }
    }
    if (exported)
        GetUserMessageHandler()->ShowInformation(GetLocalizedString(kExportedTitle),
                                                 GetLocalizedString(kExportedText));
}

// The closing message appears whatever the number of ids, so the handler relies on UpdateButtons
// disabling the button while nothing is selected.
void GpevRestrictionsPane::CreateTabsButtonClicked() {
    const GTable<int32_t> ids = SelectedIds();
    for (int32_t i = ids.GetCount() - 1; i >= 0; --i)
        mRestrictions.AddToAllCategories(ids[i]);
    GetUserMessageHandler()->ShowInformation(GetLocalizedString(kTabsAddedTitle),
                                             GetLocalizedString(kTabsAddedText));
}

void GpevRestrictionsPane::RowsInserted(const QModelIndex&, int first, int last) {
    // Qt counts the last row as inserted too, so first 4 and last 4 mean one new row.
    for (int row = first; row <= last; ++row)
        AddCheckBox(row);
}

// Replaces the current selection with the rows of the given restrictions. An empty set clears it
// and leaves the focus alone, and ids without a row are skipped.
void GpevRestrictionsPane::SelectRestrictions(const std::set<int32_t>& ids) {
    QItemSelectionModel* selection = mTable->selectionModel();
    if (ids.empty()) {
        selection->clearSelection();
        return;
    }
    QItemSelection chosen;
    for (const int32_t id : ids) {
        const QModelIndex first = mModel->IndexOfRestriction(id, 0);
        // Both columns go into the range. With column 0 alone selectedRows would not report the
        // row, and the buttons would stay disabled.
        const QModelIndex last = mModel->IndexOfRestriction(id, 1);
        if (first.isValid() && last.isValid())
            chosen.select(first, last);
    }
    // One call for all rows replaces the old selection in a single step, so UpdateButtons does not
    // run for each row.
    selection->select(chosen, QItemSelectionModel::ClearAndSelect);
    mTable->setFocus(Qt::OtherFocusReason);
    // The set is sorted, so this scrolls to the restriction with the lowest id that has a row,
    // which need not be the topmost one.
    if (!chosen.isEmpty())
        mTable->scrollTo(chosen.indexes().front(), QAbstractItemView::EnsureVisible);
}
