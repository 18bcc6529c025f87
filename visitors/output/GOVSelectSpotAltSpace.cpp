/*
 * Looks for Separation and DeviceN colours whose alternate colour space is of a chosen type, in
 * shadings, images and the painted fills and strokes of texts and paths. The Select methods all
 * end in SelectByAlternateSpace, which does more than answer: it reports the names of the matching
 * colorants to the page on top of GOContextStack. The chosen types are held in mTypes, and a table
 * equal to the default set is stored by its record version alone.
 */
#include "visitors/output/GOVSelectSpotAltSpace.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"

namespace selectspotaltspace {

const int32_t kNameMessage = 492960;
const int32_t kNoTypesMessage = 492962;
const uint32_t kWorkflowFlags = 4096;
const int32_t kSubID = 3;

// Without a current page the name is dropped, while the object is still selected.
void RecordColorant(const GBuffer& name) {
    if (GOPage* page = GOContextStack::TopPage())
        page->SetColorantList(name);
}

// Whether the table is the default set: neither DeviceCMYK nor DeviceGray, and every other type.
bool IsDefaultSet(const GTable<int32_t>& types) {
    using Types = GOVColorSpaceTypeSettings;
    // Only membership counts, so order and duplicates in the table do not matter. An empty table
    // lacks DeviceRGB and is not the default set; it is written as version 2 and so is not
    // replaced by the default types on reading.
    if (Types::Holds(types, Types::kDeviceCMYK) || Types::Holds(types, Types::kDeviceGray))
        return false;
    for (int32_t type = Types::kDeviceRGB; type < Types::kTypeCount; ++type)
        if (!Types::Holds(types, type))
            return false;
    return true;
}

} // namespace selectspotaltspace

GOVSelectSpotAltSpace::GOVSelectSpotAltSpace() : GOVSelectSpotAltSpace(DefaultTypes()) {}

GOVSelectSpotAltSpace::GOVSelectSpotAltSpace(const GTable<int32_t>& types) : mTypes(types) {
    SetID(kVisitorID);
    SetFlags(selectspotaltspace::kWorkflowFlags);
    SetSubID(selectspotaltspace::kSubID);
    PublishDefaults();
}

GOVSelectSpotAltSpace::GOVSelectSpotAltSpace(const GOVSelectSpotAltSpace& other) = default;

GOVSelectSpotAltSpace::~GOVSelectSpotAltSpace() = default;

// Must list the same types that IsDefaultSet tests for. WriteSettings leaves the table out when
// that test holds and ReadSettings fills it in from here, so a change to one alone would turn a
// stored set into another.
GTable<int32_t> GOVSelectSpotAltSpace::DefaultTypes() {
    using Types = GOVColorSpaceTypeSettings;
    return GTable<int32_t>{Types::kDeviceRGB,     Types::kCalibratedRGB, Types::kCalibratedGray,
                           Types::kLabSpace,      Types::kICCTaggedGray, Types::kICCTaggedRGB,
                           Types::kICCTaggedCMYK, Types::kICCTaggedLab};
}

// Changes mTypes only; the published settings keep the old types until PublishValues runs.
void GOVSelectSpotAltSpace::SetColorSpaceTypes(const GTable<int32_t>& types) {
    if (&types != &mTypes)
        mTypes = types;
}

GOVisitorBase* GOVSelectSpotAltSpace::Clone() const {
    return new GOVSelectSpotAltSpace(*this);
}

int32_t GOVSelectSpotAltSpace::GetVersion() const {
    return 2;
}

void GOVSelectSpotAltSpace::GetName(GString& out) const {
    LookupLocalizedString(selectspotaltspace::kNameMessage, out);
}

void GOVSelectSpotAltSpace::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVSelectSpotAltSpace::Validate(GString& why) const {
    if (mTypes.GetCount() > 0)
        return true;
    LookupLocalizedString(selectspotaltspace::kNoTypesMessage, why);
    return false;
}

void GOVSelectSpotAltSpace::PublishDefaults() {
    GOVColorSpaceTypeSettings::PublishDefaults(*this, mTypes, GBuffer(""));
}

void GOVSelectSpotAltSpace::PublishValues() {
    GOVColorSpaceTypeSettings::PublishValues(*this, mTypes, GBuffer(""));
}

void GOVSelectSpotAltSpace::LoadSettings() {
    GOVColorSpaceTypeSettings::LoadSettings(*this, mTypes, GBuffer(""));
}

void GOVSelectSpotAltSpace::WriteSettings(const GOTaggedRecord& record) const {
    if (selectspotaltspace::IsDefaultSet(mTypes)) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    GOVColorSpaceTypeSettings::WriteBinary(record, kTypesTag, mTypes);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVSelectSpotAltSpace::ReadSettings(const GOTaggedRecord& record) {
    // Needed for version 1 records, which carry no types.
    mTypes = DefaultTypes();
    if (ReadVersions(record) >= 2)
        GOVColorSpaceTypeSettings::ReadBinary(record, kTypesTag, mTypes);
    PublishValues();
    return true;
}

bool GOVSelectSpotAltSpace::SelectByAlternateSpace(GOColorSpaceResource* space) {
    using selectspotaltspace::RecordColorant;
    GOColorSpaceResource* spot = GOColorSpaceResource::ResolveBaseSpace(space);
    if (!spot)
        return false;
    const int32_t family = spot->GetType();
    if (family != GOColorSpaceResource::kSeparation && family != GOColorSpaceResource::kDeviceN)
        return false;
    // The cast holds because only Separation and DeviceN spaces get this far.
    auto* special = static_cast<GOSpecialColorSpace*>(spot);
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
    // A match here covers the whole space, so every colorant name is reported and the colorants'
    // own spaces are not looked at.
    if (GOVColorSpaceTypeSettings::Matches(mTypes, alternate.Get())) {
        for (int32_t i = 0; i < names.GetCount(); ++i)
            RecordColorant(names[i]);
        return true;
    }
    if (family != GOColorSpaceResource::kDeviceN)
        return false;
    // A DeviceN space can still match through the Separation spaces of its single colorants. With
    // Lab among the types but not DeviceCMYK, a DeviceCMYK alternate, colorant A over Lab and
    // colorant B over DeviceCMYK, only A is reported and the answer is true. The loop does not
    // stop at the first hit, so later matching names are reported as well.
    bool recorded = false;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GOColorSpaceResource* colorant = special->GetColorantSpace(names[i]);
        if (!colorant || colorant->GetType() != GOColorSpaceResource::kSeparation)
            continue;
        const GSharedObject<GOColorSpaceResource> colorantAlternate =
            static_cast<GOSpecialColorSpace*>(colorant)->GetAlternateSpace();
        if (GOVColorSpaceTypeSettings::Matches(mTypes, colorantAlternate.Get())) {
            RecordColorant(names[i]);
            recorded = true;
        }
    }
    return recorded;
}

bool GOVSelectSpotAltSpace::SelectShading(GOShading* shading) {
    return SelectByAlternateSpace(shading->GetColorSpace());
}

bool GOVSelectSpotAltSpace::SelectImageInterface(GOImageInterface* image) {
    return SelectByAlternateSpace(image->GetColorSpace());
}

bool GOVSelectSpotAltSpace::SelectText(GOText* text) {
    // Both paints are tested, so that both record their names.
    const bool fill =
        text->IsTextFilled() && SelectByAlternateSpace(text->GetFillColor().GetColorSpace());
    const bool stroke =
        text->IsTextStroked() && SelectByAlternateSpace(text->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

bool GOVSelectSpotAltSpace::SelectPath(GOPath* path) {
    // Fill and stroke are worked out in separate statements, since a single || would skip the
    // stroke, and with it the report of its names, once the fill has matched. A paint that is not
    // applied is not tested, whatever its colour.
    const bool fill =
        path->IsFilled() && SelectByAlternateSpace(path->GetFillColor().GetColorSpace());
    const bool stroke =
        path->IsStroked() && SelectByAlternateSpace(path->GetStrokeColor().GetColorSpace());
    return fill || stroke;
}

void CreateSelectSpotAltSpace(GOVisitorRegistration&) {
    Register(new GOVSelectSpotAltSpace);
}
