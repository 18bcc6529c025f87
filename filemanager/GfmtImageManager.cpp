/*
 * Looks up an entry's artwork by path, using the table without a hook or when the hook returns
 * null.
 */
#include "filemanager/GfmtImageManager.h"

GfmtImageManager::GfmtImageManager() : mEnabled(true), mHook(nullptr), mImages(5) {}

GfmtImageManager::~GfmtImageManager() = default;

const GBuffer* GfmtImageManager::GetImageFor(const GPathName& path) const {
    if (mHook) {
        if (const GBuffer* image = mHook(path))
            return image;
    }
    return mImages.Find(path);
}
