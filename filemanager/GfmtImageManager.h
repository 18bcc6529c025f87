#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSubjectT.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmtToolBase.h"

// Custom artwork names for the entries of a database, from a hook or a table. This program
// installs neither, so no entry has an image of its own.
class GfmtImageManager : public GfmtToolBase, public GSubjectT<GPathName> {
public:
    using ImageHook = const GBuffer* (*)(const GPathName& path);

    GfmtImageManager();
    ~GfmtImageManager() override;

    bool IsEnabled() const { return mEnabled; }
    // The hook's answer, else the table's, else null.
    const GBuffer* GetImageFor(const GPathName& path) const;

private:
    bool mEnabled;
    ImageHook mHook;
    GDict<GPathName, GBuffer> mImages;
};
