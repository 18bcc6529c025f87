/*
 * Pairs a name with a colour and works out what that colour amounts to in process terms. Asking
 * for components resolves the value by looking up indexed entries, running tint transforms and
 * unwrapping ICC based and uncoloured pattern spaces, then classifies the result by its kind.
 * Describing goes a separate way and only assembles localized names of the space. The public entry
 * functions check for a null space; the recursive helpers behind them expect one.
 */
#include "visitors/services/GOVLibraryColor.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "visitors/services/GOColorPatchContents.h"

namespace {

// Deeper than any real file nests ICC alternates and pattern bases.
constexpr int32_t kMaxProcessResolveDepth = 16;

// Strips the value down to bare numbers and lets the target space build its own value from them,
// so the old space's kind does not carry over. Callers treat a null result as unresolved.
std::unique_ptr<GOColorValue> AdoptedComponents(GOColorSpaceResource* space,
                                                const GOColorValue& value) {
    GTable<double> components;
    value.GetComponents(components);
    return space->AdoptValue(std::make_unique<GOColorNValue>(components));
}

// Null means there is no profile, or one with another signature, and sends the caller on to the
// ICC alternate.
GOColorSpaceResource* DeviceSpaceOfICCProfile(GOColorSpaceResource& space) {
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    GAArray array;
    space.GetPDFArray(array);
    GetProfileForSpace(profile, array);
    if (profile.IsNull())
        return nullptr;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    switch (profile->GetColorSpaceSignature()) {
    case 0x434D594Bu: // 'CMYK'
        return factory->GetDeviceCMYKSpace();
    case 0x47524159u: // 'GRAY'
        return factory->GetDeviceGraySpace();
    case 0x52474220u: // 'RGB '
        return factory->GetDeviceRGBSpace();
    case 0x4C616220u: { // 'Lab '
        // Lab numbers have meaning only relative to a white point, so the space is built with the
        // profile's own points.
        const GCICCProfile::XYZ white = profile->GetWhitePointTag();
        const GCICCProfile::XYZ black = profile->GetBlackPointTag();
        const double whitePoint[3] = {white.mX, white.mY, white.mZ};
        const double blackPoint[3] = {black.mX, black.mY, black.mZ};
        return GOObjectFactory::CreateLabSpaceWithPoints(space.GetPDFObject().GetDoc(), whitePoint,
                                                         blackPoint);
    }
    default:
        return nullptr;
    }
}

std::unique_ptr<GOColorValue> ResolveProcessValueAt(GOColorSpaceResource* space,
                                                    const GOColorValue& value, int32_t depth) {
    // Depths 0 to 16 are worked on, so spaces that lead back to themselves end in null instead of
    // recursing without end.
    if (depth > kMaxProcessResolveDepth)
        return nullptr;
    switch (space->GetType()) {
    case GOColorSpaceResource::kIndexed: {
        auto& indexed = static_cast<GOIndexedSpace&>(*space);
        // The kind is tested first because the static cast below checks nothing itself.
        if (value.GetKind() != GOColorValue::kIndexed)
            return nullptr;
        // The index is replaced by its table entry, which is returned as a value of the base space
        // without another round of resolving.
        const GOColorNValue& entry =
            indexed.LookupColor(static_cast<const GOIndexedValue&>(value).GetIndex());
        GOColorSpaceResource* base = indexed.GetBaseSpace();
        return base ? base->AdoptValue(entry.Clone()) : nullptr;
    }
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN: {
        auto& special = static_cast<GOSpecialColorSpace&>(*space);
        const GSharedObject<GOFunction> tint = special.GetTintTransform();
        const GSharedObject<GOColorSpaceResource> alternate = special.GetAlternateSpace();
        // The tint transform turns colorant amounts into components of the alternate space: for a
        // Separation over DeviceCMYK one tint goes in and four numbers come out. The result stays
        // in the alternate space and is not resolved again.
        GTable<double> inputs;
        value.GetComponents(inputs);
        GTable<double> outputs;
        tint->Evaluate(inputs, outputs);
        return alternate->AdoptValue(std::make_unique<GOColorNValue>(outputs));
    }
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kDeviceCMYK:
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalRGB:
    case GOColorSpaceResource::kLab:
    case GOColorSpaceResource::kCalGray:
        // No conversion is needed here; the caller gets a copy of its own.
        return value.Clone();
    case GOColorSpaceResource::kICCBased: {
        // The embedded profile decides first; the alternate is used only when the profile yields
        // no space.
        if (GOColorSpaceResource* device = DeviceSpaceOfICCProfile(*space)) {
            // The components are taken over unchanged, as an n-component value.
            GTable<double> components;
            value.GetComponents(components);
            return ResolveProcessValueAt(device, GOColorNValue(components), depth + 1);
        }
        GOColorSpaceResource* alternate = space->GetICCAlternate();
        if (alternate == nullptr)
            return nullptr;
        const std::unique_ptr<GOColorValue> adopted = AdoptedComponents(alternate, value);
        return adopted ? ResolveProcessValueAt(alternate, *adopted, depth + 1) : nullptr;
    }
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        // The numbers of an uncoloured pattern belong to its base space, so they are reread there
        // and the pattern itself plays no part.
        GOColorSpaceResource* base = space->GetBaseSpace();
        if (base == nullptr)
            return nullptr;
        const std::unique_ptr<GOColorValue> adopted = AdoptedComponents(base, value);
        return adopted ? ResolveProcessValueAt(base, *adopted, depth + 1) : nullptr;
    }
    default:
        return nullptr;
    }
}

// Goes by the kind of the value and not by a colour space; a tint counts as gray.
int32_t ProcessKindOfValue(const GOColorValue& value) {
    switch (value.GetKind()) {
    case GOColorValue::kRGB:
        return GOVLibraryColor::kProcessRGB;
    case GOColorValue::kCMYK:
        return GOVLibraryColor::kProcessCMYK;
    case GOColorValue::kTint:
        return GOVLibraryColor::kProcessGray;
    case GOColorValue::kLab:
        return GOVLibraryColor::kProcessLab;
    default:
        return GOVLibraryColor::kProcessOther;
    }
}

// A space type without a case leaves the text as the caller passed it.
void DescribeColorSpaceAt(GOColorSpaceResource* space, GString& out, int32_t depth) {
    const GString separator(": ");
    switch (space->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
        out = GetLocalizedString(410700);
        break;
    case GOColorSpaceResource::kDeviceRGB:
        out = GetLocalizedString(410701);
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        out = GetLocalizedString(410702);
        break;
    case GOColorSpaceResource::kCalGray:
        out = GetLocalizedString(410703);
        break;
    case GOColorSpaceResource::kCalRGB:
        out = GetLocalizedString(410704);
        break;
    case GOColorSpaceResource::kLab:
        out = GetLocalizedString(410705);
        break;
    case GOColorSpaceResource::kICCBased:
        out = GetLocalizedString(410706);
        break;
    // The alternate's name follows the Separation's own: over DeviceCMYK the result is text
    // 410707, the separator and text 410702. A Separation as alternate adds a further part in the
    // same way.
    case GOColorSpaceResource::kSeparation: {
        GString alternate;
        // The alternate of a Separation leads through at most the model's own depth bound;
        // deeper than that the alternate part is left empty.
        if (depth < kMaxProcessResolveDepth) {
            const GSharedObject<GOColorSpaceResource> next =
                static_cast<GOSpecialColorSpace&>(*space).GetAlternateSpace();
            DescribeColorSpaceAt(next.Get(), alternate, depth + 1);
        }
        out = GetLocalizedString(410707) + separator + alternate;
        break;
    }
    case GOColorSpaceResource::kDeviceN:
        out = GetLocalizedString(410708);
        break;
    case GOColorSpaceResource::kIndexed:
        out = GetLocalizedString(410709);
        break;
    case GOColorSpaceResource::kShadingPattern:
        out = GetLocalizedString(410722);
        break;
    case GOColorSpaceResource::kTilingPattern:
        out = GetLocalizedString(410710) + separator + GetLocalizedString(410721);
        break;
    case GOColorSpaceResource::kUncoloredTilingPattern:
        out = GetLocalizedString(410710) + separator + GetLocalizedString(410720);
        break;
    case GOColorSpaceResource::kEmptyPattern:
        out = GetLocalizedString(410723);
        break;
    default:
        break;
    }
}

} // namespace

// The spec is copied, so later changes to the caller's object do not reach this colour. Clone gets
// its independence from the same copy.
GOVLibraryColor::GOVLibraryColor(const GString& name, const GOColorSpec& spec)
    : mName(name), mSpec(std::make_unique<GOColorSpec>(spec)) {}

GOVLibraryColor::~GOVLibraryColor() = default;

std::unique_ptr<GOVLibraryColor> GOVLibraryColor::Clone() const {
    return std::make_unique<GOVLibraryColor>(mName, *mSpec);
}

bool GOVLibraryColor::IsValid() const {
    return !mName.IsEmpty() && mSpec->HasColorSpace();
}

void GOVLibraryColor::DescribeColorSpace(GString& out) const {
    // The leading :: reaches the free function, which the member of the same name hides. Without a
    // colour space the text is left untouched.
    if (mSpec->HasColorSpace())
        ::DescribeColorSpace(mSpec->GetColorSpace(), out);
}

void GOVLibraryColor::GetProcessComponents(int32_t& kind, GTable<double>& components) const {
    const std::unique_ptr<GOColorValue> value =
        ResolveToProcessValue(mSpec->GetColorSpace(), mSpec->GetValue());
    // The table is emptied only once there is a value, so an unresolved colour leaves its former
    // contents in place.
    if (!value) {
        kind = kProcessOther;
        return;
    }
    components.RemoveAll();
    value->GetComponents(components);
    kind = ProcessKindOfValue(*value);
}

// The patch is given the colour as specified, without resolving it to process components.
std::unique_ptr<GOColorPatchContents> GOVLibraryColor::CreatePreviewContents() const {
    auto contents = std::make_unique<GOColorPatchContents>(nullptr);
    contents->SetColor(*mSpec);
    return contents;
}

// Starts the depth count at 0. A null space or value gives null, which GetProcessComponents
// reports as kProcessOther.
std::unique_ptr<GOColorValue> ResolveToProcessValue(GOColorSpaceResource* space,
                                                    const GOColorValue* value) {
    if (space == nullptr || value == nullptr)
        return nullptr;
    return ResolveProcessValueAt(space, *value, 0);
}

void DescribeColorSpace(GOColorSpaceResource* space, GString& out) {
    if (space != nullptr)
        DescribeColorSpaceAt(space, out, 0);
}
