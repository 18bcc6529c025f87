/*
 * Sorts images by mask flag, bit depth, component count and colour space, and selects those of the
 * one kind whose number the visitor holds. The kinds overlap: an image mask answers to both 1 and
 * 4, and an Indexed image that is no mask answers to 5 as well as to 1 or 3. The number passes
 * between the member, a published setting and a tagged record, while the test reads the member
 * alone.
 */
#include "visitors/fontsimages/GOVSelectImageType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectimagetype {

const uint32_t kSelectImageTypeFlags = 0x1F000;
const int32_t kSelectImageTypeName = 400005;
const int32_t kSelectImageTypeDescription = 400006;
// The type texts are this message plus the type.
const int32_t kImageTypeTextBase = 440999;
const GBuffer kImageTypeKey("ImageType");

GSharedObject<GValueImp> ImageTypeValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace selectimagetype
} // namespace

GOVSelectImageType::GOVSelectImageType(int32_t imageType) : mImageType(imageType) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectimagetype::kSelectImageTypeFlags);
    SetSubID(0);
}

GOVSelectImageType::GOVSelectImageType(const GOVSelectImageType& other) = default;

GOVSelectImageType::~GOVSelectImageType() = default;

GOVisitorBase* GOVSelectImageType::Clone() const {
    return new GOVSelectImageType(*this);
}

int32_t GOVSelectImageType::GetVersion() const {
    return 3;
}

void GOVSelectImageType::GetName(GString& out) const {
    LookupLocalizedString(selectimagetype::kSelectImageTypeName, out);
}

void GOVSelectImageType::GetDescription(GString& out) const {
    LookupLocalizedString(selectimagetype::kSelectImageTypeDescription, out);
    // Stays empty unless a lookup fills it, and is handed to ReplaceArgs either way. For type 3
    // the lookup uses message 441002.
    GString type;
    // Types outside 1-5 have no text: the description then names no kind.
    if (mImageType >= 1 && mImageType <= 5)
        LookupLocalizedString(selectimagetype::kImageTypeTextBase + mImageType, type);
    out.ReplaceArgs(type);
}

void GOVSelectImageType::WriteSettings(const GOTaggedRecord& record) const {
    // The version entry follows the kind: 1 for types below 4, 2 for type 4, and no entry from 5
    // on. A new kind needs its place in this chain as well as in the range checks.
    if (mImageType < 4)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    else if (mImageType == 4)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    record.WriteLong(kImageTypeTag, mImageType);
}

bool GOVSelectImageType::ReadSettings(const GOTaggedRecord& record) {
    // 0 lies outside 1 to 5, so a visitor left with it selects nothing.
    mImageType = 0;
    record.ReadLong(kImageTypeTag, mImageType);
    PublishValues();
    return true;
}

void GOVSelectImageType::PublishDefaults() {
    DeclareSetting(selectimagetype::kImageTypeKey, selectimagetype::ImageTypeValue(mImageType));
}

void GOVSelectImageType::PublishValues() {
    SetSetting(selectimagetype::kImageTypeKey, selectimagetype::ImageTypeValue(mImageType));
}

void GOVSelectImageType::LoadSettings() {
    const int32_t* type = GetValueAs<int32_t>(GetSetting(selectimagetype::kImageTypeKey).Get());
    // A setting that yields no int32_t resets the type to 0 instead of keeping the old one, which
    // turns the selection off.
    mImageType = type ? *type : 0;
}

bool GOVSelectImageType::SelectImageInterface(GOImageInterface* image) {
    if (!image || mImageType < 1 || mImageType > 5)
        return false;
    const bool mask = image->IsImageMask();
    // An image mask counts as one-bit without a look at its depth or components. A 1-bit image
    // with three components does not count and falls to the later kinds.
    const bool oneBit =
        mask || (image->GetBitsPerComponent() == 1 && image->GetComponentCount() == 1);
    // Kinds 1 and 4 are settled before the colour space is fetched, so they do not depend on it.
    if (mImageType == 1)
        return oneBit;
    if (mImageType == 4)
        return mask;
    GOColorSpaceResource* space = image->GetColorSpace();
    // 0 is used when the image has no colour space, so the tests below need no null check.
    const int32_t type = space ? int32_t(space->GetType()) : 0;
    switch (mImageType) {
    case 2:
        return !oneBit && (type == GOColorSpaceResource::kDeviceGray ||
                           type == GOColorSpaceResource::kCalGray);
    case 3:
        // The exact complement of kind 2 among the images that are not one-bit: each of those
        // belongs to either 2 or 3, never to both.
        return !oneBit && type != GOColorSpaceResource::kDeviceGray &&
               type != GOColorSpaceResource::kCalGray;
    // Only type 5 gets here, as the range check and the earlier returns took the others. It tests
    // for a mask and not for one-bit, so a 1-bit Indexed image is selected here and by kind 1 too.
    default:
        return !mask && type == GOColorSpaceResource::kIndexed;
    }
}

void CreateSelectImageType(GOVisitorRegistration&) {
    Register(new GOVSelectImageType(1));
}
