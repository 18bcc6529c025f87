/*
 * Replaces shading-pattern colours with one solid colour that the pattern itself supplies as
 * representative. Text and paths go through ChangePainted and image masks through
 * ChangeImageInterface; both ask SolidColor for the replacement and count each one with
 * AddOwnInstance. mState limits the work to fills, strokes or both, and it is mirrored in the
 * "State" setting, so code that changes one has to bring the other into line.
 */
#include "visitors/ink/GOVChangeConvertShadingToSolid.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeshadingtosolid {

const int32_t kNameMessage = 476860;
const int32_t kRecordMessage = 4311050;
const uint32_t kWorkflowFlags = 0x1000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };
const GBuffer kStateKey("State");

} // namespace changeshadingtosolid
} // namespace

GOVChangeConvertShadingToSolid::GOVChangeConvertShadingToSolid(int32_t state) : mState(state) {
    // The removal comes after the addition, so soft masks stay out even if the set of all contents
    // includes them.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    // Reads mState, which the initialiser list has already set, so the declared default equals the
    // constructor argument.
    PublishDefaults();
    SetFlags(changeshadingtosolid::kWorkflowFlags);
}

GOVChangeConvertShadingToSolid::GOVChangeConvertShadingToSolid(
    const GOVChangeConvertShadingToSolid& other)
    : GOVDefaultChange(other), mState(other.mState) {}

GOVChangeConvertShadingToSolid::~GOVChangeConvertShadingToSolid() = default;

GOVisitorBase* GOVChangeConvertShadingToSolid::Clone() const {
    return new GOVChangeConvertShadingToSolid(*this);
}

void GOVChangeConvertShadingToSolid::GetName(GString& out) const {
    LookupLocalizedString(changeshadingtosolid::kNameMessage, out);
}

void GOVChangeConvertShadingToSolid::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeConvertShadingToSolid::PublishDefaults() {
    DeclareSetting(changeshadingtosolid::kStateKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mState)));
}

void GOVChangeConvertShadingToSolid::PublishValues() {
    SetSetting(changeshadingtosolid::kStateKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mState)));
}

// A setting that is absent or not an int32_t falls back to kBoth, not to the previous state.
void GOVChangeConvertShadingToSolid::LoadSettings() {
    const int32_t* state =
        GetValueAs<int32_t>(GetSetting(changeshadingtosolid::kStateKey).Get());
    mState = state ? *state : kBoth;
}

void GOVChangeConvertShadingToSolid::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStateTag, mState);
}

bool GOVChangeConvertShadingToSolid::ReadSettings(const GOTaggedRecord& record) {
    int32_t state = 0;
    // A missing or out-of-range value leaves mState as it was. The publishing below then runs in
    // either case, so the setting matches the state in use.
    if (record.ReadLong(kStateTag, state) && state >= kFills && state <= kBoth)
        mState = state;
    PublishValues();
    return true;
}

void GOVChangeConvertShadingToSolid::ConfigurationCreated() {
    SetMessage(changeshadingtosolid::kRecordMessage);
}

// Returns true only for a shading pattern whose representative colour comes with a colour space;
// callers use solid only then. A colour without a space fails the cast and gives false.
bool GOVChangeConvertShadingToSolid::SolidColor(const GOColorSpec& color, GOColorSpec& solid) {
    auto* pattern = dynamic_cast<GOShadingColorSpace*>(color.GetColorSpace());
    if (!pattern || pattern->GetType() != GOColorSpaceResource::kShadingPattern)
        return false;
    pattern->GetRepresentativeColor(solid);
    return solid.HasColorSpace();
}

int32_t GOVChangeConvertShadingToSolid::ChangeImageInterface(GOImageInterface* image) {
    using namespace changeshadingtosolid;
    // A stencil colour counts as a fill, so the strokes-only state skips it. Images that are not
    // masks have no such colour to replace.
    if (!image || mState == kStrokes || !image->IsImageMask())
        return kUnchanged;
    GOColorSpec solid;
    if (!SolidColor(image->GetStencilColor(), solid))
        return kUnchanged;
    image->SetStencilColor(solid);
    AddOwnInstance();
    return kChanged;
}

// Fill and stroke are judged separately. A path with shadings on both counts two instances under
// kBoth but returns a single kChanged; under kFills only the fill is replaced and counted.
template <class T>
int32_t GOVChangeConvertShadingToSolid::ChangePainted(T& object, bool filled, bool stroked) {
    using namespace changeshadingtosolid;
    bool changed = false;
    GOColorSpec solid;
    if (mState != kStrokes && filled && SolidColor(object.GetFillColor(), solid)) {
        object.SetFillColor(solid);
        AddOwnInstance();
        changed = true;
    }
    // A separate object, so nothing from the fill's colour can carry over into the stroke.
    GOColorSpec strokeSolid;
    if (mState != kFills && stroked && SolidColor(object.GetStrokeColor(), strokeSolid)) {
        object.SetStrokeColor(strokeSolid);
        AddOwnInstance();
        changed = true;
    }
    return changed ? kChanged : kUnchanged;
}

int32_t GOVChangeConvertShadingToSolid::ChangeText(GOText* text) {
    return text ? ChangePainted(*text, text->IsTextFilled(), text->IsTextStroked())
                : changeshadingtosolid::kUnchanged;
}

int32_t GOVChangeConvertShadingToSolid::ChangePath(GOPath* path) {
    return path ? ChangePainted(*path, path->IsFilled(), path->IsStroked())
                : changeshadingtosolid::kUnchanged;
}

void CreateChangeConvertShadingToSolid(GOVisitorRegistration&) {
    Register(new GOVChangeConvertShadingToSolid());
}
