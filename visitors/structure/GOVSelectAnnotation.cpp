/*
 * Matches annotations against a bit mask of subtypes and keeps that mask meaningful across
 * settings versions. SelectAnnotation turns an annotation into its kind bit and tests it against
 * the mask. On reading, the stored mask is upgraded according to the version in the record, and on
 * writing the oldest version that preserves the mask is chosen. UnknownKindsOfVersion supplies the
 * masks for both directions, so a new kind has to be entered there for the two to stay consistent.
 */
#include "visitors/structure/GOVSelectAnnotation.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADict.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectannotation {

const int32_t kVersion = 4;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 400230;
const GBuffer kTypesKey("AnnotationTypes");

// The kinds that became selectable on their own with versions 2, 3 and 4.
const int32_t kKindsSince2 = 0xfff0000;
// The masks are nested, each containing the later ones. The bits in the version 2 mask but not in
// this one, 0x70000, are the kinds that version 2 itself added.
const int32_t kKindsSince3 = 0xff80000;
const int32_t kKindsSince4 = 0xe000000;

} // namespace selectannotation
} // namespace

GOVSelectAnnotation::GOVSelectAnnotation(int32_t kinds) : mKinds(kinds) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(selectannotation::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectAnnotation::GOVSelectAnnotation(const GOVSelectAnnotation& other) = default;

GOVSelectAnnotation::~GOVSelectAnnotation() = default;

GOVisitorBase* GOVSelectAnnotation::Clone() const {
    return new GOVSelectAnnotation(*this);
}

int32_t GOVSelectAnnotation::GetVersion() const {
    return selectannotation::kVersion;
}

void GOVSelectAnnotation::GetName(GString& out) const {
    LookupLocalizedString(selectannotation::kNameMessage, out);
}

int32_t GOVSelectAnnotation::KindOf(const GOAnnotation& annotation) {
    // The type is checked before ReadSubtype, so a missing or malformed entry falls into the other
    // kinds.
    if (annotation.GetDict().Get("Subtype").GetType() != GAObjectImp::kName)
        return kOtherKinds;
    return annotation.ReadSubtype();
}

// The older the version, the more kinds it lacks. Version 1 is handled by the default case.
int32_t GOVSelectAnnotation::UnknownKindsOfVersion(int32_t version) {
    switch (version) {
    case 2:
        return selectannotation::kKindsSince3;
    case 3:
        return selectannotation::kKindsSince4;
    case 4:
        return 0;
    default:
        return selectannotation::kKindsSince2;
    }
}

// A version 3 record with 0x40000001 becomes 0x4e000001, since the other kinds included the newer
// ones then. Without the other bit, 0x2000001 from version 3 becomes 0x1.
int32_t GOVSelectAnnotation::UpgradeKinds(int32_t kinds, int32_t storedVersion) {
    const int32_t unknown = UnknownKindsOfVersion(storedVersion);
    return (kinds & kOtherKinds) != 0 ? kinds | unknown : kinds & ~unknown;
}

// Tries versions from the oldest and returns the first for which UpgradeKinds would change
// nothing. For 0x40000 version 1 fails, as its unknown kinds include that bit, and version 2 fits.
// For 0x2000000 the first three fail, which leaves 4.
int32_t GOVSelectAnnotation::OldestVersionFor(int32_t kinds) {
    const bool other = (kinds & kOtherKinds) != 0;
    for (int32_t version = 1; version <= 3; ++version) {
        const int32_t unknown = UnknownKindsOfVersion(version);
        if (other ? (kinds & unknown) == unknown : (kinds & unknown) == 0)
            return version;
    }
    return selectannotation::kVersion;
}

void GOVSelectAnnotation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypesTag, mKinds);
    // The version written belongs to this mask and can be lower than GetVersion, which lets a
    // simple mask be stored in an older form.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{OldestVersionFor(mKinds)});
}

bool GOVSelectAnnotation::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kTypesTag, mKinds);
    // The upgrade comes before publishing so that the setting carries the mask in its current
    // meaning.
    mKinds = UpgradeKinds(mKinds, ReadVersions(record));
    PublishValues();
    return true;
}

void GOVSelectAnnotation::PublishDefaults() {
    DeclareSetting(selectannotation::kTypesKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVSelectAnnotation::PublishValues() {
    SetSetting(selectannotation::kTypesKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVSelectAnnotation::LoadSettings() {
    if (const int32_t* kinds = GetValueAs<int32_t>(GetSetting(selectannotation::kTypesKey).Get()))
        mKinds = *kinds;
}

bool GOVSelectAnnotation::SelectAnnotation(GOAnnotation* annotation) {
    return annotation && (mKinds & KindOf(*annotation)) != 0;
}

void CreateSelectAnnotation(GOVisitorRegistration&) {
    // With -1 every bit is set, the other kinds included, so the default accepts known and unknown
    // subtypes alike.
    Register(new GOVSelectAnnotation(-1));
}
