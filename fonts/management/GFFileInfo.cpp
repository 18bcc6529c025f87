#include "fonts/management/GFFileInfo.h"

#include "fonts/management/GFKinds.h"

GFFileInfo::GFFileInfo()
    : mType(GFKinds::Unknown()), mModificationDate(true), mCIDFont(false), mGlyphCount(0),
      mCollectionIndex(-1), mWritingMode(0), mHasEmbeddingRights(false), mEmbeddingRights(0) {}

GFFileInfo::~GFFileInfo() = default;

void GFFileInfo::SetEmbeddingRights(int32_t bits) {
    mHasEmbeddingRights = true;
    mEmbeddingRights = bits;
}

bool GFFileInfo::IsSimpleFont() const {
    return mType == GFKinds::FontTrueType() || mType == GFKinds::FontCFF() ||
           mType == GFKinds::FontOTFCFF() || (mType == GFKinds::FontType1() && !mCIDFont);
}
