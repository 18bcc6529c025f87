/*
 * Compares the blend modes an element uses with the names in mChosen and lets mSwitch decide which
 * outcome counts as a hit. The same state exists as members, as one integer and seventeen boolean
 * settings, and as a tagged record. A record can bring in names outside the standard table, but
 * these have no setting, so they are lost when LoadSettings rebuilds the list.
 */
#include "visitors/output/GOVSelectBlendModes.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectblendmodes {

const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kBlendModeValuesKey("BlendModeValues");

struct BlendMode {
    const char* name;
    const char* key;
};

// The order matters: IsFullList compares position by position, and LoadSettings rebuilds the list
// in it. Fewer entries than kBlendModeCount would leave null pointers at the end.
const BlendMode kBlendModes[GOVSelectBlendModes::kBlendModeCount] = {
    {"Compatible", "BlendCompatible"}, {"Normal", "BlendNormal"},
    {"Multiply", "BlendMultiply"},     {"Screen", "BlendScreen"},
    {"Overlay", "BlendOverlay"},       {"Darken", "BlendDarken"},
    {"Lighten", "BlendLighten"},       {"ColorDodge", "BlendColorDodge"},
    {"ColorBurn", "BlendColorBurn"},   {"HardLight", "BlendHardLight"},
    {"SoftLight", "BlendSoftLight"},   {"Difference", "BlendDifference"},
    {"Exclusion", "BlendExclusion"},   {"Hue", "BlendHue"},
    {"Saturation", "BlendSaturation"}, {"Color", "BlendColor"},
    {"Luminosity", "BlendLuminosity"},
};

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectblendmodes
} // namespace

GOVSelectBlendModes::GOVSelectBlendModes(bool anyOutsideList)
    : mSwitch(anyOutsideList ? kAnyOutsideList : kAllInList) {
    SetID(kVisitorID);
    // The list has to be filled before PublishDefaults, which asks IsChosen for every flag; with
    // an empty list all seventeen would be declared false.
    ResetToFullList();
    PublishDefaults();
    SetFlags(selectblendmodes::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectBlendModes::GOVSelectBlendModes(const GOVSelectBlendModes& other) = default;

GOVSelectBlendModes::~GOVSelectBlendModes() = default;

const char* GOVSelectBlendModes::BlendModeName(int32_t index) {
    return selectblendmodes::kBlendModes[index].name;
}

const char* GOVSelectBlendModes::BlendModeKey(int32_t index) {
    return selectblendmodes::kBlendModes[index].key;
}

GOVisitorBase* GOVSelectBlendModes::Clone() const {
    return new GOVSelectBlendModes(*this);
}

int32_t GOVSelectBlendModes::GetVersion() const {
    return 2;
}

void GOVSelectBlendModes::GetName(GString& out) const {
    out = GString::FromStdString("Select by blend modes", GUtf8EncodingGet());
}

void GOVSelectBlendModes::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectBlendModes::ResetToFullList() {
    mChosen.RemoveAll();
    for (const selectblendmodes::BlendMode& mode : selectblendmodes::kBlendModes)
        mChosen.Append(GBuffer(mode.name));
}

// True only for the same names in table order. All seventeen in another order count as a changed
// list, which WriteSettings then stores.
bool GOVSelectBlendModes::IsFullList() const {
    if (mChosen.GetCount() != kBlendModeCount)
        return false;
    for (int32_t i = 0; i < kBlendModeCount; ++i)
        if (!(mChosen[i] == GBuffer(BlendModeName(i))))
            return false;
    return true;
}

bool GOVSelectBlendModes::IsChosen(const GBuffer& name) const {
    for (int32_t i = 0; i < mChosen.GetCount(); ++i)
        if (mChosen[i] == name)
            return true;
    return false;
}

void GOVSelectBlendModes::PublishDefaults() {
    DeclareSetting(selectblendmodes::kBlendModeValuesKey, selectblendmodes::LongValue(mSwitch));
    for (int32_t i = 0; i < kBlendModeCount; ++i)
        DeclareSetting(GBuffer(BlendModeKey(i)),
                       selectblendmodes::BoolValue(IsChosen(GBuffer(BlendModeName(i)))));
}

void GOVSelectBlendModes::PublishValues() {
    SetSetting(selectblendmodes::kBlendModeValuesKey, selectblendmodes::LongValue(mSwitch));
    for (int32_t i = 0; i < kBlendModeCount; ++i)
        SetSetting(GBuffer(BlendModeKey(i)),
                   selectblendmodes::BoolValue(IsChosen(GBuffer(BlendModeName(i)))));
}

// Rebuilds from nothing: a missing switch gives 0 (kAllInList) and a missing flag counts as off.
// With only BlendMultiply and BlendNormal on, the list becomes Normal, Multiply.
void GOVSelectBlendModes::LoadSettings() {
    const int32_t* value =
        GetValueAs<int32_t>(GetSetting(selectblendmodes::kBlendModeValuesKey).Get());
    mSwitch = value ? *value : 0;
    mChosen.RemoveAll();
    for (int32_t i = 0; i < kBlendModeCount; ++i) {
        const bool* on = GetValueAs<bool>(GetSetting(GBuffer(BlendModeKey(i))).Get());
        if (on && *on)
            mChosen.Append(GBuffer(BlendModeName(i)));
    }
}

void GOVSelectBlendModes::WriteSettings(const GOTaggedRecord& record) const {
    // The full list is left out and the record marked version 1; any other list, even an empty
    // one, is stored and marked version 2.
    const bool writeList = !IsFullList();
    if (writeList) {
        const GAArray names(record.GetDoc(), GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < mChosen.GetCount(); ++i)
            names.Append(record.MakeString(mChosen[i]));
        record.Set(kBlendModesTag, names);
    }
    record.WriteLong(kBlendModeValuesTag, mSwitch);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{writeList ? 2 : 1});
}

bool GOVSelectBlendModes::ReadSettings(const GOTaggedRecord& record) {
    // Stays in force for versions 0 and 1 and when no array is found. A stored array replaces it
    // entirely, so an empty array leaves nothing chosen.
    ResetToFullList();
    const int32_t version = ReadVersions(record);
    GAObject list;
    if (version != 0 && version != 1 && record.Get(kBlendModesTag, list) &&
        list.GetType() == GAObjectImp::kArray) {
        mChosen.RemoveAll();
        const GAArray names(list);
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            GBuffer name;
            // The first entry that cannot be converted ends the reading; the names before it stay
            // chosen.
            if (!record.ToBytes(names.Get(i), name))
                break;
            mChosen.Append(name);
        }
    }
    mSwitch = 0;
    record.ReadLong(kBlendModeValuesTag, mSwitch);
    PublishValues();
    return true;
}

bool GOVSelectBlendModes::SelectElement(GOElement* element) {
    GTable<GBuffer> modes;
    element->GetBlendModes(modes);
    // Starts true, so an element without blend modes counts as inside. With only Normal chosen,
    // the modes {Normal, Multiply} end the loop at Multiply with false: kAllInList refuses the
    // element, kAnyOutsideList takes it. A switch value other than 0 and 1 selects nothing.
    bool inside = true;
    for (int32_t i = 0; i < modes.GetCount() && inside; ++i)
        inside = IsChosen(modes[i]);
    return mSwitch == kAllInList ? inside : mSwitch == kAnyOutsideList && !inside;
}

void CreateSelectBlendModes(GOVisitorRegistration&) {
    Register(new GOVSelectBlendModes(false));
}
