/*
 * Compares the flags of each annotation with a mask and reports those that are not in the wanted
 * state, all on or all off. Bit positions tie everything together: index i stands for the flag 1
 * << i, for the setting key kFlagKeys[i] and for the message id kFlagNames[i]. The mask and the
 * wanted state come from the constructor, a record or the settings, and CheckAnnotation then works
 * from these two members alone.
 */
#include "visitors/conformance/GOVCheckAnnotFlags.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkannotflags {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xC00;
const int32_t kAllKindsGroup = 82;
const int32_t kAnnotationKind = 50;
const int32_t kNameMessage = 433370;
const int32_t kRecordMessage = 4310460;
const int32_t kOnMessage = 4310461;
const int32_t kOffMessage = 4310462;
const int32_t kUnknownFlagMessage = 4310474;
const int32_t kLockedContents = 512;
const int32_t kFlagCount = 10;
// The order is fixed by the flag values, so entry i must name the flag 1 << i; Print is entry 2
// because its value is 4. An insertion in the middle would shift the meaning of the later bits.
const char* const kFlagKeys[kFlagCount] = {"Invisible",    "Hidden",        "Print",    "NoZoom",
                                           "NoRotate",     "NoView",        "ReadOnly", "Locked",
                                           "ToggleNoView", "LockedContents"};
// The ids are not contiguous: 4310474 belongs to the unknown flag, so LockedContents has 4310475
// and the ids cannot be computed from the index.
const int32_t kFlagNames[kFlagCount] = {4310465, 4310466, 4310467, 4310468, 4310469,
                                        4310470, 4310471, 4310472, 4310473, 4310475};
const GBuffer kRequiredKey("Required");

// The bit index of a single flag value of the table, or -1.
int32_t FlagIndexOf(int32_t flag) {
    for (int32_t i = 0; i < kFlagCount; ++i)
        if (flag == (1 << i))
            return i;
    return -1;
}

GSharedObject<GValueImp> FlagBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkannotflags
} // namespace

GOVCheckAnnotFlags::GOVCheckAnnotFlags(int32_t mask, bool required)
    : mMask(mask), mRequired(required) {
    using namespace checkannotflags;
    // The removal comes first so that the annotation kind added next is sure to stay in the set.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kAllKindsGroup));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVCheckAnnotFlags::GOVCheckAnnotFlags(const GOVCheckAnnotFlags& other) = default;

GOVCheckAnnotFlags::~GOVCheckAnnotFlags() = default;

GOVisitorBase* GOVCheckAnnotFlags::Clone() const {
    return new GOVCheckAnnotFlags(*this);
}

int32_t GOVCheckAnnotFlags::GetVersion() const {
    return checkannotflags::kVersion;
}

void GOVCheckAnnotFlags::GetName(GString& out) const {
    LookupLocalizedString(checkannotflags::kNameMessage, out);
}

GBuffer GOVCheckAnnotFlags::AnnotFlagSettingKey(int32_t flag) {
    const int32_t index = checkannotflags::FlagIndexOf(flag);
    return index < 0 ? GBuffer() : GBuffer(checkannotflags::kFlagKeys[index]);
}

int32_t GOVCheckAnnotFlags::AnnotFlagNameID(int32_t flag) {
    const int32_t index = checkannotflags::FlagIndexOf(flag);
    return index < 0 ? checkannotflags::kUnknownFlagMessage : checkannotflags::kFlagNames[index];
}

void GOVCheckAnnotFlags::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMaskTag, mMask);
    record.WriteBool(kRequiredTag, mRequired);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{(mMask & checkannotflags::kLockedContents) != 0 ? 2 : 1});
}

bool GOVCheckAnnotFlags::ReadSettings(const GOTaggedRecord& record) {
    // The version table is not consulted, since both versions store the mask and the switch under
    // the same two tags.
    record.ReadLong(kMaskTag, mMask);
    record.ReadBool(kRequiredTag, mRequired);
    PublishValues();
    return true;
}

void GOVCheckAnnotFlags::PublishDefaults() {
    using namespace checkannotflags;
    for (int32_t i = 0; i < kFlagCount; ++i)
        DeclareSetting(GBuffer(kFlagKeys[i]), FlagBool((mMask & (1 << i)) != 0));
    DeclareSetting(kRequiredKey, FlagBool(mRequired));
}

void GOVCheckAnnotFlags::PublishValues() {
    using namespace checkannotflags;
    for (int32_t i = 0; i < kFlagCount; ++i)
        SetSetting(GBuffer(kFlagKeys[i]), FlagBool((mMask & (1 << i)) != 0));
    SetSetting(kRequiredKey, FlagBool(mRequired));
}

void GOVCheckAnnotFlags::LoadSettings() {
    using namespace checkannotflags;
    for (int32_t i = 0; i < kFlagCount; ++i) {
        const bool* value = GetValueAs<bool>(GetSetting(GBuffer(kFlagKeys[i])).Get());
        // Clearing is as necessary as setting, because the mask still holds its earlier bits. Bits
        // outside the ten are left alone.
        if (value && *value)
            mMask |= 1 << i;
        else
            mMask &= ~(1 << i);
    }
    if (const bool* value = GetValueAs<bool>(GetSetting(kRequiredKey).Get()))
        mRequired = *value;
}

void GOVCheckAnnotFlags::CheckAnnotation(GOAnnotation* annotation) {
    using namespace checkannotflags;
    if (!annotation)
        return;
    const int32_t flags = annotation->GetFlags();
    // Keeps the chosen flags that are in the wrong state. With mask 5 (Invisible and Print) and an
    // annotation with flags 4, required gives ~4 & 5 = 1, so Invisible is missing; not required
    // gives 4 & 5 = 4, so Print is on but should be off. A mask of 0 never reports anything.
    const int32_t offending = (mRequired ? ~flags : flags) & mMask;
    if (offending == 0)
        return;
    // The names are gathered in a table so that an annotation with several offending flags gives
    // one record, in order of rising flag value.
    GTable<int32_t> names;
    for (int32_t i = 0; i < kFlagCount; ++i)
        if ((offending & (1 << i)) != 0)
            names.Append(kFlagNames[i]);
    if (HasRecordConfiguration())
        LogStringIDTable(GetRecordConfiguration(), GName("AnnotationFlags"), names);
    SetViolated();
}

void GOVCheckAnnotFlags::ConfigurationCreated() {
    using namespace checkannotflags;
    SetMessage(kRecordMessage);
    // The wanted state is the same for each annotation, so it is logged here with the
    // configuration, while CheckAnnotation logs just the offending names.
    if (HasRecordConfiguration())
        LogOwnStringIDNoInstance(GName("OnOff"), mRequired ? kOnMessage : kOffMessage);
}

void CreateCheckAnnotFlags(GOVisitorRegistration&) {
    // The registered instance reports annotations that have Invisible (1) switched on.
    Register(new GOVCheckAnnotFlags(1, false));
}
