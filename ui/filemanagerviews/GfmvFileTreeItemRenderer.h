#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/files/GPathName.h"

#include <QIcon>

#include <cstdint>

class GfmtImageManager;
class GfmvFileTreeItem;
struct GfmvSetTools;

// Chooses the icon of each row of a database tree: the image the image manager assigns to the
// file, else one of ten artwork icons by entry kind, level, read-only and broken state. It
// passes every change of the image manager on to its own observers as 10 with the path (an
// empty path for "everything").
class GfmvFileTreeItemRenderer : public GSubjectT<GPathName>, public GObserverT<GPathName> {
public:
    explicit GfmvFileTreeItemRenderer(const GfmvSetTools& tools);
    ~GfmvFileTreeItemRenderer() override;

    QIcon GetIcon(GfmvFileTreeItem& item) const;
    void Update(GSubjectT<GPathName>* subject, int32_t hint, const GPathName& path) override;

    enum Icon : int32_t {
        kReadOnlyCollection,
        kReadOnlyFile,
        kCollection,
        kFile,
        kRoot,
        kReadOnlyRoot,
        kBrokenRoot,
        kBrokenReadOnlyRoot,
        kLink,
        kBrokenLink,
        // A document of the kind that cannot be read.
        kDamagedFile,
        kIconCount
    };
    const QIcon& GetArtwork(Icon icon) const { return mIcons[icon]; }

private:
    GfmtImageManager* mImageManager;
    QIcon mIcons[kIconCount];
};
