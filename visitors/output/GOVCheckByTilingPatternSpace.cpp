/*
 * Carries five booleans that a select visitor turns into a choice of elements; CheckElement then
 * adds an instance for each element it is handed, without testing it again. The booleans exist as
 * members, as named settings and as tagged values, and one index links all three forms. Loading
 * from either stored form ends with a rebuilt select visitor, because the selector is constructed
 * from the booleans.
 */
#include "visitors/output/GOVCheckByTilingPatternSpace.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectByTilingPatternSpace.h"

namespace checkbytilingpatternspace {

const int32_t kGOVCheckByTilingPatternSpaceNameMessage = 476210;
const int32_t kAnyPatternMessage = 4312232;
const int32_t kColoredMessage = 4312230;
const int32_t kUncoloredMessage = 4312231;
const uint32_t kGOVCheckByTilingPatternSpaceWorkflowFlags = 0x1000;

// The order must follow the flag enum, since the loops below use one index for both mFlags and
// this table. Swapping two entries would publish one flag under the other's name.
const GBuffer kKeys[GOVCheckByTilingPatternSpace::kFlagCount] = {
    GBuffer("CheckFill"), GBuffer("CheckStroke"), GBuffer("CheckImage"), GBuffer("CheckByColored"),
    GBuffer("CheckByUncolored")};

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkbytilingpatternspace

GOVCheckByTilingPatternSpace::GOVCheckByTilingPatternSpace(bool fill, bool stroke, bool image,
                                                           bool colored, bool uncolored)
    : mFlags{fill, stroke, image, colored, uncolored} {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    InstallSelectVisitor();
    SetID(kVisitorID);
    SetFlags(checkbytilingpatternspace::kGOVCheckByTilingPatternSpaceWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVCheckByTilingPatternSpace::~GOVCheckByTilingPatternSpace() = default;

GOVisitorBase* GOVCheckByTilingPatternSpace::Clone() const {
    return new GOVCheckByTilingPatternSpace(*this);
}

void GOVCheckByTilingPatternSpace::GetName(GString& out) const {
    LookupLocalizedString(checkbytilingpatternspace::kGOVCheckByTilingPatternSpaceNameMessage, out);
}

void GOVCheckByTilingPatternSpace::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckByTilingPatternSpace::PublishDefaults() {
    for (int32_t i = 0; i < kFlagCount; ++i)
        DeclareSetting(checkbytilingpatternspace::kKeys[i],
                       checkbytilingpatternspace::BoolValue(mFlags[i]));
}

void GOVCheckByTilingPatternSpace::PublishValues() {
    for (int32_t i = 0; i < kFlagCount; ++i)
        SetSetting(checkbytilingpatternspace::kKeys[i],
                   checkbytilingpatternspace::BoolValue(mFlags[i]));
}

// A setting that yields no bool leaves its flag at the present value.
void GOVCheckByTilingPatternSpace::LoadSettings() {
    for (int32_t i = 0; i < kFlagCount; ++i)
        if (const bool* flag =
                GetValueAs<bool>(GetSetting(checkbytilingpatternspace::kKeys[i]).Get()))
            mFlags[i] = *flag;
    InstallSelectVisitor();
}

void GOVCheckByTilingPatternSpace::WriteSettings(const GOTaggedRecord& record) const {
    // Tags run parallel to the flag indexes, offset by one: index 3 (kColored) is written under
    // tag 4, kCheckByColoredTag. Inserting a flag in the middle would shift the tags of those
    // after it.
    for (int32_t i = 0; i < kFlagCount; ++i)
        record.WriteBool(kCheckFillTag + i, mFlags[i]);
}

bool GOVCheckByTilingPatternSpace::ReadSettings(const GOTaggedRecord& record) {
    for (int32_t i = 0; i < kFlagCount; ++i) {
        // The local starts at false, so a flag the record does not fill in ends up off, whereas
        // LoadSettings would keep its old value.
        bool flag = false;
        record.ReadBool(kCheckFillTag + i, flag);
        mFlags[i] = flag;
    }
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckByTilingPatternSpace::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectByTilingPatternSpace(
        mFlags[kFill], mFlags[kStroke], mFlags[kImage], mFlags[kColored], mFlags[kUncolored]));
}

void GOVCheckByTilingPatternSpace::ConfigurationCreated() {
    using namespace checkbytilingpatternspace;
    // kColored decides first: with it off the uncoloured message is used whatever kUncolored says.
    // With both on the message is 4312232, with only kColored on it is 4312230.
    if (!mFlags[kColored])
        SetMessage(kUncoloredMessage);
    else if (mFlags[kUncolored])
        SetMessage(kAnyPatternMessage);
    else
        SetMessage(kColoredMessage);
}

void GOVCheckByTilingPatternSpace::CheckElement(GOElement*) {
    AddOwnInstance();
}

void CreateCheckByTilingPatternSpace(GOVisitorRegistration&) {
    Register(new GOVCheckByTilingPatternSpace(true, true, true, true, true));
}
