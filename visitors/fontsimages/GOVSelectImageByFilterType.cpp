/*
 * Tests an image's filter chain against a bit mask and, for image XObjects, can repeat the test on
 * the soft mask. MatchesFilters decides for inline images and XObjects alike and works from its
 * arguments alone. The mask and the soft mask flag are held in members, mirrored as published
 * settings and stored in a record marked with the lowest version that can express them.
 * ReadSettings uses that version to decide how much of the record counts.
 */
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/fontsimages/GOVImageFilterCodes.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectimagebyfiltertype {

const uint32_t kSelectByFilterTypeFlags = 2;
const int32_t kSelectByFilterTypeName = 405220;
const GBuffer kImageFilterTypeKey("ImageFilterType");
const GBuffer kCheckSoftMaskFiltersKey("CheckSoftMaskFilters");

GSharedObject<GValueImp> FilterTypeLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> FilterTypeBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectimagebyfiltertype
} // namespace

int32_t GOVFilterMaskRecordVersion(int32_t mask, bool softMasks) {
    // The order matters, as one mask can meet several conditions. A negative mask also has bits
    // outside 0xFF, so the sign test must come before the bit test or it would be taken for
    // version 2. Without soft masks, 0x108 gives 2 because bit 8 is set, and 8 gives 1.
    if (softMasks)
        return 4;
    if (mask < 0)
        return 3;
    if (mask & ~0xFF)
        return 2;
    return 1;
}

GOVSelectImageByFilterType::GOVSelectImageByFilterType(int32_t filterMask,
                                                       bool checkSoftMaskFilters)
    : mFilterMask(filterMask), mCheckSoftMaskFilters(checkSoftMaskFilters) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectimagebyfiltertype::kSelectByFilterTypeFlags);
    SetSubID(0);
}

GOVSelectImageByFilterType::GOVSelectImageByFilterType(const GOVSelectImageByFilterType& other) =
    default;

GOVSelectImageByFilterType::~GOVSelectImageByFilterType() = default;

GOVisitorBase* GOVSelectImageByFilterType::Clone() const {
    return new GOVSelectImageByFilterType(*this);
}

int32_t GOVSelectImageByFilterType::GetVersion() const {
    return 4;
}

void GOVSelectImageByFilterType::GetName(GString& out) const {
    LookupLocalizedString(selectimagebyfiltertype::kSelectByFilterTypeName, out);
}

void GOVSelectImageByFilterType::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectImageByFilterType::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = GOVFilterMaskRecordVersion(mFilterMask, mCheckSoftMaskFilters);
    // The version is spelled out only below 4, the number GetVersion returns. Mask 8 without soft
    // masks stores a table holding 1; with the soft mask flag on, no table is written.
    if (version < 4)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kMaskTag, mFilterMask);
    record.WriteBool(kSoftMaskTag, mCheckSoftMaskFilters);
}

bool GOVSelectImageByFilterType::ReadSettings(const GOTaggedRecord& record) {
    mFilterMask = 0;
    record.ReadLong(kMaskTag, mFilterMask);
    const int32_t version = ReadVersions(record);
    mCheckSoftMaskFilters = false;
    // WriteSettings stores the flag at every version, but below 4 it is false by the way the
    // version is chosen, so skipping it loses nothing from such records.
    if (version >= 4)
        record.ReadBool(kSoftMaskTag, mCheckSoftMaskFilters);
    // Version 1 covers the low eight bits only, so a mask of 0x108 read under it becomes 0x08. The
    // cut has to come before PublishValues, or the setting would receive the uncut mask.
    if (version < 2)
        mFilterMask &= 0xFF;
    PublishValues();
    return true;
}

void GOVSelectImageByFilterType::PublishDefaults() {
    using namespace selectimagebyfiltertype;
    DeclareSetting(kImageFilterTypeKey, FilterTypeLongValue(mFilterMask));
    DeclareSetting(kCheckSoftMaskFiltersKey, FilterTypeBoolValue(mCheckSoftMaskFilters));
}

void GOVSelectImageByFilterType::PublishValues() {
    using namespace selectimagebyfiltertype;
    SetSetting(kImageFilterTypeKey, FilterTypeLongValue(mFilterMask));
    SetSetting(kCheckSoftMaskFiltersKey, FilterTypeBoolValue(mCheckSoftMaskFilters));
}

void GOVSelectImageByFilterType::LoadSettings() {
    using namespace selectimagebyfiltertype;
    // The two settings are taken independently: one that yields no value of its type leaves its
    // member alone and does not hold up the other.
    if (const int32_t* mask = GetValueAs<int32_t>(GetSetting(kImageFilterTypeKey).Get()))
        mFilterMask = *mask;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kCheckSoftMaskFiltersKey).Get()))
        mCheckSoftMaskFilters = *flag;
}

bool GOVSelectImageByFilterType::MatchesFilters(GOImageInterface& image, int32_t mask) {
    GTable<GAFilter> filters;
    image.GetFilters(filters);
    // An image without filters matches mask 0 and nothing else; even a mask of the sign bit alone
    // rejects it. The reverse holds too: under mask 0 no filter can share a bit, so an image with
    // filters fails.
    if (filters.GetCount() == 0)
        return mask == 0;
    const bool every = GOVImageFilterCodes::MaskWantsEveryFilter(mask);
    bool matched = false;
    bool missed = false;
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        const int32_t bit = GOVImageFilterCodes::MaskBitOfFilter(filters[i]);
        // A filter without a mask bit comes back as 0 and counts as missed. That rules the image
        // out when every filter is wanted and is harmless otherwise.
        if (bit && (mask & bit)) {
            matched = true;
            // One hit settles the case where a single filter suffices; when every filter is
            // wanted, the rest must still be searched for a miss.
            if (!every)
                break;
        } else {
            missed = true;
        }
    }
    // Say a chain gives bits 2 and 8 and the mask holds just 8 of them: the first filter is missed
    // and the second matched. The image is selected if one filter suffices and refused if every
    // filter is wanted.
    return matched && !(every && missed);
}

bool GOVSelectImageByFilterType::SelectInlineImage(GOInlineImage* inlineImage) {
    return inlineImage && MatchesFilters(*inlineImage, mFilterMask);
}

bool GOVSelectImageByFilterType::SelectImage(GOImage* image) {
    if (!image)
        return false;
    if (MatchesFilters(*image, mFilterMask))
        return true;
    // Reached only when the image's own filters failed. Under mask 0 this means that an image with
    // filters is still selected if its soft mask has none.
    if (!mCheckSoftMaskFilters || !image->HasSoftMask())
        return false;
    GOImageResource* softMask = image->GetSoftMask();
    if (!softMask)
        return false;
    // Wraps the soft mask's resource in a local GOImage, because MatchesFilters works on the image
    // interface.
    GOImage mask(softMask);
    return MatchesFilters(mask, mFilterMask);
}

void CreateSelectImageByFilterType(GOVisitorRegistration&) {
    Register(new GOVSelectImageByFilterType(8, false));
}
