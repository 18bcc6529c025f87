/*
 * Selects objects painted with something other than full or absent ink. Paths, text and image
 * masks are selected when a colour they paint with fails IsSolid, while shadings and ordinary
 * images are selected without a look at their colours. There are no settings, so nothing is
 * published and records stay empty.
 */
#include "visitors/ink/GOVSelectNonSolidColors.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <memory>

namespace {
namespace selectnonsolidcolors {

const int32_t kNameMessage = 410635;
const uint32_t kWorkflowFlags = 0x1000;
// A component this close to 0 or 1 counts as 0 or 1.
const double kTolerance = 1.6e-05;

// 0.00001 counts as 0 and 0.99999 as 1, so rounding in stored values does not make a tint; 0.5 is
// one.
bool IsTint(double component) {
    return std::fabs(component) > kTolerance && std::fabs(component - 1.0) > kTolerance;
}

} // namespace selectnonsolidcolors
} // namespace

GOVSelectNonSolidColors::GOVSelectNonSolidColors() {
    SetID(kVisitorID);
    SetFlags(selectnonsolidcolors::kWorkflowFlags);
}

GOVSelectNonSolidColors::GOVSelectNonSolidColors(const GOVSelectNonSolidColors& other) = default;

GOVSelectNonSolidColors::~GOVSelectNonSolidColors() = default;

GOVisitorBase* GOVSelectNonSolidColors::Clone() const {
    return new GOVSelectNonSolidColors(*this);
}

void GOVSelectNonSolidColors::GetName(GString& out) const {
    LookupLocalizedString(selectnonsolidcolors::kNameMessage, out);
}

void GOVSelectNonSolidColors::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectNonSolidColors::WriteSettings(const GOTaggedRecord&) const {}

// Succeeds without reading, as there is nothing to restore.
bool GOVSelectNonSolidColors::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectNonSolidColors::IsSolid(const GOColorSpec& color) {
    // Palette colours in their base space, uncoloured patterns in their underlying space.
    const std::unique_ptr<GOColorSpec> process = color.ToProcessSpace();
    // A colour that cannot be resolved counts as solid, so it does not cause a selection.
    if (!process || !process->GetColorSpace() || !process->GetValue())
        return true;
    GTable<double> components;
    process->GetValue()->GetComponents(components);
    // Needed for the RGB and similar spaces below, which would otherwise report an empty colour as
    // not solid.
    if (components.GetCount() == 0)
        return true;
    switch (process->GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kTilingBase:
        // One tint is enough: CMYK 1, 0, 0, 1 is solid, 0, 0, 0, 0.5 is not.
        for (int32_t i = 0; i < components.GetCount(); ++i)
            if (selectnonsolidcolors::IsTint(components[i]))
                return false;
        return true;
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kLab:
    case GOColorSpaceResource::kCalGray:
    case GOColorSpaceResource::kICCBased:
        // Not solid whatever the values, so even RGB 0, 0, 0 is selected.
        return false;
    default:
        return true;
    }
}

bool GOVSelectNonSolidColors::SelectShading(GOShading*) {
    return true;
}

bool GOVSelectNonSolidColors::SelectPath(GOPath* path) {
    if (!path)
        return false;
    // One painted colour that is not solid suffices; an unpainted fill or stroke is not looked at.
    return (path->IsFilled() && !IsSolid(path->GetFillColor())) ||
           (path->IsStroked() && !IsSolid(path->GetStrokeColor()));
}

bool GOVSelectNonSolidColors::SelectText(GOText* text) {
    if (!text)
        return false;
    return (text->IsTextFilled() && !IsSolid(text->GetFillColor())) ||
           (text->IsTextStroked() && !IsSolid(text->GetStrokeColor()));
}

bool GOVSelectNonSolidColors::SelectImageInterface(GOImageInterface* image) {
    if (!image)
        return false;
    // A mask is painted in one colour and can therefore be solid; any other image is selected.
    if (image->IsImageMask())
        return !IsSolid(image->GetStencilColor());
    return true;
}

void CreateSelectNonSolidColors(GOVisitorRegistration&) {
    Register(new GOVSelectNonSolidColors());
}
