/*
 * Stacks a tree page and a list page over one model and picks the page by whether the filter's
 * search text is empty. The filter and selection tools report through Update, which switches the
 * page or starts the save timer; opening and closing folders starts that timer too. When it fires,
 * SaveStateNow writes the open folders and the tools to the preferences. The context menu is built
 * anew for each right click from the flags and the executor's answers, and the chosen command goes
 * back to the executor.
 */
#include "ui/filemanagerviews/GfmvFileTreeView.h"

#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtSelection.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView_List.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"
#include "ui/filemanagerviews/GfmvSetTools.h"
#include "ui/filemanagerviews/GfmvViewHooks.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>

#include <string>

namespace {

constexpr int32_t kGfmvFileTreeViewNewText = 11024117;
constexpr int32_t kGfmvFileTreeViewImportExportText = 11024219;

// "<set name>_TreeView"; false for a set that keeps no state.
bool ExpansionGroup(const GfmFileManagerSet& set, int32_t& level, GBuffer& group) {
    if (!set.GetPreferenceKey(level, group))
        return false;
    group += GBuffer("_TreeView");
    return true;
}

// Index 2 gives "ExpansionState2". The numbers run from 0 without a gap, since reading stops at
// the first missing key.
GBuffer ExpansionKey(int32_t index) {
    return GBuffer(("ExpansionState" + std::to_string(index)).c_str());
}

} // namespace

// Both views are given mModel.get(), so mModel must stay declared before mTree and mList: members
// are initialized in the order of their declaration, not of this list.
GfmvFileTreeView::GfmvFileTreeView(QWidget* parent, GfmFileManagerSet* set, int32_t flags)
    : QWidget(parent), mSet(set), mFlags(flags),
      mExecutor(new GfmvFileDatabaseToolClient(set, flags, this)),
      mModel(new GfmvFileTreeModel(GfmvToolsOfSet(set), nullptr)), mStack(new QStackedLayout(this)),
      mTree(new GfmvFileTreeView_Tree(this, mModel.get(), flags)),
      mList(new GfmvFileTreeView_List(this, mModel.get(), flags)), mSaveTimer(new QTimer(this)) {
    GfmvInstallViewHooks();
    constexpr int kStateSaveDelay = 250;
    mSaveTimer->setSingleShot(true);
    mSaveTimer->setInterval(kStateSaveDelay);
    connect(mSaveTimer, &QTimer::timeout, this, &GfmvFileTreeView::SaveStateNow);
    mStack->setContentsMargins(0, 0, 0, 0);
    mStack->addWidget(mTree);
    mStack->addWidget(mList);

    // Restoring happens before expanded and collapsed are connected, so reopening the saved
    // folders does not schedule a save of what was just read.
    LoadExpansionState();
    mSet->GetFilter()->Attach(this, 0);
    mSet->GetSelection()->Attach(this, 0);
    connect(mTree, &QTreeView::expanded, this, &GfmvFileTreeView::ScheduleStateSave);
    connect(mTree, &QTreeView::collapsed, this, &GfmvFileTreeView::ScheduleStateSave);
    if (mSet->GetFilter()->GetSearchText().IsEmpty()) {
        mStack->setCurrentIndex(kTreePage);
        mTree->setFocus();
    } else {
        mStack->setCurrentIndex(kListPage);
        mList->setFocus();
    }
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(mTree, &GfmvFileTreeView_Tree::FileDoubleClicked, this,
            &GfmvFileTreeView::FileDoubleClicked);
    connect(mList, &GfmvFileTreeView_List::FileDoubleClicked, this,
            &GfmvFileTreeView::FileDoubleClicked);
}

// The open folders are read while the tree still exists. The views need deleting by hand: as child
// widgets they would otherwise go in the QWidget destructor, which runs after the members, mModel
// among them, are gone.
GfmvFileTreeView::~GfmvFileTreeView() {
    GTable<GString> expanded;
    mTree->CollectExpandedPaths(expanded);
    SaveExpansionState(expanded);
    mSet->GetSelection()->Detach(this);
    mSet->GetFilter()->Detach(this);
    // The views go before the model they show.
    delete mList;
    delete mTree;
}

int GfmvFileTreeView::GetCurrentPage() const {
    return mStack->currentIndex();
}

void GfmvFileTreeView::LoadExpansionState() {
    int32_t level = 0;
    GBuffer group;
    // A set without a preference key starts with no folders restored, and SaveExpansionState
    // writes nothing for it.
    if (!ExpansionGroup(*mSet, level, group))
        return;
    GTable<GString> paths;
    for (int32_t i = 0;; ++i) {
        const GBuffer key = ExpansionKey(i);
        if (!HasPreference(group, key))
            break;
        paths.Append(GetPreferenceValue(group, key));
    }
    if (paths.GetCount() > 0)
        mTree->RestoreExpandedPaths(paths);
}

void GfmvFileTreeView::SaveExpansionState(const GTable<GString>& paths) {
    int32_t level = 0;
    GBuffer group;
    if (!ExpansionGroup(*mSet, level, group))
        return;
    int32_t index = 0;
    for (; index < paths.GetCount(); ++index)
        SetPreference(level, group, ExpansionKey(index), paths[index]);
    // Entries left from a longer list are removed, or the next load would open those folders
    // again. With five stored and three paths now, keys 0 to 2 are overwritten, 3 and 4 removed,
    // and the loop ends at 5.
    for (;; ++index) {
        const GBuffer key = ExpansionKey(index);
        if (!HasPreferenceAtLevel(level, group, key))
            break;
        RemovePreferenceAtLevel(level, group, key);
    }
}

bool GfmvFileTreeView::RevealPath(const GPathName& path) {
    return mTree->RevealPath(path);
}

void GfmvFileTreeView::Update(GSubjectT<>* subject, int32_t hint) {
    // The hints belong to the tool that sent them, so the subject is tested first; a selection
    // hint must not be compared with the filter's values.
    if (subject == mSet->GetSelection()) {
        if (hint == GfmtSelection::kChanged)
            ScheduleStateSave();
        return;
    }
    if (hint == GfmtFilter::kChanged)
        FilterChanged();
}

void GfmvFileTreeView::ScheduleStateSave() {
    // Starting a running timer sets it back to its full 250 ms, so a burst of changes, such as
    // many folders opening at once, ends in one save after the last of them.
    mSaveTimer->start();
}

void GfmvFileTreeView::SaveStateNow() {
    // A direct call may come while a save is still waiting; stopping the timer spares a second
    // write of the same state.
    mSaveTimer->stop();
    GTable<GString> expanded;
    mTree->CollectExpandedPaths(expanded);
    SaveExpansionState(expanded);
    mSet->SaveTools();
    try {
        SavePreferences();
    } catch (const GException&) {
        // A preference file that cannot be written now is written again at the next change.
    }
}

void GfmvFileTreeView::FilterChanged() {
    const int page = mSet->GetFilter()->GetSearchText().IsEmpty() ? kTreePage : kListPage;
    // Changing the page shows or hides the list widget, and the list builds or drops its models on
    // those events. Typing more search words therefore keeps the page and its models as they are.
    if (mStack->currentIndex() != page)
        mStack->setCurrentIndex(page);
}

void GfmvFileTreeView::AddCommand(QMenu& menu, int32_t command) {
    // A command value serves as a bit in the flags word and as the action's data, from which
    // ContextCommand reads it back. The flags say what this view may offer at all, the executor
    // what is possible now.
    if ((mFlags & command) == 0 || !mExecutor->IsCommandEnabled(command))
        return;
    QAction* action =
        menu.addAction(GetLocalizedQString(GfmvFileDatabaseToolClient::TextIdOf(command)));
    action->setData(command);
    connect(action, &QAction::triggered, this, &GfmvFileTreeView::ContextCommand);
}

void GfmvFileTreeView::AddSubmenu(QMenu& menu, std::unique_ptr<QMenu> submenu) {
    const QList<QAction*> actions = submenu->actions();
    if (actions.isEmpty())
        return;
    // A submenu with one entry is replaced by that entry. It is copied into a new action because
    // the original belongs to the submenu, which is destroyed on return. If the flags allow
    // kExport but no other import or export command, the export entry stands directly in the main
    // menu.
    if (actions.size() == 1) {
        QAction* action = menu.addAction(actions[0]->text());
        action->setData(actions[0]->data());
        connect(action, &QAction::triggered, this, &GfmvFileTreeView::ContextCommand);
        return;
    }
    // addMenu does not take ownership, so the submenu is made a child of the menu and dies with
    // it. The window flags are passed along because setParent without them would clear the popup
    // type.
    QMenu* owned = submenu.release();
    owned->setParent(&menu, owned->windowFlags());
    menu.addMenu(owned);
}

std::unique_ptr<QMenu> GfmvFileTreeView::BuildContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    AddCommand(*menu, GfmvFileDatabaseToolClient::kEdit);
    AddCommand(*menu, GfmvFileDatabaseToolClient::kRename);
    AddCommand(*menu, GfmvFileDatabaseToolClient::kShowProperties);
    menu->addSeparator();
    AddCommand(*menu, GfmvFileDatabaseToolClient::kAddToFavorites);
    AddCommand(*menu, GfmvFileDatabaseToolClient::kMoveUp);
    AddCommand(*menu, GfmvFileDatabaseToolClient::kMoveDown);
    menu->addSeparator();
    AddCommand(*menu, GfmvFileDatabaseToolClient::kDuplicate);

    auto newMenu = std::make_unique<QMenu>(GetLocalizedQString(kGfmvFileTreeViewNewText));
    for (int32_t command :
         {GfmvFileDatabaseToolClient::kNew, GfmvFileDatabaseToolClient::kNewFrom,
          GfmvFileDatabaseToolClient::kNewFromSelected, GfmvFileDatabaseToolClient::kNewFromFile,
          GfmvFileDatabaseToolClient::kNewGroup, GfmvFileDatabaseToolClient::kNewDatabase})
        AddCommand(*newMenu, command);
    // The submenu is complete before it is handed over, since AddSubmenu decides by the number of
    // its actions.
    AddSubmenu(*menu, std::move(newMenu));

    AddCommand(*menu, GfmvFileDatabaseToolClient::kRemove);

    auto importMenu = std::make_unique<QMenu>(GetLocalizedQString(kGfmvFileTreeViewImportExportText));
    for (int32_t command :
         {GfmvFileDatabaseToolClient::kImport, GfmvFileDatabaseToolClient::kImportGroup,
          GfmvFileDatabaseToolClient::kExport, GfmvFileDatabaseToolClient::kExportGroup})
        AddCommand(*importMenu, command);
    AddSubmenu(*menu, std::move(importMenu));

    AddCommand(*menu, GfmvFileDatabaseToolClient::kRefresh);
    menu->addSeparator();

    // Separators alone show nothing.
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            return menu;
    }
    return nullptr;
}

void GfmvFileTreeView::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu = BuildContextMenu();
    // exec returns only after the menu has closed, so the menu outlives the triggered signal and
    // is destroyed at the end of this method.
    if (menu)
        menu->exec(event->globalPos());
}

void GfmvFileTreeView::ContextCommand() {
    // sender() is set only during a signal's delivery, so this slot does nothing when called
    // directly.
    auto* action = qobject_cast<QAction*>(sender());
    if (action)
        mExecutor->ContextCommand(action->data().toInt());
}
