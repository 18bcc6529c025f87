/*
 * Compares the filters of each image with a mask holding one bit per filter type. The mask selects
 * one of three modes in TestFilters: zero reports images without a filter, a mask that wants every
 * filter reports only images whose whole chain lies within it, and other masks report each filter
 * they contain. CheckInlineImage and CheckImage feed TestFilters, and CheckImage may go on to the
 * soft mask. ConfigurationCreated picks the message from the same mask, so the mask has to be set
 * before it runs.
 */
#include "visitors/fontsimages/GOVCheckImageFilters.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAFilter.h"
#include "report/values/GrValueString.h"
#include "visitors/fontsimages/GOVImageFilterCodes.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkimagefilters {

const uint32_t kCheckImageFiltersFlags = 0x1F000;
const int32_t kCheckImageFiltersName = 472160;
const int32_t kUnwantedFilterMessage = 4301163;
const int32_t kMissingFilterMessage = 4301164;
const int32_t kFilterWordMessage = 4309405;
// Indexed by filter type code, so the order matters: code 7 gives 472175. A further code needs an
// entry here and a higher limit in FilterNameMessage.
const int32_t kFilterNameMessages[] = {472165, 472166, 472167, 472168, 472169,
                                       472170, 472171, 472175, 472176};
const int32_t kUnknownFilterNameMessage = 472172;
const GBuffer kTypeKey("Type");
const GBuffer kCheckSoftMasksKey("CheckSoftMasks");

GSharedObject<GValueImp> ImageFiltersLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> ImageFiltersBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkimagefilters
} // namespace

GOVCheckImageFilters::GOVCheckImageFilters(int32_t filterMask, bool checkSoftMasks)
    : mFilterMask(filterMask), mCheckSoftMasks(checkSoftMasks) {
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    PublishDefaults();
    SetFlags(checkimagefilters::kCheckImageFiltersFlags);
    SetSubID(0);
}

GOVCheckImageFilters::GOVCheckImageFilters(const GOVCheckImageFilters& other) = default;

GOVCheckImageFilters::~GOVCheckImageFilters() = default;

GOVisitorBase* GOVCheckImageFilters::Clone() const {
    return new GOVCheckImageFilters(*this);
}

int32_t GOVCheckImageFilters::GetVersion() const {
    return 4;
}

void GOVCheckImageFilters::GetName(GString& out) const {
    LookupLocalizedString(checkimagefilters::kCheckImageFiltersName, out);
}

void GOVCheckImageFilters::GetDescription(GString& out) const {
    GetName(out);
}

// Codes outside 0 to 8 get the message for an unknown filter, which keeps the index inside the
// table.
int32_t GOVCheckImageFilters::FilterNameMessage(int32_t code) {
    return code >= 0 && code <= 8 ? checkimagefilters::kFilterNameMessages[code]
                                  : checkimagefilters::kUnknownFilterNameMessage;
}

void GOVCheckImageFilters::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = GOVFilterMaskRecordVersion(mFilterMask, mCheckSoftMasks);
    // The version depends on the mask and the soft mask flag, and is written out only when it is
    // below 4, the number GetVersion returns.
    if (version < 4)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kMaskTag, mFilterMask);
    record.WriteBool(kSoftMaskTag, mCheckSoftMasks);
}

bool GOVCheckImageFilters::ReadSettings(const GOTaggedRecord& record) {
    mFilterMask = 0;
    record.ReadLong(kMaskTag, mFilterMask);
    const int32_t version = ReadVersions(record);
    mCheckSoftMasks = false;
    // Records before version 4 leave the soft mask test off, whatever the tag holds.
    if (version >= 4)
        record.ReadBool(kSoftMaskTag, mCheckSoftMasks);
    // Version 1 masks count only in their low eight bits: 508 (0x1FC) would be read as 252 (0xFC).
    if (version < 2)
        mFilterMask &= 0xFF;
    // Has to come after the version rules, so that the settings show the mask and flag actually in
    // use.
    PublishValues();
    return true;
}

void GOVCheckImageFilters::PublishDefaults() {
    using namespace checkimagefilters;
    DeclareSetting(kTypeKey, ImageFiltersLongValue(mFilterMask));
    DeclareSetting(kCheckSoftMasksKey, ImageFiltersBoolValue(mCheckSoftMasks));
}

void GOVCheckImageFilters::PublishValues() {
    using namespace checkimagefilters;
    SetSetting(kTypeKey, ImageFiltersLongValue(mFilterMask));
    SetSetting(kCheckSoftMasksKey, ImageFiltersBoolValue(mCheckSoftMasks));
}

void GOVCheckImageFilters::LoadSettings() {
    using namespace checkimagefilters;
    // A setting that does not yield the expected type leaves its member unchanged.
    if (const int32_t* mask = GetValueAs<int32_t>(GetSetting(kTypeKey).Get()))
        mFilterMask = *mask;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kCheckSoftMasksKey).Get()))
        mCheckSoftMasks = *flag;
}

// Returns true if the image broke the rule, even when the record is disabled and no instance was
// added. CheckImage relies on this result.
bool GOVCheckImageFilters::TestFilters(GOImageInterface& image) {
    GTable<GAFilter> filters;
    image.GetFilters(filters);
    if (mFilterMask == 0) {
        if (filters.GetCount() != 0)
            return false;
        AddOwnInstance();
        SetViolated();
        return true;
    }
    // In this mode a single filter outside the mask clears the image. An image without filters is
    // turned away first, because the loop would find nothing to object to.
    if (GOVImageFilterCodes::MaskWantsEveryFilter(mFilterMask)) {
        if (filters.GetCount() == 0)
            return false;
        for (int32_t i = 0; i < filters.GetCount(); ++i)
            if (!(mFilterMask & GOVImageFilterCodes::MaskBitOfFilter(filters[i])))
                return false;
    }
    bool found = false;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    const GName key("UnwantedFilterName");
    // Goes through the whole chain without stopping at the first match: an image with two filters
    // in the mask gets two instances, each with its own filter name.
    for (int32_t i = 0; i < filters.GetCount(); ++i) {
        const int32_t bit = GOVImageFilterCodes::MaskBitOfFilter(filters[i]);
        // A filter type that has no mask bit can never match.
        if (!bit || !(mFilterMask & bit))
            continue;
        if (HasRecordConfiguration() && IsRecordEnabled(configuration)) {
            AddInstance(configuration);
            if (IsKeyEnabled(configuration, key)) {
                GString name;
                LookupLocalizedString(FilterNameMessage(filters[i].GetFilterType()), name);
                AddValue(configuration, key, GrValueRef(new GrValueString(name)));
            }
        }
        // Stands outside the test for the record, so that the violation does not depend on what
        // the report shows.
        SetViolated();
        found = true;
    }
    return found;
}

void GOVCheckImageFilters::CheckInlineImage(GOInlineImage* inlineImage) {
    if (inlineImage)
        TestFilters(*inlineImage);
}

void GOVCheckImageFilters::CheckImage(GOImage* image) {
    // The order of the tests matters: the soft mask is examined only if the image itself broke no
    // rule, so an image and its mask are not both reported.
    if (!image || TestFilters(*image) || !mCheckSoftMasks || !image->HasSoftMask())
        return;
    if (GOImageResource* softMask = image->GetSoftMask()) {
        // Wraps the resource in a temporary image so that TestFilters can read its filters.
        // Calling TestFilters and not CheckImage means that a soft mask of the mask is not
        // followed.
        GOImage mask(softMask);
        TestFilters(mask);
    }
}

void GOVCheckImageFilters::ConfigurationCreated() {
    using namespace checkimagefilters;
    if (mFilterMask != 0) {
        SetMessage(kUnwantedFilterMessage);
        return;
    }
    SetMessage(kMissingFilterMessage);
    // With a mask of 0 there is no unwanted filter to name per instance, so the wording is set
    // once for the record.
    LogOwnStringIDNoInstance(GName("RequiredFilterName"), kFilterWordMessage);
}

void CreateCheckImageFilters(GOVisitorRegistration&) {
    // 508 is 0x1FC: the bits from 4 to 256 are set and the two lowest are clear. Soft masks are
    // not tested by default.
    Register(new GOVCheckImageFilters(508, false));
}
