/*
 * Chooses the icon of a tree item. The constructor loads the icons of the document kind once, from
 * base names supplied by its tool client; GetIcon then prefers a picture the image manager has for
 * the entry's path and otherwise goes by entry kind and state. Changes reported by the image
 * manager are passed on to the renderer's own observers.
 */
#include "ui/filemanagerviews/GfmvFileTreeItemRenderer.h"

#include "core/text/GBuffer.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtImageManager.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"
#include "ui/filemanagerviews/GfmvFileTreeItem.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvSetTools.h"

#include <QPixmap>

namespace {

QIcon GfmvFileTreeItemRendererArtworkIcon(const QString& name) {
    return QIcon(ResolveArtworkPath(name));
}

// A missing picture is one that gives no 16-pixel image.
void LoadWithFallback(QIcon& icon, const QString& name, const QIcon& fallback) {
    icon = GfmvFileTreeItemRendererArtworkIcon(name);
    // An icon made from a missing file need not report itself as null, so a pixmap is requested to
    // find out.
    if (icon.pixmap(16, 16).isNull())
        icon = fallback;
}

} // namespace

GfmvFileTreeItemRenderer::GfmvFileTreeItemRenderer(const GfmvSetTools& tools)
    : mImageManager(tools.mImageManager) {
    if (GfmvFileDatabaseToolClientImp* client = GfmvFindToolClient(tools.mKind)) {
        QString readOnlyCategory, readOnlyFile, category, file;
        client->GetIconNames(tools.mKind, readOnlyCategory, readOnlyFile, category, file);
        mIcons[kReadOnlyCollection] = GfmvFileTreeItemRendererArtworkIcon(readOnlyCategory + ".png");
        mIcons[kReadOnlyFile] = GfmvFileTreeItemRendererArtworkIcon(readOnlyFile + ".png");
        mIcons[kCollection] = GfmvFileTreeItemRendererArtworkIcon(category + ".png");
        mIcons[kFile] = GfmvFileTreeItemRendererArtworkIcon(file + ".png");
        // The fallbacks are copies of icons loaded above, so those must come first. With a
        // category of "Folder", FolderRoot.png is tried, and the icon of Folder.png takes its
        // place if it gives no picture.
        LoadWithFallback(mIcons[kRoot], category + "Root.png", mIcons[kCollection]);
        LoadWithFallback(mIcons[kReadOnlyRoot], readOnlyCategory + "Root.png",
                         mIcons[kReadOnlyCollection]);
        LoadWithFallback(mIcons[kBrokenRoot], category + "BrokenRoot.png", mIcons[kCollection]);
        LoadWithFallback(mIcons[kBrokenReadOnlyRoot], readOnlyCategory + "BrokenRoot.png",
                         mIcons[kReadOnlyCollection]);
        mIcons[kLink] = GfmvFileTreeItemRendererArtworkIcon(file + "Link.png");
        LoadWithFallback(mIcons[kBrokenLink], file + "Broken.png", mIcons[kLink]);
    }
    // Loaded outside the branch, so damaged files have their icon even when the kind has no tool
    // client.
    mIcons[kDamagedFile] = GfmvFileTreeItemRendererArtworkIcon(QStringLiteral("General_Error.png"));
    if (mImageManager)
        mImageManager->Attach(this, 0);
}

GfmvFileTreeItemRenderer::~GfmvFileTreeItemRenderer() {
    if (mImageManager)
        mImageManager->Detach(this);
}

QIcon GfmvFileTreeItemRenderer::GetIcon(GfmvFileTreeItem& item) const {
    // A disabled image manager turns off all icons, the kind's own included; with no manager the
    // kind's icons are still used.
    if (mImageManager && !mImageManager->IsEnabled())
        return QIcon();
    if (mImageManager) {
        if (const GfmFileBase* entry = EntryOfNode(item.GetNode())) {
            // The buffer holds an artwork name to be resolved to a path, not image data.
            if (const GBuffer* image = mImageManager->GetImageFor(entry->GetPathName()))
                return GfmvFileTreeItemRendererArtworkIcon(QStringFromGBuffer(*image));
        }
    }
    const bool readOnly = item.IsReadOnly();
    switch (item.GetEntryKind()) {
    case GfmFileBase::kCollection:
        // Broken state is shown on top-level collections only; a nested one differs just by
        // read-only.
        if (!item.IsTopLevel())
            return mIcons[readOnly ? kReadOnlyCollection : kCollection];
        if (item.IsBroken())
            return mIcons[readOnly ? kBrokenReadOnlyRoot : kBrokenRoot];
        return mIcons[readOnly ? kReadOnlyRoot : kRoot];
    case GfmFileBase::kLink:
        return mIcons[item.IsBroken() ? kBrokenLink : kLink];
    default:
        // Damage takes precedence over read-only, which is then not shown.
        if (item.IsBroken())
            return mIcons[kDamagedFile];
        return mIcons[readOnly ? kReadOnlyFile : kFile];
    }
}

void GfmvFileTreeItemRenderer::Update(GSubjectT<GPathName>*, int32_t, const GPathName& path) {
    // While mBlockCount is not zero the change is dropped here, not kept for later.
    if (mBlockCount == 0)
        Notify(10, path);
}
