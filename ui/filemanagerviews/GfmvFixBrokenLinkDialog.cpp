/*
 * Offers the ways out of a broken link: relink it to a match found in the database, relink it to a
 * browsed file, or delete it. The constructor searches the whole tree first, and the result
 * decides which message and controls are built. Candidates and their index paths are kept in two
 * parallel tables whose positions are also the rows of the list, so a selected row leads straight
 * to its entry. The link is remembered by path, and each change is made through the database.
 */
#include "ui/filemanagerviews/GfmvFixBrokenLinkDialog.h"

#include "core/containers/GTreeNode.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmRenamedFiles.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// These ids repeat rows of the table that GfmvModuleInit registers and have to stay equal to them:
// 11024254 is "Fix" there.
constexpr int32_t kGfmvFixBrokenLinkDialogTitleText = 11024250;
constexpr int32_t kCandidatesText = 11024251;
constexpr int32_t kNoCandidatesText = 11024252;
constexpr int32_t kEquivalentText = 11024253;
constexpr int32_t kFixText = 11024254;
constexpr int32_t kDeleteText = 11024255;
constexpr int32_t kCancelText = 11024256;
constexpr int32_t kGfmvFixBrokenLinkDialogBrowseText = 11024257;
constexpr int32_t kSelectTargetText = 11024258;

} // namespace

GfmvFixBrokenLinkDialog::GfmvFixBrokenLinkDialog(const GfmFileLink& link, GfmFileManagerSet* set)
    : GQUIWindow(GetLocalizedString(kGfmvFixBrokenLinkDialogTitleText), true), mSet(set), mLinkPath(link.GetPathName()),
      mList(nullptr), mFix(nullptr) {
    // Has to come before the widgets, which depend on whether anything was found.
    CollectCandidates(link);
    const bool any = mCandidates.GetCount() > 0;

    auto* message = new QLabel(GetLocalizedQString(any ? kCandidatesText : kNoCandidatesText));
    message->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    // Without candidates mList and mFix stay null, which is why the slots and the button row test
    // them.
    if (any) {
        layout->addSpacing(20);
        layout->addWidget(new QLabel(GetLocalizedQString(kEquivalentText)));
        mList = new QListWidget;
        mList->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int32_t i = 0; i < mCandidatePaths.GetCount(); ++i)
            mList->addItem(QStringFromGString(CandidateLabel(mCandidatePaths[i])));
        layout->addWidget(mList, 1);
        connect(mList, &QListWidget::currentRowChanged, this,
                &GfmvFixBrokenLinkDialog::SolutionNamesChanged);
        mFix = new QPushButton(GetLocalizedQString(kFixText));
        // Disabled until a row is current; SolutionNamesChanged then follows the list.
        mFix->setEnabled(false);
        connect(mFix, &QPushButton::clicked, this, &GfmvFixBrokenLinkDialog::FixClicked);
    }
    auto* browse = new QPushButton(GetLocalizedQString(kGfmvFixBrokenLinkDialogBrowseText));
    auto* remove = new QPushButton(GetLocalizedQString(kDeleteText));
    auto* cancel = new QPushButton(GetLocalizedQString(kCancelText));
    connect(browse, &QPushButton::clicked, this, &GfmvFixBrokenLinkDialog::BrowseClicked);
    connect(remove, &QPushButton::clicked, this, &GfmvFixBrokenLinkDialog::DeleteClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (mFix)
        buttons->addWidget(mFix);
    buttons->addWidget(browse);
    buttons->addWidget(remove);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Taken after the whole layout is filled, so the window cannot shrink below its contents.
    setMinimumSize(sizeHint());
}

GfmvFixBrokenLinkDialog::~GfmvFixBrokenLinkDialog() = default;

void GfmvFixBrokenLinkDialog::CollectCandidates(const GfmFileLink& link) {
    GfmFileDatabase* database = mSet->GetDatabase();
    GTreeNode* root = database->GetRootNode();
    if (!root)
        return;
    // Depth first in tree order, with an explicit stack: the tree's depth comes from the disk.
    std::vector<std::pair<GTreeNode*, int32_t>> stack{{root, 0}};
    while (!stack.empty()) {
        GTreeNode* node = stack.back().first;
        const int32_t next = stack.back().second;
        if (next >= node->GetChildren().GetCount()) {
            stack.pop_back();
            continue;
        }
        // Moved on before the child is pushed: the push may reallocate the stack, and the walk
        // must return to the next sibling.
        ++stack.back().second;
        GTreeNode* child = node->GetChildren()[next];
        if (GfmFileBase* entry = EntryOfNode(child)) {
            // The broken link itself is in the tree too and must not be offered as its own target.
            if (!(entry->GetPathName() == mLinkPath) && link.MatchesOriginal(*entry)) {
                // Both tables grow together; appending to just one would make a list row point at
                // the wrong entry.
                mCandidates.Append(GSharedObject<GfmFileBase>(entry));
                GTreePath path;
                child->GetIndexPath(path);
                mCandidatePaths.Append(path);
            }
        }
        // Every child is entered, even one without an entry or one that matched, so candidates
        // below it are found. A leaf is popped on the next turn.
        stack.emplace_back(child, 0);
    }
}

// Looks up every ancestor by a growing prefix. For the index path 2, 0, 1 it reads the entries at
// 2, then 2, 0, then 2, 0, 1, giving a label such as "Presets\Bass\Deep".
GString GfmvFixBrokenLinkDialog::CandidateLabel(const GTreePath& indexPath) const {
    GfmFileDatabase* database = mSet->GetDatabase();
    GString label;
    GTreePath prefix;
    for (int32_t i = 0; i < indexPath.GetCount(); ++i) {
        prefix.Append(indexPath[i]);
        const GSharedObject<GfmFileBase> entry = database->GetEntryAt(prefix, false);
        if (entry.IsNull())
            continue;
        GString name;
        // A display name from the renamed files takes precedence over the entry's own name.
        if (!GfmRenamedFiles::Instance().GetDisplayName(entry->GetPathName(), name))
            entry->GetName(name);
        if (i > 0)
            label += GString("\\");
        label += name;
    }
    return label;
}

// The list reports row -1 when nothing is current, which disables the button again.
void GfmvFixBrokenLinkDialog::SolutionNamesChanged(int row) {
    if (mFix)
        mFix->setEnabled(row >= 0);
}

void GfmvFixBrokenLinkDialog::FixClicked() {
    // The row is -1 without a list or a current item, and then nothing is relinked.
    const int row = mList ? mList->currentRow() : -1;
    if (row >= 0 && row < mCandidates.GetCount())
        mSet->GetDatabase()->Relink(mLinkPath, mCandidates[row]->GetPathName());
    accept();
}

void GfmvFixBrokenLinkDialog::BrowseClicked() {
    GPathName chosen;
    // The chosen path is used only when the window reports a choice.
    if (GfmvSelectFileWindow::ChooseFile(mSet, chosen, GetLocalizedString(kSelectTargetText),
                                         GString(), GString(), false, nullptr))
        mSet->GetDatabase()->Relink(mLinkPath, chosen);
    accept();
}

void GfmvFixBrokenLinkDialog::DeleteClicked() {
    mSet->GetDatabase()->DeleteLink(mLinkPath);
    accept();
}
