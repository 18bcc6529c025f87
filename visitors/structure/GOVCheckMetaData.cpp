/*
 * Serves five checks with one class, told apart by a kind from 0 to 4 that picks the id, name and
 * record text from parallel tables. The same kind goes to the attached GOVSelectMetaData, which
 * does the filtering, as the Check methods add an instance without looking at the object. The kind
 * lives both in mKind and in the "DataToCheck" setting: the Publish methods copy it out,
 * LoadSettings copies it back.
 */
#include "visitors/structure/GOVCheckMetaData.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectMetaData.h"

namespace {
namespace checkmetadata {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kAllContentsGroup = 83;
const int32_t kAllContentObjectsGroup = 88;
const int32_t kRecordMessage = 4308444;
const int32_t kKindCount = 5;
// The three tables are indexed by kind and must keep one order. The ids have a gap, so they can't
// be computed from the first: kind 3 is 3153 but kind 4 is 3155.
const int32_t kIds[kKindCount] = {3150, 3151, 3152, 3153, 3155};
const int32_t kNameMessages[kKindCount] = {492450, 492451, 492452, 492453, 492455};
const int32_t kTypeMessages[kKindCount] = {4309498, 4309499, 4309500, 4309501, 4309502};
const GBuffer kDataToCheckKey("DataToCheck");

bool IsKnownKind(int32_t kind) {
    return kind >= 0 && kind < kKindCount;
}

} // namespace checkmetadata
} // namespace

GOVCheckMetaData::GOVCheckMetaData(int32_t kind) : mKind(kind) {
    using namespace checkmetadata;
    if (IsKnownKind(kind))
        SetID(kIds[kind]);
    SetSelectVisitor(new GOVSelectMetaData(kind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentsGroup) |
                                  GOObjectKindSet(kAllContentObjectsGroup));
    // Needs mKind, which the initializer list has already set, because the declared default is the
    // kind of this very object.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckMetaData::GOVCheckMetaData(const GOVCheckMetaData& other) = default;

GOVCheckMetaData::~GOVCheckMetaData() = default;

GOVisitorBase* GOVCheckMetaData::Clone() const {
    return new GOVCheckMetaData(*this);
}

int32_t GOVCheckMetaData::GetVersion() const {
    return checkmetadata::kVersion;
}

int32_t GOVCheckMetaData::IdOfKind(int32_t kind) {
    return checkmetadata::IsKnownKind(kind) ? checkmetadata::kIds[kind] : 0;
}

// Searches the id table instead of indexing by mKind. A check built with kind 1 has id 3151; after
// reading kind 3 it still answers with name 492451, while its record text becomes 4309501.
void GOVCheckMetaData::GetName(GString& out) const {
    // The name follows the id, which a loaded kind does not change.
    for (int32_t kind = 0; kind < checkmetadata::kKindCount; ++kind)
        if (checkmetadata::kIds[kind] == GetID()) {
            LookupLocalizedString(checkmetadata::kNameMessages[kind], out);
            return;
        }
    out = GString();
}

void GOVCheckMetaData::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kKindTag, mKind);
}

// The kind must be read before the select is built from it, and published last so that a later
// LoadSettings finds the same value.
bool GOVCheckMetaData::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kKindTag, mKind);
    SetSelectVisitor(new GOVSelectMetaData(mKind));
    PublishValues();
    return true;
}

void GOVCheckMetaData::PublishDefaults() {
    DeclareSetting(checkmetadata::kDataToCheckKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GOVSelectMetaData::tCheckWhat>(
                       GOVSelectMetaData::tCheckWhat(mKind))));
}

void GOVCheckMetaData::PublishValues() {
    SetSetting(checkmetadata::kDataToCheckKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GOVSelectMetaData::tCheckWhat>(
                   GOVSelectMetaData::tCheckWhat(mKind))));
}

// The type asked for must be the one the Publish methods store. If the lookup gives null, mKind
// keeps its value.
void GOVCheckMetaData::LoadSettings() {
    if (const GOVSelectMetaData::tCheckWhat* kind = GetValueAs<GOVSelectMetaData::tCheckWhat>(
            GetSetting(checkmetadata::kDataToCheckKey).Get()))
        mKind = int32_t(*kind);
}

void GOVCheckMetaData::CheckPage(GOPage*) {
    AddOwnInstance();
}

void GOVCheckMetaData::CheckDocument(GODocument*) {
    AddOwnInstance();
}

void GOVCheckMetaData::CheckContentObject(GOContentObject*) {
    AddOwnInstance();
}

void GOVCheckMetaData::ConfigurationCreated() {
    SetMessage(checkmetadata::kRecordMessage);
    // mKind may come from a record or a setting, so its range is tested before it indexes the
    // table.
    if (checkmetadata::IsKnownKind(mKind))
        LogOwnStringIDNoInstance(GName("MetaDataType"), checkmetadata::kTypeMessages[mKind]);
}

void CreateCheckMetaData(GOVisitorRegistration&) {
    for (int32_t kind = 0; kind < checkmetadata::kKindCount; ++kind)
        Register(new GOVCheckMetaData(kind));
}
