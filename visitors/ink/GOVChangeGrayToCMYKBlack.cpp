/*
 * Stands in the run list for other visitors instead of changing any object itself. The constructor
 * fixes the wanted kinds, the ID and the flags; there are no options, so copying, writing and
 * reading settings have nothing of their own to carry. The work lies in ExpandInto, which sets up
 * one colour-management visitor and one remap rule and hands them to GOVExpandManagedRemap to fill
 * the run list.
 */
#include "visitors/ink/GOVChangeGrayToCMYKBlack.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/ink/GOVManagedRemapExpansion.h"

namespace {
namespace changegraytocmykblack {

const char* const kName = "Change Gray to CMYK Black";
const uint32_t kWorkflowFlags = 0x1000;
// The colour-management mode that turns colour management off.
const int32_t kManagementOff = 2;
// The remap's colour types.
const int32_t kGrayType = 1;
const int32_t kCMYKType = 3;

} // namespace changegraytocmykblack
} // namespace

GOVChangeGrayToCMYKBlack::GOVChangeGrayToCMYKBlack() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    // Taken out last: adding the broad set of contents after this line could bring the soft-mask
    // contents back.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(changegraytocmykblack::kWorkflowFlags);
}

GOVChangeGrayToCMYKBlack::GOVChangeGrayToCMYKBlack(const GOVChangeGrayToCMYKBlack& other) = default;

GOVChangeGrayToCMYKBlack::~GOVChangeGrayToCMYKBlack() = default;

GOVisitorBase* GOVChangeGrayToCMYKBlack::Clone() const {
    return new GOVChangeGrayToCMYKBlack(*this);
}

void GOVChangeGrayToCMYKBlack::GetName(GString& out) const {
    out = GString(changegraytocmykblack::kName);
}

void GOVChangeGrayToCMYKBlack::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeGrayToCMYKBlack::WriteSettings(const GOTaggedRecord&) const {}

// Succeeds on whatever the record holds, as WriteSettings puts nothing into it.
bool GOVChangeGrayToCMYKBlack::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeGrayToCMYKBlack::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    using namespace changegraytocmykblack;
    // Only the object and image roles are set here; whatever other roles the visitor has keep the
    // mode it was constructed with.
    GOVChangeColorManagement settings;
    settings.SetModeForRole(kManagementOff, GOVChangeColorManagement::kSetObjects);
    settings.SetModeForRole(kManagementOff, GOVChangeColorManagement::kSetImages);
    GOVChangeColorRemap::Rules rules;
    rules.push_back(GOVMakeConvertingRemapRule(kGrayType, kCMYKType));
    GOVExpandManagedRemap(runList, *this, settings, rules, GOVChangeColorRemap::kFillAndStroke);
}

void CreateChangeGrayToCMYKBlack(GOVisitorRegistration&) {
    Register(new GOVChangeGrayToCMYKBlack());
}
