/*
 * Caches what a view shows of one tree node. The getters of name, kind and state go through
 * RefreshIfDirty, which reads the entry on first use and after Invalidate, so repeated painting
 * repeats no lookups.
 */
#include "ui/filemanagerviews/GfmvFileTreeItem.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmRenamedFiles.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvModule.h"

GfmvFileTreeItem::GfmvFileTreeItem(GTreeNode* node, bool topLevel)
    : mNode(node), mTopLevel(topLevel), mDirty(true), mEntryKind(0), mReadOnly(false),
      mBroken(false) {}

GfmvFileTreeItem::~GfmvFileTreeItem() = default;

const QString& GfmvFileTreeItem::GetName() {
    RefreshIfDirty();
    return mName;
}

int32_t GfmvFileTreeItem::GetEntryKind() {
    RefreshIfDirty();
    return mEntryKind;
}

bool GfmvFileTreeItem::IsReadOnly() {
    RefreshIfDirty();
    return mReadOnly;
}

bool GfmvFileTreeItem::IsBroken() {
    RefreshIfDirty();
    return mBroken;
}

void GfmvFileTreeItem::RefreshIfDirty() {
    if (!mDirty)
        return;
    mDirty = false;
    // Held for the refresh: the database may replace the node's entry meanwhile.
    const GSharedObject<GfmFileBase> entry(mNode ? EntryOfNode(mNode) : nullptr);
    // Without a node or entry only the name is reset; kind and flags keep their last values, which
    // are 0 and false in a new item.
    mName.clear();
    if (!entry.IsNull()) {
        const GPathName& path = entry->GetPathName();
        GString name;
        // A display name recorded for the path wins over the entry's own name.
        if (!GfmRenamedFiles::Instance().GetDisplayName(path, name))
            entry->GetName(name);
        mName = QStringFromGString(name);
        mEntryKind = entry->GetEntryKind();
        mReadOnly = GfmReadOnlyFiles::Instance().IsReadOnly(path);
        mBroken = entry->IsBroken();
    }
    // Covers both a missing entry and one whose name is empty.
    if (mName.isEmpty())
        mName = GetLocalizedQString(kGfmvUntitledText);
}
