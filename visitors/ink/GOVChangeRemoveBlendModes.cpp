/*
 * Replaces a list of two or more blend modes on an element by its first entry and records one
 * instance for each element changed. The constructor registers all contents with the strategy, and
 * the work itself is done in ChangeElement. There are no settings, so writing a record adds
 * nothing and reading one accepts it as it is.
 */
#include "visitors/ink/GOVChangeRemoveBlendModes.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremoveblendmodes {

const int32_t kNameMessage = 476670;
const int32_t kRecordMessage = 4312480;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremoveblendmodes
} // namespace

GOVChangeRemoveBlendModes::GOVChangeRemoveBlendModes() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(changeremoveblendmodes::kWorkflowFlags);
}

GOVChangeRemoveBlendModes::GOVChangeRemoveBlendModes(const GOVChangeRemoveBlendModes& other) =
    default;

GOVChangeRemoveBlendModes::~GOVChangeRemoveBlendModes() = default;

GOVisitorBase* GOVChangeRemoveBlendModes::Clone() const {
    return new GOVChangeRemoveBlendModes(*this);
}

void GOVChangeRemoveBlendModes::GetName(GString& out) const {
    LookupLocalizedString(changeremoveblendmodes::kNameMessage, out);
}

void GOVChangeRemoveBlendModes::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveBlendModes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveBlendModes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveBlendModes::ConfigurationCreated() {
    SetMessage(changeremoveblendmodes::kRecordMessage);
}

int32_t GOVChangeRemoveBlendModes::ChangeElement(GOElement* element) {
    GTable<GBuffer> modes;
    element->GetBlendModes(modes);
    // No mode or a single one leaves nothing to choose. A list of Multiply and Screen has count 2
    // and becomes plain Multiply.
    if (modes.GetCount() < 2)
        return changeremoveblendmodes::kUnchanged;
    const GBuffer first = modes[0];
    element->SetBlendMode(first);
    // Reached only after a list was reduced, so untouched elements add no instance.
    AddOwnInstance();
    return changeremoveblendmodes::kChanged;
}

void CreateChangeRemoveBlendModes(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveBlendModes());
}
