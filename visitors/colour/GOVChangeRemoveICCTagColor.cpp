/*
 * Swaps ICC-based colour spaces for untagged ones and reports the elements that took a
 * replacement. The fill, stroke and group options live in mStrategy, where they govern which
 * colour spaces are offered. ChangeColorSpaceResource builds the substitute and hands it to the
 * processing strategy; the element methods then ask that strategy, through ReportReplacement,
 * whether anything was replaced and add the finding. The same options are also stored in tagged
 * records and published as named settings.
 */
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOICCSpace.h"
#include "visitors/colour/GOVUntaggedSpaces.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kRemoveICCTagName = 400445;
const int32_t kRemoveICCTagMessage = 4308113;
const uint32_t kRemoveICCTagFlags = 4096;
const int32_t kRemoveICCTagModifies = 4;
const int32_t kRemoveICCTagSettingsType = 2450;

GSharedObject<GValueImp> RemoveICCTagBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace

GOVChangeRemoveICCTagColor::GOVChangeRemoveICCTagColor(bool fill, bool stroke, bool blend) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOICCSpace::kKind));
    // Must come before PublishDefaults, which reads the options back through the getters;
    // otherwise the declared defaults would not match the constructor's arguments.
    SetOptions(fill, stroke, blend);
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kRemoveICCTagFlags);
}

GOVChangeRemoveICCTagColor::GOVChangeRemoveICCTagColor(const GOVChangeRemoveICCTagColor& other) =
    default;

GOVChangeRemoveICCTagColor::~GOVChangeRemoveICCTagColor() = default;

// The options have no copy in this class: the getters read the same mStrategy flags, so settings,
// records and traversal work from one state.
void GOVChangeRemoveICCTagColor::SetOptions(bool fill, bool stroke, bool blend) {
    mStrategy.SetOfferFillColorSpaces(fill);
    mStrategy.SetOfferStrokeColorSpaces(stroke);
    mStrategy.SetOfferGroupColorSpaces(blend);
}

bool GOVChangeRemoveICCTagColor::GetFill() const {
    return mStrategy.GetOfferFillColorSpaces();
}

bool GOVChangeRemoveICCTagColor::GetStroke() const {
    return mStrategy.GetOfferStrokeColorSpaces();
}

bool GOVChangeRemoveICCTagColor::GetBlend() const {
    return mStrategy.GetOfferGroupColorSpaces();
}

// Picks the lowest format that can hold the current options, unlike GetVersion, which gives the
// newest. Fill and stroke without blend give 1, fill alone gives 2, and blend gives 3 whatever the
// other two are.
int32_t GOVChangeRemoveICCTagColor::StoredVersion() const {
    if (GetBlend())
        return 3;
    return GetFill() && GetStroke() ? 1 : 2;
}

GOVisitorBase* GOVChangeRemoveICCTagColor::Clone() const {
    return new GOVChangeRemoveICCTagColor(*this);
}

int32_t GOVChangeRemoveICCTagColor::GetVersion() const {
    return 3;
}

int32_t GOVChangeRemoveICCTagColor::ModificationFlags() const {
    return kRemoveICCTagModifies;
}

void GOVChangeRemoveICCTagColor::GetName(GString& out) const {
    LookupLocalizedString(kRemoveICCTagName, out);
}

void GOVChangeRemoveICCTagColor::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveICCTagColor::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    // Version 1 stores no mode, because the version itself means fill and stroke. For the others,
    // stroke alone with blend gives mode 3, the blend flag and version 3; neither fill nor stroke
    // gives mode 0.
    if (version >= 2) {
        const bool fill = GetFill();
        const bool stroke = GetStroke();
        record.WriteLong(kModeTag, fill && stroke ? 1 : fill ? 2 : stroke ? 3 : 0);
    }
    if (version == 3)
        record.WriteBool(kBlendTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVChangeRemoveICCTagColor::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first because only version 3 carries the blend flag; without this, reading a version
    // 1 or 2 record into a visitor with blend on would leave it on.
    mStrategy.SetOfferGroupColorSpaces(false);
    const int32_t version = ReadVersions(record);
    if (version == 1) {
        SetOptions(true, true, false);
    } else if (version == 2 || version == 3) {
        bool blend = false;
        if (version == 3 && record.ReadBool(kBlendTag, blend))
            mStrategy.SetOfferGroupColorSpaces(blend);
        int32_t mode = 0;
        record.ReadLong(kModeTag, mode);
        // Reverses the mode from WriteSettings: 1 sets both, 2 only fill, 3 only stroke. Mode 0,
        // the starting value, or a number outside 1 to 3 turns both off.
        mStrategy.SetOfferFillColorSpaces(mode == 1 || mode == 2);
        mStrategy.SetOfferStrokeColorSpaces(mode == 1 || mode == 3);
    }
    // Brings the named settings in line with the options just read, so a later LoadSettings does
    // not bring back the old ones.
    PublishValues();
    return true;
}

void GOVChangeRemoveICCTagColor::PublishDefaults() {
    DeclareSetting(GBuffer("Fill"), RemoveICCTagBool(GetFill()));
    DeclareSetting(GBuffer("Stroke"), RemoveICCTagBool(GetStroke()));
    DeclareSetting(GBuffer("BlendCS"), RemoveICCTagBool(GetBlend()));
}

void GOVChangeRemoveICCTagColor::PublishValues() {
    SetSetting(GBuffer("Fill"), RemoveICCTagBool(GetFill()));
    SetSetting(GBuffer("Stroke"), RemoveICCTagBool(GetStroke()));
    SetSetting(GBuffer("BlendCS"), RemoveICCTagBool(GetBlend()));
}

void GOVChangeRemoveICCTagColor::LoadSettings() {
    auto take = [this](const char* key) {
        const bool* value = GetValueAs<bool>(GetSetting(GBuffer(key)).Get());
        if (value == nullptr)
            throw GSimpleException(kRemoveICCTagSettingsType);
        return *value;
    };
    mStrategy.SetOfferFillColorSpaces(take("Fill"));
    mStrategy.SetOfferStrokeColorSpaces(take("Stroke"));
    mStrategy.SetOfferGroupColorSpaces(take("BlendCS"));
}

void GOVChangeRemoveICCTagColor::ConfigurationCreated() {
    SetMessage(kRemoveICCTagMessage);
}

// Returns 0 when the space stays and 3 when it was replaced. No finding is added here; that is
// left to the element that uses the space.
int32_t GOVChangeRemoveICCTagColor::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    GODocument* document = GOContextStack::CurrentDocument();
    if (space == nullptr || document == nullptr ||
        space->GetType() != GOColorSpaceResource::kICCBased)
        return 0;
    const GSharedObject<GOColorSpaceResource> replacement =
        MakeUntaggedSpace(*space, document->GetPDFDoc());
    // No untagged equivalent was produced, so the ICC-based space remains in use.
    if (replacement.IsNull())
        return 0;
    GetProcessingStrategy().TranslateObject(space, replacement.Get(), false);
    return 3;
}

// The test also clears the mark, so one replacement is reported by one element; a second call with
// no new replacement in between returns 0.
int32_t GOVChangeRemoveICCTagColor::ReportReplacement() {
    if (!GetProcessingStrategy().TestAndClearStop())
        return 0;
    // The element now paints in the replacement: its content is written anew.
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeRemoveICCTagColor::ChangeShading(GOShading*) {
    return ReportReplacement();
}

int32_t GOVChangeRemoveICCTagColor::ChangeImageInterface(GOImageInterface*) {
    return ReportReplacement();
}

int32_t GOVChangeRemoveICCTagColor::ChangeText(GOText*) {
    return ReportReplacement();
}

int32_t GOVChangeRemoveICCTagColor::ChangePath(GOPath*) {
    return ReportReplacement();
}

// In PDF, transparency groups, and with them their blending colour spaces, belong to pages and
// forms, so these two report just as painted elements do.
int32_t GOVChangeRemoveICCTagColor::ChangePage(GOPage*) {
    return ReportReplacement();
}

int32_t GOVChangeRemoveICCTagColor::ChangeForm(GOForm*) {
    return ReportReplacement();
}

// Fill and stroke on and blend off is the combination that StoredVersion maps to 1.
void CreateChangeRemoveICCTagColor(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveICCTagColor(true, true, false));
}
