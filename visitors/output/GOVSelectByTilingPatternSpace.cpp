/*
 * Selects paths, texts and image masks whose colour lies in a tiling pattern space. Five flags in
 * one array steer it: three say which paints are looked at, two say which kinds of pattern count,
 * and an object needs a match from both groups. The selection methods test the paint and leave the
 * pattern kind to QualifiesColor. Settings and records walk the same array by index, so the order
 * of flags, keys and tags has to agree.
 */
#include "visitors/output/GOVSelectByTilingPatternSpace.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbytilingpatternspace {

const int32_t kNameMessage = 476200;
const uint32_t kWorkflowFlags = 0x1000;
// Indexed by the flag enum of the class: key i names mFlags[i]. A reordered or missing entry would
// tie a setting to the wrong flag or read past the end.
const char* const kKeys[] = {"SelectFill", "SelectStroke", "SelectImage", "SelectByColored",
                             "SelectByUncolored"};

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectbytilingpatternspace
} // namespace

// The initialiser list fills the array by position, so the parameters must follow the enum's
// order. The array has to be filled before PublishDefaults reads it.
GOVSelectByTilingPatternSpace::GOVSelectByTilingPatternSpace(bool selectFill, bool selectStroke,
                                                             bool selectImage, bool selectByColored,
                                                             bool selectByUncolored)
    : mFlags{selectFill, selectStroke, selectImage, selectByColored, selectByUncolored} {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectbytilingpatternspace::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectByTilingPatternSpace::GOVSelectByTilingPatternSpace(
    const GOVSelectByTilingPatternSpace& other) = default;

GOVSelectByTilingPatternSpace::~GOVSelectByTilingPatternSpace() = default;

GOVisitorBase* GOVSelectByTilingPatternSpace::Clone() const {
    return new GOVSelectByTilingPatternSpace(*this);
}

void GOVSelectByTilingPatternSpace::GetName(GString& out) const {
    LookupLocalizedString(selectbytilingpatternspace::kNameMessage, out);
}

void GOVSelectByTilingPatternSpace::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectByTilingPatternSpace::PublishDefaults() {
    for (int32_t i = 0; i < kFlagCount; ++i)
        DeclareSetting(GBuffer(selectbytilingpatternspace::kKeys[i]),
                       selectbytilingpatternspace::BoolValue(mFlags[i]));
}

void GOVSelectByTilingPatternSpace::PublishValues() {
    for (int32_t i = 0; i < kFlagCount; ++i)
        SetSetting(GBuffer(selectbytilingpatternspace::kKeys[i]),
                   selectbytilingpatternspace::BoolValue(mFlags[i]));
}

void GOVSelectByTilingPatternSpace::LoadSettings() {
    // A setting without a bool value leaves its flag unchanged, so loading can alter some flags
    // and keep the others.
    for (int32_t i = 0; i < kFlagCount; ++i)
        if (const bool* on =
                GetValueAs<bool>(GetSetting(GBuffer(selectbytilingpatternspace::kKeys[i])).Get()))
            mFlags[i] = *on;
}

void GOVSelectByTilingPatternSpace::WriteSettings(const GOTaggedRecord& record) const {
    // Tags run on from kSelectFillTag in array order: index 0 goes to tag 1, and index 4, the
    // uncoloured flag, to tag 5. A new flag put anywhere but last would shift the meaning of
    // existing records.
    for (int32_t i = 0; i < kFlagCount; ++i)
        record.WriteBool(kSelectFillTag + i, mFlags[i]);
}

bool GOVSelectByTilingPatternSpace::ReadSettings(const GOTaggedRecord& record) {
    for (int32_t i = 0; i < kFlagCount; ++i)
        record.ReadBool(kSelectFillTag + i, mFlags[i]);
    // The members have just changed, so they are published again to keep the named settings in
    // step with them.
    PublishValues();
    return true;
}

bool GOVSelectByTilingPatternSpace::QualifiesColor(const GOColorSpec& color) const {
    const GOColorSpaceResource* space = color.GetColorSpace();
    // A colour without a colour space cannot be a pattern, and the null test must precede the type
    // query.
    if (!space)
        return false;
    // Spaces of other types never qualify, whatever the flags. With both kind flags off nothing
    // does, so the whole selector then selects nothing.
    switch (space->GetType()) {
    case GOColorSpaceResource::kUncoloredTilingPattern:
        return mFlags[kUncolored];
    case GOColorSpaceResource::kTilingPattern:
        return mFlags[kColored];
    default:
        return false;
    }
}

bool GOVSelectByTilingPatternSpace::SelectPath(GOPath* path) {
    // Each paint is judged on its own and one match is enough. With only the fill and coloured
    // flags on, a path filled with an uncoloured pattern and stroked with a coloured one is not
    // selected: the fill has the wrong kind and the stroke is not looked at.
    return (mFlags[kStroke] && path->IsStroked() && QualifiesColor(path->GetStrokeColor())) ||
           (mFlags[kFill] && path->IsFilled() && QualifiesColor(path->GetFillColor()));
}

bool GOVSelectByTilingPatternSpace::SelectText(GOText* text) {
    // Follows the same rule as paths, but asks the text whether it is stroked or filled. A colour
    // that is set but not painted with therefore does not count.
    return (mFlags[kStroke] && text->IsTextStroked() && QualifiesColor(text->GetStrokeColor())) ||
           (mFlags[kFill] && text->IsTextFilled() && QualifiesColor(text->GetFillColor()));
}

bool GOVSelectByTilingPatternSpace::SelectImageInterface(GOImageInterface* image) {
    // Only an image mask is painted with a colour of its own, the stencil colour; ordinary images
    // are turned away before that colour is asked for.
    return mFlags[kImage] && image->IsImageMask() && QualifiesColor(image->GetStencilColor());
}

void CreateSelectByTilingPatternSpace(GOVisitorRegistration&) {
    Register(new GOVSelectByTilingPatternSpace(true, true, true, true, true));
}
