/*
 * Answers, for one content element at a time, whether its graphics state holds a halftone,
 * transfer function or halftone phase of the sort chosen by mType. SelectElement switches on mType
 * and leaves the halftone rule to the static IsForbiddenHalftone, which needs no visitor and can
 * be called by itself. mType is mirrored in the "Type" setting: PublishDefaults and PublishValues
 * copy the field out, and LoadSettings copies it back. WriteSettings and ReadSettings move the
 * same number through a tagged record.
 */
#include "visitors/output/GOVSelectExtGState.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOHalftone.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectextgstate {

const int32_t kNameMessage = 472300;
const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kTypeKey("Type");
const char* const kStandardColorants[] = {"Red",    "Green", "Blue", "Cyan",   "Magenta",
                                          "Yellow", "Black", "Gray", "Default"};

// The match is on the exact key, case included: "Cyan" is found, "cyan" is not and is then treated
// as a colorant of its own.
bool IsStandardColorant(const GBuffer& key) {
    for (const char* colorant : kStandardColorants)
        if (key == GBuffer(colorant))
            return true;
    return false;
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace selectextgstate
} // namespace

GOVSelectExtGState::GOVSelectExtGState(int32_t type) : mType(type) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectextgstate::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectExtGState::GOVSelectExtGState(const GOVSelectExtGState& other) = default;

GOVSelectExtGState::~GOVSelectExtGState() = default;

GOVisitorBase* GOVSelectExtGState::Clone() const {
    return new GOVSelectExtGState(*this);
}

void GOVSelectExtGState::GetName(GString& out) const {
    LookupLocalizedString(selectextgstate::kNameMessage, out);
}

void GOVSelectExtGState::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectExtGState::PublishDefaults() {
    DeclareSetting(selectextgstate::kTypeKey, selectextgstate::LongValue(mType));
}

void GOVSelectExtGState::PublishValues() {
    SetSetting(selectextgstate::kTypeKey, selectextgstate::LongValue(mType));
}

void GOVSelectExtGState::LoadSettings() {
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(selectextgstate::kTypeKey).Get()))
        mType = *type;
}

void GOVSelectExtGState::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, mType);
}

bool GOVSelectExtGState::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kTypeTag, mType);
    // Without this the "Type" setting would keep its earlier value, and the next LoadSettings
    // would put that value back over the one just read.
    PublishValues();
    return true;
}

bool GOVSelectExtGState::IsForbiddenHalftone(const GOHalftone& halftone) {
    if (!halftone.GetHalftoneName().IsEmpty())
        return true;
    const int32_t type = halftone.GetHalftoneType();
    // Only type 5 goes on to the component loop. Type 1 returns false here, and a type such as 6
    // or 10 returns true.
    if (type != 5)
        return type != 1;
    GTable<GBuffer> keys;
    halftone.GetComponentKeys(keys);
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const GOHalftone* component = halftone.GetComponent(keys[i]);
        // A missing component counts as a breach, and so does a type 5 nested in a type 5, since
        // components are held to type 1 and are not searched further.
        if (!component || component->GetHalftoneType() != 1 ||
            !component->GetHalftoneName().IsEmpty())
            return true;
        // A type 5 halftone with the keys "Default" and "Orange" passes only if the "Orange"
        // component has a transfer function; "Default" may do without one.
        if (!selectextgstate::IsStandardColorant(keys[i]) && !component->GetTransferFunction())
            return true;
    }
    return false;
}

bool GOVSelectExtGState::SelectElement(GOElement* element) {
    switch (mType) {
    case kHalftoneRule: {
        const GOHalftone* halftone = element->GetHalftoneObject();
        return halftone && IsForbiddenHalftone(*halftone);
    }
    case kTransferFunctions: {
        static const GOObjectKindSet kPainting =
            GOObjectKindSet(GOText::kKind) | GOObjectKindSet(GOPath::kKind) |
            GOObjectKindSet(GOShading::kKind) | GOObjectKindSet(GOImageInterface::kKind);
        // Only this case looks at the element's kind. The halftone and phase cases apply to
        // whatever element is passed in.
        if (!element->GetKindSet().Intersects(kPainting))
            return false;
        GTable<GSharedObject<GOFunction>> functions;
        element->GetTransferFunctions(functions);
        return functions.GetCount() > 0;
    }
    case kHalftonePhase: {
        uint16_t x = 0;
        uint16_t y = 0;
        element->GetHalftonePhase(x, y);
        // One nonzero coordinate is enough, so (0, 3) is selected and (0, 0) is not.
        return x != 0 || y != 0;
    }
    default:
        return false;
    }
}

void CreateSelectExtGState(GOVisitorRegistration&) {
    Register(new GOVSelectExtGState(0));
}
