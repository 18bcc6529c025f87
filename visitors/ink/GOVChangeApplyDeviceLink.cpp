/*
 * Holds device-link profiles, each filed under a pair of colour kinds, with a mode for fill,
 * stroke or both, and converts nothing itself: ExpandInto translates them into colour-management
 * settings and remap rules for the run list. WriteSettings stores each profile as a stream whose
 * dictionary names its two kinds, and ReadSettings rebuilds the mapping from those streams through
 * ReadLink. PublishValues and LoadSettings carry the same two members to and from the published
 * settings.
 */
#include "visitors/ink/GOVChangeApplyDeviceLink.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAStream.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVManagedRemapExpansion.h"

#include <memory>

namespace {
namespace changeapplydevicelink {

const char* const kName = "Apply DeviceLink";
const char* const kNoLink = "Line %1: No DeviceLink profile selected";
const uint32_t kWorkflowFlags = 0x1000;
// The engine that applies device links.
const int32_t kDeviceLinkEngine = 3;

const GBuffer kLinksKey("ApplyDeviceLinkInfo");
const GBuffer kConvertKey("ConvertFillStroke");
// WriteSettings and ReadLink share these two names. A link stored under other names would be read
// back with both kinds 0.
const char* const kSourceTypeKey = "SourceColorType";
const char* const kTargetTypeKey = "TargetColorType";

// Accepts 0 to 2. The bounds rely on kConvertFill being the lowest mode and kConvertBoth the
// highest.
bool IsConvertMode(int32_t mode) {
    return mode >= GOVChangeApplyDeviceLink::kConvertFill &&
           mode <= GOVChangeApplyDeviceLink::kConvertBoth;
}

// A colour kind of the mapping as a colour type of the remap rules: RGB 2, CMYK 3, anything
// else gray 1.
int32_t RemapTypeOf(int32_t kind) {
    if (kind == GCICCProfile::kKindRGB)
        return 2;
    if (kind == GCICCProfile::kKindCMYK)
        return 3;
    return 1;
}

// An integer entry of the dictionary; 0 when it is absent or no number.
int32_t IntegerOf(const GADict& dict, const char* key) {
    const GAObject value = dict.Get(GName(key));
    // The type is tested before the value is wrapped as a number, so an entry of another type
    // counts as 0 just like a missing one.
    if (!value.IsValid() || value.GetType() != GAObjectImp::kNumber)
        return 0;
    return GANumber(value).GetInt();
}

// LoadSettings asks for exactly this value type; with another type here it would no longer pick up
// the links.
GSharedObject<GValueImp> LinksValue(const GCDeviceLinkMapping& links) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GCDeviceLinkMapping>(links));
}

GSharedObject<GValueImp> ConvertValue(int32_t mode) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mode));
}

// One stored link: the stream taken into the shared scratch document, its profile through the
// profile cache, added under its two colour kinds. A stream whose data cannot be read, or holds
// no readable profile, adds nothing.
void ReadLink(const GAObject& element, GCDeviceLinkMapping& links) {
    GCICCProfileCache* cache = GCICCProfileCache::Instance();
    // Without a profile cache no link can be loaded, so each element is passed over quietly.
    if (cache == nullptr || !element.IsValid() || element.GetType() != GAObjectImp::kStream)
        return;
    GAObject copy = element;
    const GADoc scratch = GetSharedScratchDoc();
    // When there is no valid scratch document, the stream is read where it is.
    if (scratch.IsValid()) {
        GADeepCloneStrategy strategy;
        copy.Clone(strategy, scratch);
    }
    const GAStream stream(copy);
    const GADict dict = stream.GetDict();
    // The opened stream is owned here and lives until the method returns, so it is still open
    // while the cache reads the profile from it.
    const std::unique_ptr<GInStream> data(stream.OpenData(true));
    if (!data)
        return;
    const GCDeviceLinkMapping::ProfileHandle profile = cache->GetProfileFromStream(*data);
    if (profile.IsNull() || !profile->IsValid())
        return;
    // The key comes from the stored dictionary and not from the profile, so a link returns under
    // the pair of kinds it was saved with.
    links.SetLink(IntegerOf(dict, kSourceTypeKey), IntegerOf(dict, kTargetTypeKey), profile);
}

} // namespace changeapplydevicelink
} // namespace

GOVChangeApplyDeviceLink::GOVChangeApplyDeviceLink() : mConvert(kConvertBoth) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    SetFlags(changeapplydevicelink::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeApplyDeviceLink::GOVChangeApplyDeviceLink(const GOVChangeApplyDeviceLink& other) = default;

GOVChangeApplyDeviceLink::~GOVChangeApplyDeviceLink() = default;

GOVisitorBase* GOVChangeApplyDeviceLink::Clone() const {
    return new GOVChangeApplyDeviceLink(*this);
}

bool GOVChangeApplyDeviceLink::Validate(GString& why) const {
    // At least one link is required, because ExpandInto makes one rule per link and would
    // otherwise expand to a remap without rules.
    if (mLinks.GetCount() > 0)
        return true;
    why = GString(changeapplydevicelink::kNoLink);
    return false;
}

void GOVChangeApplyDeviceLink::GetName(GString& out) const {
    out = GString(changeapplydevicelink::kName);
}

void GOVChangeApplyDeviceLink::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeApplyDeviceLink::PublishDefaults() {
    DeclareSetting(changeapplydevicelink::kLinksKey, changeapplydevicelink::LinksValue(mLinks));
    DeclareSetting(changeapplydevicelink::kConvertKey,
                   changeapplydevicelink::ConvertValue(mConvert));
}

void GOVChangeApplyDeviceLink::PublishValues() {
    SetSetting(changeapplydevicelink::kLinksKey, changeapplydevicelink::LinksValue(mLinks));
    SetSetting(changeapplydevicelink::kConvertKey, changeapplydevicelink::ConvertValue(mConvert));
}

// The links only from a device-link mapping; the mode only from a long, else both.
void GOVChangeApplyDeviceLink::LoadSettings() {
    using namespace changeapplydevicelink;
    if (const GCDeviceLinkMapping* links =
            GetValueAs<GCDeviceLinkMapping>(GetSetting(kLinksKey).Get()))
        mLinks = *links;
    const int32_t* mode = GetValueAs<int32_t>(GetSetting(kConvertKey).Get());
    mConvert = mode != nullptr ? *mode : kConvertBoth;
}

void GOVChangeApplyDeviceLink::WriteSettings(const GOTaggedRecord& record) const {
    using namespace changeapplydevicelink;
    const GADoc& doc = record.GetDoc();
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    // Used slots need not be adjacent. Next gives the first used slot from the given one on, and a
    // negative number at the end: with slots 0 and 3 in use, the loop asks from 0, 1 and 4 and
    // gets 0, 3 and a negative number.
    for (int32_t slot = mLinks.Next(0); slot >= 0; slot = mLinks.Next(slot + 1)) {
        const GCDeviceLinkMapping::ProfileHandle& profile = mLinks.ProfileAt(slot);
        // The stream is rewound so that the whole profile is written even if it was read before. A
        // link without profile or data is skipped, so the array can be shorter than the mapping.
        GInStream* data = profile.IsNull() ? nullptr : profile->GetRewoundStream();
        if (data == nullptr)
            continue;
        const GCDeviceLinkKey& key = mLinks.KeyAt(slot);
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        dict.Put(GName(kSourceTypeKey),
                 GANumber(doc, key.GetSourceKind(), GAObjectImp::kCreateDirect));
        dict.Put(GName(kTargetTypeKey),
                 GANumber(doc, key.GetTargetKind(), GAObjectImp::kCreateDirect));
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        array.Append(GAStream(doc, dict, *data, false, filters));
    }
    // Set even when the array is empty, which ReadSettings takes as no links.
    record.Set(kLinksTag, array);
    record.WriteLong(kConvertTag, mConvert);
}

// A tag 1 that is no array adds no link, a tag 2 outside the three modes leaves both; a stored
// link whose data or profile cannot be read is left out.
bool GOVChangeApplyDeviceLink::ReadSettings(const GOTaggedRecord& record) {
    // Reading replaces the settings and does not add to them: without this reset, links from an
    // earlier state would survive next to the stored ones.
    mLinks.Clear();
    mConvert = kConvertBoth;
    GAObject stored;
    if (record.Get(kLinksTag, stored) && stored.IsValid() &&
        stored.GetType() == GAObjectImp::kArray) {
        const GAArray array(stored);
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            // Each link has its own try block, so an unreadable one costs only itself and the loop
            // goes on. Handlers are tried in order, which is why abort and memory exceptions are
            // passed on before the general handler, whose empty body drops the link.
            try {
                changeapplydevicelink::ReadLink(array.Get(i), mLinks);
            } catch (const GAbortException&) {
                throw;
            } catch (const GMemoryException&) {
                throw;
            } catch (const GException&) {
            }
        }
    }
    // Read into a local first, so that a bad code never reaches the member: a stored 5 leaves
    // mConvert at kConvertBoth.
    int32_t mode = kConvertBoth;
    if (record.ReadLong(kConvertTag, mode) && changeapplydevicelink::IsConvertMode(mode))
        mConvert = mode;
    // Needed so that the published settings match the members just read; a later LoadSettings
    // would otherwise bring the old values back.
    PublishValues();
    return true;
}

void GOVChangeApplyDeviceLink::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using namespace changeapplydevicelink;
    // The links go into a colour-management visitor set to the device-link engine, while the rules
    // below only say which colour types are to be converted. Both must come from the same mapping,
    // or a rule could ask for a conversion that has no link.
    GOVChangeColorManagement settings;
    settings.SetDeviceLinks(mLinks, GOVChangeColorManagement::kSetObjects);
    settings.SetEngineType(kDeviceLinkEngine);
    GOVChangeColorRemap::Rules rules;
    for (int32_t slot = mLinks.Next(0); slot >= 0; slot = mLinks.Next(slot + 1)) {
        const GCDeviceLinkKey& key = mLinks.KeyAt(slot);
        // A link from RGB to CMYK, for example, gives a rule from type 2 to type 3.
        rules.push_back(GOVMakeConvertingRemapRule(RemapTypeOf(key.GetSourceKind()),
                                                   RemapTypeOf(key.GetTargetKind())));
    }
    // The mode is checked again because the setter and LoadSettings store any number; one outside
    // 0 to 2 is treated as both.
    GOVExpandManagedRemap(runList, *this, settings, rules,
                          IsConvertMode(mConvert) ? mConvert : kConvertBoth);
}

void CreateChangeApplyDeviceLink(GOVisitorRegistration&) {
    Register(new GOVChangeApplyDeviceLink());
}
