#include "pdf/native/GANativeRepairScanner.h"

#include "core/streams/GInStream.h"
#include "pdf/objects/GASimpleException.h"

GANativeRepairScanner::GANativeRepairScanner(GADocNativeImp* document, GAPDFFile* file)
    : mDocument(document), mFile(file) {
    Scan();
}

GANativeRepairScanner::~GANativeRepairScanner() = default;

void GANativeRepairScanner::Scan() {
    // The scan itself lands with the file and cross-reference layers.
    if (mDocument != nullptr || mFile != nullptr)
        throw GASimpleException(1000110);
    throw GASimpleException(1000110);
}

std::unique_ptr<GAXRefOriginal> GANativeRepairScanner::BuildXRef() {
    throw GASimpleException(1000110);
}

std::unique_ptr<GInStream> GANativeRepairScanner::GetStreamAtObject(uint32_t, uint16_t) {
    throw GASimpleException(1000110);
}

GADict GANativeRepairScanner::GetTrailer() {
    return mTrailer;
}

bool GANativeRepairScanner::ReadTrailerAt(int64_t) {
    return false;
}

bool GANativeRepairScanner::GetLastCatalog(GAObjectId& reference) const {
    const int32_t count = mCatalogs.GetCount();
    if (count == 0)
        return false;
    reference = mCatalogs[count - 1];
    return true;
}

int64_t GANativeRepairScanner::GetObjectPosition(uint32_t number, uint16_t generation) const {
    GAObjectId id;
    id.mRefWord = number & GAObjectId::kNumberMask;
    id.mGeneration = generation;
    const int64_t* position = mObjects.Find(id);
    return position ? *position : -1;
}
