/*
 * Tests an annotation's flags word against a mask, either for set bits or for clear ones. The mask
 * and the mode pass through GOVAnnotationFlagKeys, which publishes them as settings and loads them
 * back, so the key names are not found here. ReadSettings publishes what it has read, which keeps
 * a later LoadSettings from restoring older values.
 */
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

#include "core/localization/GStringTable.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVAnnotationFlagKeys.h"

namespace {
namespace selectannotationbyflags {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 433365;
const int32_t kHidden = 0x2;

} // namespace selectannotationbyflags
} // namespace

GOVSelectAnnotationByFlags::GOVSelectAnnotationByFlags(int32_t mask, bool required)
    : mMask(mask), mRequired(required) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(selectannotationbyflags::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectAnnotationByFlags::GOVSelectAnnotationByFlags(const GOVSelectAnnotationByFlags& other) =
    default;

GOVSelectAnnotationByFlags::~GOVSelectAnnotationByFlags() = default;

GOVisitorBase* GOVSelectAnnotationByFlags::Clone() const {
    return new GOVSelectAnnotationByFlags(*this);
}

int32_t GOVSelectAnnotationByFlags::GetVersion() const {
    return selectannotationbyflags::kVersion;
}

void GOVSelectAnnotationByFlags::GetName(GString& out) const {
    LookupLocalizedString(selectannotationbyflags::kNameMessage, out);
}

void GOVSelectAnnotationByFlags::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMaskTag, mMask);
    record.WriteBool(kRequiredTag, mRequired);
    // The version stored depends on the flags in the mask and need not equal GetVersion.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{GOVAnnotationFlagKeys::VersionFor(mMask)});
}

bool GOVSelectAnnotationByFlags::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kMaskTag, mMask);
    record.ReadBool(kRequiredTag, mRequired);
    PublishValues();
    return true;
}

// The final argument separates the two publish methods: true declares the settings, false sets
// their values.
void GOVSelectAnnotationByFlags::PublishDefaults() {
    GOVAnnotationFlagKeys::Publish(*this, mMask, mRequired, true);
}

void GOVSelectAnnotationByFlags::PublishValues() {
    GOVAnnotationFlagKeys::Publish(*this, mMask, mRequired, false);
}

void GOVSelectAnnotationByFlags::LoadSettings() {
    GOVAnnotationFlagKeys::Load(*this, mMask, mRequired);
}

bool GOVSelectAnnotationByFlags::SelectAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return false;
    const int32_t flags = annotation->GetFlags();
    // One matching bit is enough, so the two modes are not opposites once the mask has several
    // bits. With mask 0x6 and flags 0x2, the required mode finds 0x2 and the other mode finds 0x4,
    // and both select the annotation. With the single-bit mask 0x2 exactly one mode does.
    return ((mRequired ? flags : ~flags) & mMask) != 0;
}

void CreateSelectAnnotationByFlags(GOVisitorRegistration&) {
    // The registered default selects annotations whose hidden flag is set.
    Register(new GOVSelectAnnotationByFlags(selectannotationbyflags::kHidden, true));
}
