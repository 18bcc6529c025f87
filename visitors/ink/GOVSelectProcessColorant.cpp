/*
 * Selects objects by the colour space they paint with, checked against four switches for Cyan,
 * Magenta, Yellow and Black. The Select methods pick the space that applies to the object, such as
 * fill, stroke, stencil colour or image space, and pass it to UsesChosenColorant, which holds the
 * whole decision. Only the space counts, not the component values. One index ties the colorant
 * names, mChosen, the setting keys and the record tags together, so their order must stay the same
 * everywhere. Unlike the selection itself, VisitPage also changes the page by giving it the chosen
 * names.
 */
#include "visitors/ink/GOVSelectProcessColorant.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectprocesscolorant {

const int32_t kNameMessage = 476270;
const int32_t kNoneChosenMessage = 476271;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 3;

// The settings and the colorant names, in the order Cyan, Magenta, Yellow, Black.
const char* const kNames[GOVSelectProcessColorant::kColorantCount] = {"Cyan", "Magenta", "Yellow",
                                                                      "Black"};

// Whether the ICC-based space's profile has four components; one whose count cannot be read
// does not count.
bool IsCMYKProfile(GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    if (!uniform)
        return false;
    // The component count may throw when it is fetched; catching that here lets one unreadable
    // profile count as no match without ending the visit.
    try {
        return uniform->GetComponentCount() == 4;
    } catch (const GException&) {
        return false;
    }
}

} // namespace selectprocesscolorant
} // namespace

GOVSelectProcessColorant::GOVSelectProcessColorant()
    : GOVSelectProcessColorant(true, true, true, true) {}

GOVSelectProcessColorant::GOVSelectProcessColorant(bool cyan, bool magenta, bool yellow, bool black)
    : mChosen{cyan, magenta, yellow, black} {
    SetID(kVisitorID);
    // Needs mChosen filled in, because the current switches become the declared defaults.
    PublishDefaults();
    SetFlags(selectprocesscolorant::kWorkflowFlags);
    SetSubID(selectprocesscolorant::kSubID);
}

GOVSelectProcessColorant::GOVSelectProcessColorant(const GOVSelectProcessColorant& other) = default;

GOVSelectProcessColorant::~GOVSelectProcessColorant() = default;

GOVisitorBase* GOVSelectProcessColorant::Clone() const {
    return new GOVSelectProcessColorant(*this);
}

// At least one switch must be on. The explanation is written only on failure; on success the
// caller's string is left untouched.
bool GOVSelectProcessColorant::Validate(GString& why) const {
    for (bool chosen : mChosen)
        if (chosen)
            return true;
    LookupLocalizedString(selectprocesscolorant::kNoneChosenMessage, why);
    return false;
}

void GOVSelectProcessColorant::GetName(GString& out) const {
    LookupLocalizedString(selectprocesscolorant::kNameMessage, out);
}

void GOVSelectProcessColorant::GetDescription(GString& out) const {
    GetName(out);
}

// Publishes one boolean for each colorant, keyed by the colorant's own name. The same strings are
// compared with the names in Separation and DeviceN spaces, so renaming a key would also change
// what is selected.
void GOVSelectProcessColorant::Publish(bool declare) {
    for (int32_t i = 0; i < kColorantCount; ++i) {
        const GSharedObject<GValueImp> value(new GConcreteValueImp<bool>(mChosen[i]));
        if (declare)
            DeclareSetting(GBuffer(selectprocesscolorant::kNames[i]), value);
        else
            SetSetting(GBuffer(selectprocesscolorant::kNames[i]), value);
    }
}

void GOVSelectProcessColorant::PublishDefaults() {
    Publish(true);
}

void GOVSelectProcessColorant::PublishValues() {
    Publish(false);
}

// A switch whose setting gives no boolean keeps its present state.
void GOVSelectProcessColorant::LoadSettings() {
    for (int32_t i = 0; i < kColorantCount; ++i)
        if (const bool* value =
                GetValueAs<bool>(GetSetting(GBuffer(selectprocesscolorant::kNames[i])).Get()))
            mChosen[i] = *value;
}

// Tags start at 1 while the index starts at 0, so Cyan is stored under 1 and Black under 4.
void GOVSelectProcessColorant::WriteSettings(const GOTaggedRecord& record) const {
    for (int32_t i = 0; i < kColorantCount; ++i)
        record.WriteBool(i + 1, mChosen[i]);
}

// Every colorant is chosen unless a record of version 1 (or without versions) says otherwise.
bool GOVSelectProcessColorant::ReadSettings(const GOTaggedRecord& record) {
    // Resetting first keeps choices made before the call from surviving a record that lacks a tag
    // or has another version.
    for (bool& chosen : mChosen)
        chosen = true;
    if (ReadVersions(record) == 1) {
        for (int32_t i = 0; i < kColorantCount; ++i) {
            bool chosen = true;
            // Only a successful read may change the switch, so a record holding just tag 2 as
            // false leaves Cyan, Yellow and Black chosen.
            if (record.ReadBool(i + 1, chosen))
                mChosen[i] = chosen;
        }
    }
    // Runs for every version, so the published switches also follow the reset above.
    PublishValues();
    return true;
}

// Hands the chosen names to the page one by one before the base class visits it. A null page skips
// that step but is still passed on.
void GOVSelectProcessColorant::VisitPage(GOPage* page) {
    if (page)
        for (int32_t i = 0; i < kColorantCount; ++i)
            if (mChosen[i])
                page->SetColorantList(GBuffer(selectprocesscolorant::kNames[i]));
    GOVDefaultSelect::VisitPage(page);
}

// Example: with only Black chosen, a DeviceN space of Cyan and Black matches and a Separation of
// Cyan does not. Without a base space the answer is false.
bool GOVSelectProcessColorant::UsesChosenColorant(GOColorSpaceResource* space) const {
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    if (!base)
        return false;
    switch (base->GetType()) {
    // The switches are not consulted for CMYK: even with only Cyan chosen, an object in pure black
    // DeviceCMYK is selected.
    case GOColorSpaceResource::kDeviceCMYK:
        return true;
    case GOColorSpaceResource::kICCBased:
        return selectprocesscolorant::IsCMYKProfile(*base);
    case GOColorSpaceResource::kSeparation:
    // These two go on to the name comparison below; the remaining space types, such as gray and
    // RGB, do not match.
    case GOColorSpaceResource::kDeviceN:
        break;
    default:
        return false;
    }
    auto* special = dynamic_cast<GOSpecialColorSpace*>(base);
    if (!special)
        return false;
    GTable<GBuffer> names;
    // Colorant names that cannot be read make the space a non-match, and the visit goes on with
    // the next object.
    try {
        special->GetColorantNames(names);
    } catch (const GException&) {
        return false;
    }
    for (int32_t c = 0; c < kColorantCount; ++c) {
        // Skipping the colorants that are switched off means a space naming only those falls
        // through to false.
        if (!mChosen[c])
            continue;
        const GBuffer wanted(selectprocesscolorant::kNames[c]);
        for (int32_t i = 0; i < names.GetCount(); ++i)
            if (names[i] == wanted)
                return true;
    }
    return false;
}

bool GOVSelectProcessColorant::SelectShading(GOShading* shading) {
    return shading && UsesChosenColorant(shading->GetColorSpace());
}

bool GOVSelectProcessColorant::SelectImageInterface(GOImageInterface* image) {
    if (!image)
        return false;
    // An image mask is painted in the current stencil colour, so that colour's space decides and
    // not the image's own.
    if (image->IsImageMask())
        return UsesChosenColorant(image->GetStencilColor().GetColorSpace());
    return UsesChosenColorant(image->GetColorSpace());
}

bool GOVSelectProcessColorant::SelectText(GOText* text) {
    if (!text)
        return false;
    // The fill colour counts only if the text is really filled, and the stroke colour only if it
    // is stroked. Text that is neither is not selected, whatever colours it carries.
    const bool fill =
        text->IsTextFilled() && UsesChosenColorant(text->GetFillColor().GetColorSpace());
    const bool stroke =
        text->IsTextStroked() && UsesChosenColorant(text->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

bool GOVSelectProcessColorant::SelectPath(GOPath* path) {
    if (!path)
        return false;
    // As with text, a colour that is set but not used for painting is ignored; one matching use is
    // enough to select the path.
    const bool fill = path->IsFilled() && UsesChosenColorant(path->GetFillColor().GetColorSpace());
    const bool stroke =
        path->IsStroked() && UsesChosenColorant(path->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

void CreateSelectProcessColorant(GOVisitorRegistration&) {
    // The registered instance starts with all four colorants chosen.
    Register(new GOVSelectProcessColorant());
}
