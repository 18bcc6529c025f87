/*
 * Shows the embedded action lists of one restriction in a table and turns button clicks into
 * changes of the lists tool. A row, its position in GetIds and its slot in mListEditors stand for
 * the same list, so adding, removing and moving must change the tool, the slots and the model
 * together. Editing goes through files: a list is exported to a temporary file, an editor opens on
 * it, and a save returns through Update and EditorSaved. Editors of newly created lists sit in
 * mNewListEditors, whose slots are unrelated to rows.
 */
#include "ui/profileeditor/GpevAddActionListPane.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmtActionListEditorViewMgr.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/profileeditor/GpevAddActionListDelegate.h"
#include "ui/profileeditor/GpevAddActionListPaneModel.h"
#include "ui/profileeditor/GpevEmbeddedActionListFiles.h"
#include "ui/profileeditor/GpevEmbeddedActionListVerifier.h"
#include "ui/profileeditor/GpevTemporaryActionLists.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr int32_t kGpevAddActionListPaneActionListFileType = 5;
// The local action-list folder of the database.
constexpr int32_t kLocalActionListsFolder = 20;
// Mask of SanitizeFileName: every character Windows refuses in file names.
constexpr int32_t kGpevAddActionListPaneWindowsFileNameSet = 4;
constexpr int kRowHeight = 16;
// Column 0 holds the check box, so the current cell is set in this one.
constexpr int kNameColumn = 1;

GString GpevAddActionListPaneLocalized(int32_t id) {
    return GetLocalizedString(id);
}

void GpevAddActionListPaneShowError(int32_t titleID, const GString& text) {
    GetUserMessageHandler()->ShowError(GpevAddActionListPaneLocalized(titleID), text);
}

// A list's name as a file name: no character a file system refuses, no control character, and
// short enough for one path component once the extension is added.
GString FileNameFromListName(const GString& name, const GString& extension) {
    GString safe(name);
    SanitizeFileName(safe, kGpevAddActionListPaneWindowsFileNameSet, u'_');
    QString text = QStringFromGString(safe);
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    const QString suffix =
        extension.IsEmpty() ? QString() : QStringLiteral(".") + QStringFromGString(extension);
    // The limit counts UTF-8 bytes, not characters. With NAME_MAX 255 and a suffix of 4 bytes, 251
    // remain: a name of 100 three-byte characters is cut to 83, which take 249 bytes.
    const int room = NAME_MAX - suffix.toUtf8().size();
    while (!text.isEmpty() && text.toUtf8().size() > room) {
        text.chop(1);
        // A pair of surrogates goes as a whole.
        if (!text.isEmpty() && QChar(text.back()).isHighSurrogate())
            text.chop(1);
    }
    // An empty name, or one with no room left for it, still has to give a usable file name.
    if (text.isEmpty())
        text = QStringLiteral("_");
    return GStringFromQString(text + suffix, false);
}

} // namespace

GpevAddActionListPane::GpevAddActionListPane(QWidget* parent, GpetEmbeddedActionListsTool* lists,
                                             GpetRestrictionsTool* restrictions,
                                             int32_t restriction)
    : QWidget(parent), mLists(lists), mRestrictions(restrictions), mRestriction(restriction) {
    // One slot for each list of this restriction makes slot numbers equal row numbers from the
    // start. GetIds can be called here because mLists and mRestriction are set in the initializer
    // list.
    mListEditors = std::make_unique<GpetEmbeddedActionListEditorToolMgr>(GetIds().GetCount());
    mNewListEditors = std::make_unique<GpetEmbeddedActionListEditorToolMgr>(0);

    mModel = new GpevAddActionListPaneModel(this);
    mTable = new QTableView(this);
    mTable->setModel(mModel);
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->verticalHeader()->hide();
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setShowGrid(false);
    mTable->setSortingEnabled(false);
    // The view does not own a delegate: it lives as long as the table.
    auto* delegate = new GpevAddActionListDelegate(nullptr);
    delegate->setParent(mTable);
    mTable->setItemDelegateForColumn(0, delegate);
    mTable->horizontalHeader()->setMinimumSectionSize(60);
    mTable->horizontalHeader()->setHighlightSections(false);

    mUp = CreateIconToolButton(QStringLiteral("General_Up"), this);
    mDown = CreateIconToolButton(QStringLiteral("General_Down"), this);
    mRemove = CreateIconToolButton(QStringLiteral("General_RemoveItem"), this);
    mExport = CreateIconToolButton(QStringLiteral("General_Export"), this);
    mEdit = CreateIconToolButton(QStringLiteral("General_Edit"), this);
    mExportDatabase = std::make_unique<QPushButton>(GetLocalizedQString(kExportDatabaseText));
    mImport = CreateIconToolButton(QStringLiteral("General_Import"), this);
    mAdd = CreateIconToolButton(QStringLiteral("General_AddItem"), this);
    const auto buttonTip = [](const char* text) {
        return QCoreApplication::translate("GpevAddActionListPane", text);
    };
    mUp->setToolTip(buttonTip("Move Up"));
    mDown->setToolTip(buttonTip("Move Down"));
    mRemove->setToolTip(buttonTip("Remove Action List"));
    mExport->setToolTip(buttonTip("Export Action List"));
    mEdit->setToolTip(buttonTip("Edit Action List"));
    mImport->setToolTip(buttonTip("Add Action Lists from the Database"));
    mAdd->setToolTip(buttonTip("New Action List"));
    // Filling ends in UpdateButtons, so the buttons must exist by now. The connections come later,
    // so signals raised while rows are added do not reach this pane's slots.
    Populate();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mUp);
    buttons->addWidget(mDown);
    buttons->addWidget(new QLabel(this), 1);
    buttons->addWidget(mImport);
    buttons->addWidget(mExport);
    buttons->addWidget(mEdit);
    buttons->addWidget(mRemove);
    buttons->addWidget(mAdd);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTable);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(mUp, &QToolButton::clicked, this, &GpevAddActionListPane::MoveUpButtonClicked);
    connect(mDown, &QToolButton::clicked, this, &GpevAddActionListPane::MoveDownButtonClicked);
    connect(mImport, &QToolButton::clicked, this, &GpevAddActionListPane::AddButtonClicked);
    connect(mAdd, &QToolButton::clicked, this, &GpevAddActionListPane::NewButtonClicked);
    connect(mRemove, &QToolButton::clicked, this, &GpevAddActionListPane::RemoveButtonClicked);
    connect(mExport, &QToolButton::clicked, this, &GpevAddActionListPane::ExportButtonClicked);
    connect(mExportDatabase.get(), &QPushButton::clicked, this,
            &GpevAddActionListPane::ExportDataBaseButtonClicked);
    connect(mEdit, &QToolButton::clicked, this, &GpevAddActionListPane::EditButtonClicked);
    // The slot takes no index and works on the current row, for the button and the double click
    // alike.
    connect(mTable, &QTableView::doubleClicked, this, &GpevAddActionListPane::EditButtonClicked);
    connect(mTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &GpevAddActionListPane::ActionListCurrentItemChanged);
    // The top-left index is the one passed on, so a notification writes back a single row.
    connect(mModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first) { ActionListEnablingChanged(first); });

    const QString tip = GetLocalizedQStringWrapped(kTooltipText);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             mTable, mUp, mDown, mRemove, mExport, mEdit, mExportDatabase.get(), mImport, mAdd})
        widget->setToolTip(tip);

    mExportDatabase->hide();
    mListEditors->Attach(this, 0);
    mNewListEditors->Attach(this, 0);
    if (mRestrictions)
        mRestrictions->Attach(this, 0);
}

GpevAddActionListPane::~GpevAddActionListPane() {
    // Observers are detached before the editors close, so nothing the managers report during
    // closing reaches a pane that is being destroyed. The editors close before the temporary files
    // they are open on are deleted, and the managers go last because closing still uses them.
    if (mRestrictions)
        mRestrictions->Detach(this);
    mNewListEditors->Detach(this);
    mListEditors->Detach(this);
    CloseEmbeddedActionListEditors(*mNewListEditors);
    CloseEmbeddedActionListEditors(*mListEditors);
    // Only copies this process made are deleted; a file handed in from elsewhere stays.
    for (int32_t i = 0; i < mTemporaryFiles.GetCount(); ++i)
        GpevDeleteTemporaryActionList(mTemporaryFiles[i]);
    mNewListEditors.reset();
    mListEditors.reset();
}

// Maps rows to the tool's own list indices. If lists 0, 2 and 5 belong to this restriction, row 1
// stands for list 2. The table is fetched anew at each call because adding, removing and moving
// lists change it; without a lists tool it is empty.
GTable<int32_t> GpevAddActionListPane::GetIds() const {
    return mLists ? mLists->IndicesOfRestriction(mRestriction) : GTable<int32_t>();
}

// On failure both results are -1, which UpdateButtons relies on: it ignores the return value and
// tests the row. A row outside the tool's lists counts as no row.
bool GpevAddActionListPane::GetCurrentRow(int32_t& row, int32_t& listIndex) const {
    row = mTable->currentIndex().isValid() ? mTable->currentIndex().row() : -1;
    const GTable<int32_t> ids = GetIds();
    if (row < 0 || row >= ids.GetCount()) {
        row = -1;
        listIndex = -1;
        return false;
    }
    listIndex = ids[row];
    return true;
}

void GpevAddActionListPane::UpdateButtons() {
    const int32_t count = mModel->rowCount();
    int32_t row = -1;
    int32_t listIndex = -1;
    GetCurrentRow(row, listIndex);
    const bool current = row >= 0;
    mRemove->setEnabled(current);
    mExport->setEnabled(current);
    mExportDatabase->setEnabled(current);
    mEdit->setEnabled(current);
    // With three rows, row 0 can go down only, row 2 up only and row 1 both ways; a single row can
    // do neither.
    mUp->setEnabled(row > 0 && count >= 2);
    mDown->setEnabled(current && row + 1 < count);
    mImport->setEnabled(true);
    mAdd->setEnabled(true);
}

void GpevAddActionListPane::ActionListCurrentItemChanged() {
    UpdateButtons();
}

// Changes the view side only; the caller has put the list into the tool or read it from there. The
// persistent editor must be opened for each new row, or its check box would not show permanently.
void GpevAddActionListPane::AppendModelRow(const GString& name, bool enabled,
                                           const GString& variable) {
    mModel->AppendRow(name, enabled, variable);
    const int row = mModel->rowCount() - 1;
    mTable->setRowHeight(row, kRowHeight);
    mTable->openPersistentEditor(mModel->index(row, 0));
}

// Rebuilds the rows from the tool and returns to the same row number, which may by then show
// another list. It does not touch the editor slots.
void GpevAddActionListPane::Populate() {
    const int current = mTable->currentIndex().isValid() ? mTable->currentIndex().row() : -1;
    {
        // Keeps the selection model from announcing a changed current row while the model is being
        // emptied; the buttons are brought up to date at the end instead.
        const GQUISignalBlocker blocker(mTable->selectionModel());
        mModel->Clear();
    }
    if (mLists) {
        const GTable<GString> names = mLists->GetNames();
        const GTable<bool> enabled = mLists->GetEnabledFlags();
        const GTable<int32_t> ids = GetIds();
        for (int32_t i = 0; i < ids.GetCount(); ++i) {
            GString variable;
            mLists->GetEnablingVariable(ids[i], variable);
            // Names and flags cover the lists of every restriction, so they are indexed by list
            // index and not by row.
            AppendModelRow(names[ids[i]], enabled[ids[i]], variable);
        }
    }
    mTable->setCurrentIndex(mModel->index(current, kNameColumn));
    UpdateButtons();
}

// False covers a missing file manager set, a cancelled choice and an error, which has then been
// shown; callers use the paths only on true.
bool GpevAddActionListPane::ChooseActionListFiles(GTable<GPathName>& paths) {
    paths.RemoveAll();
    GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(kGpevAddActionListPaneActionListFileType));
    if (!set)
        return false;
    try {
        return GfmvSelectFileWindow::ChooseFiles(set, paths, GpevAddActionListPaneLocalized(kChooseTitle), GString(),
                                                 GString(), true, nullptr);
    } catch (const GException& error) {
        GpevAddActionListPaneShowError(kSelectTitle, error.GetMessageText());
        return false;
    }
}

void GpevAddActionListPane::AddButtonClicked() {
    GTable<GPathName> paths;
    if (ChooseActionListFiles(paths))
        AddActionListFiles(paths);
}

// Handles each file by itself: one that is refused or fails to load is skipped and the rest are
// still added. Without a lists tool nothing happens.
void GpevAddActionListPane::AddActionListFiles(const GTable<GPathName>& paths) {
    if (!mLists)
        return;
    GTable<int32_t> shown;
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const int32_t code = mLists->CheckUse(paths[i]);
        if (code != 0) {
            // A reason is reported once per call. If three of five files give code 1, one message
            // names the first of them, the other two are skipped silently and the remaining two
            // files go on.
            if (shown.IndexOf(code) < 0) {
                shown.Append(code);
                if (code == 1) {
                    // No reason text exists for a file that is no list at all: name the file.
                    GString text = GpevAddActionListPaneLocalized(kNotValidText);
                    text.ReplaceArgs(paths[i].GetString());
                    GpevAddActionListPaneShowError(kSelectTitle, text);
                } else {
                    ShowActionListUseError(code);
                }
            }
            continue;
        }
        try {
            mLists->Append(paths[i], mRestriction);
            // Comes after Append, which may throw: a failed file then leaves neither a slot nor a
            // row behind, and the slots stay in step with the rows.
            mListEditors->AddSlot();
        } catch (const GException& error) {
            GpevAddActionListPaneShowError(kSelectTitle, error.GetMessageText());
            continue;
        }
        const GTable<GString>& names = mLists->GetNames();
        // Append puts the new list last, so the last name is its name and the new row belongs at
        // the end of the table.
        AppendModelRow(names[names.GetCount() - 1], true, GString());
    }
    UpdateButtons();
}

// Opens the editor by path and then looks its tool up by the same path. The verifier is told the
// kind of these lists, so that the editor checks against it. Null means no editor was found, and
// callers then leave their slot unset.
GmtActionListEditorTool* GpevAddActionListPane::OpenEditorOn(const GPathName& path) {
    GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance();
    if (!views || path.IsEmpty())
        return nullptr;
    views->OpenEditor(path);
    GmtActionListEditorTool* tool = FindActionListEditorTool(path);
    if (!tool)
        return nullptr;
    GAutoPtr<GmtActionListVerifier> verifier(
        new GpevEmbeddedActionListVerifier(mLists ? mLists->GetKind() : 0));
    tool->SetVerifier(verifier);
    return tool;
}

// Creates a file and an editor but does not change the profile; the list enters it when the editor
// reports a save.
void GpevAddActionListPane::NewButtonClicked() {
    GPathName path;
    if (!CreateUntitledActionListFile(path) || path.IsEmpty()) {
        // Without a file there is nothing an editor could save the list into.
        GpevAddActionListPaneShowError(kSelectTitle, GpevAddActionListPaneLocalized(kNoFileMadeText));
        return;
    }
    mTemporaryFiles.Append(path);
    OpenNewActionListEditor(path);
}

void GpevAddActionListPane::OpenNewActionListEditor(const GPathName& inActionListFile) {
    // NewButtonClicked has recorded its file already; the test keeps that path from being listed
    // twice while still recording files from other callers.
    if (mTemporaryFiles.IndexOf(inActionListFile) < 0)
        mTemporaryFiles.Append(inActionListFile);
    GmtActionListEditorTool* tool = OpenEditorOn(inActionListFile);
    if (!tool)
        return;
    // Takes the first slot without an editor before adding one. With slots 0 and 2 in use, slot 1
    // is taken; with 0 to 2 in use, slot 3 is added.
    int32_t slot = -1;
    for (int32_t i = 0; i < mNewListEditors->GetSlotCount() && slot < 0; ++i) {
        if (!mNewListEditors->GetEditor(i))
            slot = i;
    }
    if (slot < 0) {
        mNewListEditors->AddSlot();
        slot = mNewListEditors->GetSlotCount() - 1;
    }
    mNewListEditors->SetEditor(slot, tool);
}

void GpevAddActionListPane::EditButtonClicked() {
    int32_t row = -1;
    int32_t listIndex = -1;
    if (!mLists || !GetCurrentRow(row, listIndex))
        return;
    // A list whose editor is open is not exported again: opening by the same path returns to that
    // editor, and unsaved changes are not split over two copies. Editors are looked up by row, the
    // tool by list index.
    if (GmtActionListEditorTool* open = mListEditors->GetEditor(row)) {
        if (GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance())
            views->OpenEditor(open->GetPathName());
        return;
    }
    GPathName path;
    if (!ExportEmbeddedActionListToTemporaryFile(*mLists, listIndex, path))
        return;
    // Recorded before the editor is opened, so the file is deleted with the pane even if no editor
    // comes up.
    mTemporaryFiles.Append(path);
    if (GmtActionListEditorTool* tool = OpenEditorOn(path))
        mListEditors->SetEditor(row, tool);
}

// Both managers report through this one method; the subject tells whose slot number it is.
void GpevAddActionListPane::Update(GSubjectT<long int>* subject, int32_t, const long int& slot) {
    if (subject == mListEditors.get())
        EditorSaved(*mListEditors, slot);
    else if (subject == mNewListEditors.get())
        EditorSaved(*mNewListEditors, slot);
}

// The slot number is a row for mListEditors and has to be turned into a list index before the tool
// is called. For mNewListEditors it only finds the editor.
void GpevAddActionListPane::EditorSaved(GpetEmbeddedActionListEditorToolMgr& manager,
                                        long int slot) {
    GmtActionListEditorTool* tool = manager.GetEditor(int32_t(slot));
    if (!tool || !mLists)
        return;
    const GPathName path = tool->GetPathName();
    if (&manager == mNewListEditors.get()) {
        // A save from this manager takes the same way as a file chosen for import, including the
        // use check and its messages.
        AddActionListFiles(GTable<GPathName>{path});
        return;
    }
    const GTable<int32_t> ids = GetIds();
    if (slot < 0 || slot >= ids.GetCount())
        return;
    // The name may have been edited too, so the row is renamed, but only once the profile has
    // taken the file.
    if (ReplaceEmbeddedActionListFromFile(*mLists, ids[int32_t(slot)], path))
        mModel->SetName(int32_t(slot), mLists->GetNames()[ids[int32_t(slot)]]);
}

void GpevAddActionListPane::RemoveButtonClicked() {
    int32_t row = -1;
    int32_t listIndex = -1;
    if (!mLists || !GetCurrentRow(row, listIndex))
        return;
    // The editor is closed while its slot still matches the row, so a save reported during closing
    // would still go to the right list.
    if (GmtActionListEditorTool* open = mListEditors->GetEditor(row)) {
        if (GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance())
            views->CloseEditor(open->GetPathName());
    }
    mLists->Remove(listIndex);
    mListEditors->RemoveSlot(row);
    {
        const GQUISignalBlocker blocker(mTable->selectionModel());
        // Removing the row changes the current row; with the selection signals blocked, the
        // buttons are updated once, after tool, slots and model agree again.
        mModel->removeRows(row, 1);
    }
    UpdateButtons();
}

void GpevAddActionListPane::MoveUpButtonClicked() {
    int32_t row = -1;
    int32_t listIndex = -1;
    if (!mLists || !GetCurrentRow(row, listIndex) || row < 1)
        return;
    mLists->MoveUp(listIndex);
    mListEditors->MoveSlotUp(row);
    // Exchanges the rows row - 1 and row. For row 2 that is rows 1 and 2, and making row 1 current
    // keeps the moved list selected, so repeated clicks carry it further up.
    mModel->SwapWithNext(row - 1);
    mTable->setCurrentIndex(mModel->index(row - 1, kNameColumn));
    UpdateButtons();
}

void GpevAddActionListPane::MoveDownButtonClicked() {
    int32_t row = -1;
    int32_t listIndex = -1;
    if (!mLists || !GetCurrentRow(row, listIndex) || row + 1 >= mModel->rowCount())
        return;
    mLists->MoveDown(listIndex);
    mListEditors->MoveSlotDown(row);
    // Exchanges the rows row + 1 and row, the mirror of moving up; the current row follows the
    // list down.
    mModel->SwapWithPrevious(row + 1);
    mTable->setCurrentIndex(mModel->index(row + 1, kNameColumn));
    UpdateButtons();
}

void GpevAddActionListPane::ExportButtonClicked() {
    int32_t row = -1;
    int32_t listIndex = -1;
    if (!mLists || !GetCurrentRow(row, listIndex))
        return;
    const FileTypeEntry* type = FindFileType(kGpevAddActionListPaneActionListFileType);
    // The name is only a suggestion for the dialog and carries no extension; the dialog is given
    // the file type as well.
    const GString name = FileNameFromListName(mLists->GetNames()[listIndex], GString());
    GPathName path;
    if (!ChooseFileToSaveFromHome(path, GetLocalizedQString(kExportTitle), QStringFromGString(name),
                                  type) ||
        path.IsEmpty())
        return;
    try {
        mLists->Export(listIndex, path);
    } catch (const GException& error) {
        GpevAddActionListPaneShowError(kExportTitle, error.GetMessageText());
    }
}

// Exports without asking for a place: the list goes into the local action-list folder under its
// own name, made fit for a file name. An empty folder path ends the export without a message.
void GpevAddActionListPane::ExportDataBaseButtonClicked() {
    int32_t row = -1;
    int32_t listIndex = -1;
    if (!mLists || !GetCurrentRow(row, listIndex))
        return;
    const FileTypeEntry* type = FindFileType(kGpevAddActionListPaneActionListFileType);
    try {
        const GPathName folder(kLocalActionListsFolder);
        if (folder.IsEmpty())
            return;
        GPathName path(folder);
        path.Append(GPathName(FileNameFromListName(mLists->GetNames()[listIndex],
                                                   type ? type->GetExtension() : GString())));
        mLists->Export(listIndex, path);
        // The file was written behind the file manager's back, so its database has to scan the
        // folder again to list it.
        if (GfmFileManagerSet* set = GfmFileManagerSet::Find(type))
            set->GetDatabase()->ResyncRootsContaining(folder);
    } catch (const GException& error) {
        GpevAddActionListPaneShowError(kExportTitle, error.GetMessageText());
    }
}

// Carries an edit in the table to the profile. Flag and variable are both written whichever of
// them changed, which keeps the tool equal to the row.
void GpevAddActionListPane::ActionListEnablingChanged(const QModelIndex& inIndex) {
    const GTable<int32_t> ids = GetIds();
    const int row = inIndex.row();
    if (!mLists || row < 0 || row >= ids.GetCount())
        return;
    GTable<GString> names;
    GTable<bool> flags;
    mModel->GetNamesAndFlags(names, flags);
    if (row >= flags.GetCount())
        return;
    mLists->SetEnabled(ids[row], flags[row]);
    mLists->SetEnablingVariable(ids[row], mModel->GetVariableAt(inIndex));
}

void GpevAddActionListPane::SetVariablesEnabled(bool enabled) {
    mModel->SetVariableMode(enabled);
}

// Empties the variables in the tool in either case. With keep true the rows hold on to their
// names, from which WriteEnablingVariables can restore them; with false they are lost in both
// places.
void GpevAddActionListPane::ClearEnablingVariables(bool keep) {
    const GTable<int32_t> ids = GetIds();
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (mLists)
            mLists->SetEnablingVariable(ids[i], GString());
        if (!keep)
            mModel->SetVariable(i, GString());
    }
}

// Copies the rows' variables to the tool, the reverse of clearing with keep true. A row without a
// variable writes an empty one.
void GpevAddActionListPane::WriteEnablingVariables() {
    const GTable<int32_t> ids = GetIds();
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (mLists)
            mLists->SetEnablingVariable(ids[i], mModel->GetVariable(i));
    }
}

// Follows a restriction whose ID is replaced. With the old ID, GetIds would look for a restriction
// that the lists no longer belong to, and rows would lose their lists. The rows themselves stay as
// they are.
void GpevAddActionListPane::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                                   const GpetRestrictionsToolNotification& note) {
    constexpr int32_t kActionListsCategory = 113;
    if (note.mKind == GpetRestrictionsTool::kReplacedInCategory &&
        note.mCategory == kActionListsCategory && note.mFirstID == mRestriction)
        mRestriction = note.mSecondID;
}
