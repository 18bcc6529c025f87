#include "visitors/structure/GOVChangeAnnotFlags.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVAnnotationFlagKeys.h"

namespace {
namespace changeannotflags {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 3072;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 475020;
const int32_t kRecordMessage = 4309526;
const int32_t kAnnotationKind = 50;
const int32_t kChanged = 3;

} // namespace changeannotflags
} // namespace

GOVChangeAnnotFlags::GOVChangeAnnotFlags(int32_t mask, bool required)
    : mMask(mask), mRequired(required) {
    mStrategy.AddKinds(GOObjectKindSet(changeannotflags::kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(changeannotflags::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeAnnotFlags::GOVChangeAnnotFlags(const GOVChangeAnnotFlags& other) = default;

GOVChangeAnnotFlags::~GOVChangeAnnotFlags() = default;

GOVisitorBase* GOVChangeAnnotFlags::Clone() const {
    return new GOVChangeAnnotFlags(*this);
}

int32_t GOVChangeAnnotFlags::GetVersion() const {
    return changeannotflags::kVersion;
}

void GOVChangeAnnotFlags::GetName(GString& out) const {
    LookupLocalizedString(changeannotflags::kNameMessage, out);
}

int32_t GOVChangeAnnotFlags::ModificationFlags() const {
    return changeannotflags::kModificationFlags;
}

void GOVChangeAnnotFlags::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMaskTag, mMask);
    record.WriteBool(kRequiredTag, mRequired);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{GOVAnnotationFlagKeys::VersionFor(mMask)});
}

bool GOVChangeAnnotFlags::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kMaskTag, mMask);
    record.ReadBool(kRequiredTag, mRequired);
    PublishValues();
    return true;
}

void GOVChangeAnnotFlags::PublishDefaults() {
    GOVAnnotationFlagKeys::Publish(*this, mMask, mRequired, true);
}

void GOVChangeAnnotFlags::PublishValues() {
    GOVAnnotationFlagKeys::Publish(*this, mMask, mRequired, false);
}

void GOVChangeAnnotFlags::LoadSettings() {
    GOVAnnotationFlagKeys::Load(*this, mMask, mRequired);
}

void GOVChangeAnnotFlags::ConfigurationCreated() {
    SetMessage(changeannotflags::kRecordMessage);
}

int32_t GOVChangeAnnotFlags::ChangeAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return 0;
    const int32_t flags = annotation->GetFlags();
    const int32_t changed = mRequired ? flags | mMask : flags & ~mMask;
    if (changed == flags)
        return 0;
    annotation->SetFlags(changed);
    AddOwnInstance();
    return changeannotflags::kChanged;
}

void CreateChangeAnnotFlags(GOVisitorRegistration&) {
    Register(new GOVChangeAnnotFlags(0, false));
}
