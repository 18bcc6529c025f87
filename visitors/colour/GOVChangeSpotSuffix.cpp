/*
 * Renames colorants in Separation and DeviceN spaces so that their names carry one chosen suffix,
 * or none. The single setting, mSuffix, travels between the settings table, the tagged record and
 * the member, and the message and description are chosen from it. ChangeColorSpaceResource does
 * the work: it asks ReplaceSuffix about each colorant name, gathers the renames, applies them to a
 * deep copy and has the processing strategy put that copy in place of the old space. The suffix
 * list, its texts and the record's version rules come from GOVSelectSpotSuffix.
 */
#include "visitors/colour/GOVChangeSpotSuffix.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstring>

namespace {
namespace changespotsuffix {

const int32_t kVersion = 4;
const int32_t kNameMessage = 492710;
const int32_t kDescriptionMessage = 492711;
const int32_t kChangedMessage = 4309106;
const int32_t kRemovedMessage = 4310616;
const uint32_t kWorkflowFlags = 0x1000;
// Result of ChangeColorSpaceResource after a replacement; it returns 0 when the space stays as it
// was.
const int32_t kChanged = 3;
const GBuffer kSuffixKey("Suffix");

} // namespace changespotsuffix
} // namespace

GOVChangeSpotSuffix::GOVChangeSpotSuffix(int32_t suffix) : mSuffix(suffix) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    SetFlags(changespotsuffix::kWorkflowFlags);
    // Reads mSuffix, which the initialiser list has already set, so the declared default is the
    // constructor's argument.
    PublishDefaults();
}

GOVChangeSpotSuffix::GOVChangeSpotSuffix(const GOVChangeSpotSuffix& other) = default;

GOVChangeSpotSuffix::~GOVChangeSpotSuffix() = default;

// Tries the known suffixes in index order and stops at the first match. A 10-byte name ending in a
// 2-byte suffix keeps its first 8 bytes, and the target's text is appended to those. On false, out
// is left untouched.
bool GOVChangeSpotSuffix::ReplaceSuffix(const GBuffer& name, int32_t target, GBuffer& out) {
    for (int32_t i = 0; i < GOVSelectSpotSuffix::kSuffixCount; ++i) {
        // Skipping the target keeps a name that already ends in it from being cut and rebuilt
        // unchanged. kNoSuffix must therefore lie outside the loop's index range.
        if (i == target || !GOVSelectSpotSuffix::EndsInSuffix(name, i))
            continue;
        const int32_t kept =
            name.Length() - int32_t(std::strlen(GOVSelectSpotSuffix::GetSuffixText(i)));
        out = GBuffer(name.Data(), kept);
        if (target != GOVSelectSpotSuffix::kNoSuffix)
            out += GOVSelectSpotSuffix::GetSuffixText(target);
        return true;
    }
    return false;
}

GOVisitorBase* GOVChangeSpotSuffix::Clone() const {
    return new GOVChangeSpotSuffix(*this);
}

int32_t GOVChangeSpotSuffix::GetVersion() const {
    return changespotsuffix::kVersion;
}

void GOVChangeSpotSuffix::GetName(GString& out) const {
    LookupLocalizedString(changespotsuffix::kNameMessage, out);
}

void GOVChangeSpotSuffix::GetDescription(GString& out) const {
    const int32_t label = GOVSelectSpotSuffix::GetSuffixLabel(mSuffix);
    // Without a target suffix the label is the complete description; otherwise it becomes the
    // argument of the general text, left empty when the label is 0.
    if (mSuffix == GOVSelectSpotSuffix::kNoSuffix) {
        LookupLocalizedString(label, out);
        return;
    }
    GString suffix;
    if (label != 0)
        LookupLocalizedString(label, suffix);
    LookupLocalizedString(changespotsuffix::kDescriptionMessage, out);
    out.ReplaceArgs(suffix);
}

void GOVChangeSpotSuffix::PublishDefaults() {
    DeclareSetting(changespotsuffix::kSuffixKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSuffix)));
}

void GOVChangeSpotSuffix::PublishValues() {
    SetSetting(changespotsuffix::kSuffixKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSuffix)));
}

void GOVChangeSpotSuffix::LoadSettings() {
    const int32_t* suffix = GetValueAs<int32_t>(GetSetting(changespotsuffix::kSuffixKey).Get());
    // A setting that is absent or holds another type selects suffix 0, not the previous value.
    mSuffix = suffix ? *suffix : 0;
}

void GOVChangeSpotSuffix::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSuffixTag, mSuffix);
    // ReadSettings passes the versions and the stored number to ReadTarget together, so both have
    // to be written.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{GOVSelectSpotSuffix::StoredVersion(mSuffix, false)});
}

bool GOVChangeSpotSuffix::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 0;
    record.ReadLong(kSuffixTag, stored);
    mSuffix = GOVSelectSpotSuffix::ReadTarget(ReadVersions(record), stored, false);
    PublishValues();
    return true;
}

void GOVChangeSpotSuffix::ConfigurationCreated() {
    SetMessage(mSuffix == GOVSelectSpotSuffix::kNoSuffix ? changespotsuffix::kRemovedMessage
                                                         : changespotsuffix::kChangedMessage);
}

int32_t GOVChangeSpotSuffix::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    if (!special)
        return 0;
    const int32_t type = special->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return 0;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    // Keyed by the old name, so a name listed twice needs only one entry.
    GDict<GBuffer, GBuffer> renames;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GBuffer renamed;
        if (ReplaceSuffix(names[i], mSuffix, renamed))
            renames.Set(names[i], renamed);
    }
    // Leaving here avoids cloning and replacing a space in which no name changes.
    if (renames.Count() == 0)
        return 0;
    GOCloneStrategyDeepRes strategy(space->GetPDFObject().GetDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(space));
    auto* copied = dynamic_cast<GOSpecialColorSpace*>(copy.Get());
    if (!copied)
        return 0;
    // The rename must come before TranslateObject, and on the copy only, so that the replacement
    // already has its final names.
    copied->RenameColorants(renames);
    GetProcessingStrategy().TranslateObject(space, copied, false);
    return changespotsuffix::kChanged;
}

void CreateChangeSpotSuffix(GOVisitorRegistration&) {
    Register(new GOVChangeSpotSuffix(0));
}
