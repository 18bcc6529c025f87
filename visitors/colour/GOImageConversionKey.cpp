#include "visitors/colour/GOImageConversionKey.h"

#include "core/memory/GSharedObject.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"

namespace {

constexpr int32_t kImageConversionKeyTransfers = 4;

GAObject ImageConversionKeyObject(const GOFunction* function) {
    return function != nullptr ? function->GetPDFObject() : GAObject();
}

uint32_t ImageConversionKeyIdentity(const GAObject& object) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object.GetImp()));
}

} // namespace

GOImageConversionKey::GOImageConversionKey(const GOImage& image)
    : mIntent(image.GetRenderingIntent()),
      mBlackGeneration(ImageConversionKeyObject(image.GetBlackGeneration())),
      mUndercolorRemoval(ImageConversionKeyObject(image.GetUndercolorRemoval())),
      mBlackPointCompensation(image.GetBlackPointCompensation()) {
    if (const GOImageResource* resource = image.GetImageResource())
        mImage = resource->GetPDFObject();
    GTable<GSharedObject<GOFunction>> transfer;
    image.GetTransferFunctions(transfer);
    for (int32_t i = 0; i < transfer.GetCount(); ++i)
        mTransfer.Append(ImageConversionKeyObject(transfer[i].Get()));
    while (mTransfer.GetCount() < kImageConversionKeyTransfers)
        mTransfer.Append(GAObject());
}

bool GOImageConversionKey::operator==(const GOImageConversionKey& other) const {
    if (mImage.GetImp() != other.mImage.GetImp() || !(mIntent == other.mIntent) ||
        mTransfer.GetCount() != other.mTransfer.GetCount() ||
        mBlackGeneration.GetImp() != other.mBlackGeneration.GetImp() ||
        mUndercolorRemoval.GetImp() != other.mUndercolorRemoval.GetImp() ||
        mBlackPointCompensation != other.mBlackPointCompensation)
        return false;
    for (int32_t i = 0; i < mTransfer.GetCount(); ++i)
        if (mTransfer[i].GetImp() != other.mTransfer[i].GetImp())
            return false;
    return true;
}

uint32_t GOImageConversionKey::Hash() const {
    uint32_t name = 2166136261u;
    for (int32_t i = 0; i < mIntent.Length(); ++i)
        name = (name ^ static_cast<unsigned char>(mIntent.Data()[i])) * 16777619u;
    uint32_t hash = ImageConversionKeyIdentity(mImage) ^ name;
    for (int32_t i = 0; i < mTransfer.GetCount(); ++i)
        hash ^= ImageConversionKeyIdentity(mTransfer[i]);
    hash ^= ImageConversionKeyIdentity(mBlackGeneration);
    hash ^= ImageConversionKeyIdentity(mUndercolorRemoval);
    return hash ^ static_cast<uint32_t>(mBlackPointCompensation);
}
