/*
 * Reports objects that use a given kind of colour space, as chosen by a GOVSelectColorType holding
 * the element type and colour type. Those two numbers also determine the visitor's ID, and the ID
 * in turn decides the message, the logged parameters and whether spot names are listed. The Check
 * callbacks reduce each object to at most two colours and hand them to Report, which either logs
 * the colorant names or counts a plain instance. Settings calls are forwarded to the select, and
 * LoadSettings refreshes the ID afterwards.
 */
#include "visitors/colour/GOVCheckColorType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kCheckColorTypeName = 400200;
const int32_t kCheckColorTypeDescription = 400201;
const uint32_t kCheckColorTypeFlags = 4096;
const int32_t kCheckColorTypeElementTexts = 471905;
const int32_t kCheckColorTypeICCTexts = 471934;
const int32_t kCheckColorTypeUsedFor = 4301080;
const int32_t kCheckColorTypeUsed = 4301090;
const int32_t kCheckColorTypeUnknown = 4301091;
const int32_t kCheckColorTypeSpotUsedFor = 4310420;
const int32_t kCheckColorTypeSpotUsed = 4310421;
const int32_t kCheckColorTypeTextAndLineArt = 4309470;
const int32_t kCheckColorTypeImages = 4309471;
const int32_t kCheckColorTypeGroups = 4310210;

} // namespace

GOVCheckColorType::GOVCheckColorType(int32_t elementType, int32_t colorType, bool storedFlag,
                                     bool ignoreDeviceNProcessColors) {
    SetID(IDFor(elementType, colorType));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    // The select comes before the PublishDefaults call, which is made on it directly.
    SetSelectVisitor(
        new GOVSelectColorType(elementType, colorType, storedFlag, ignoreDeviceNProcessColors));
    GetSelectVisitor()->PublishDefaults();
    SetFlags(kCheckColorTypeFlags);
    SetSubID(0);
}

GOVCheckColorType::GOVCheckColorType(const GOVCheckColorType& other) = default;

GOVCheckColorType::~GOVCheckColorType() = default;

// Maps the two types to an ID, or to -1 when either is out of range. Element types 0 and 1 have a
// separate ID for each of the colour types 0 to 4: (0, 2) gives 1137 and (1, 4) gives 1144. Colour
// type 5 has one ID for both, and other valid pairs share kGenericID.
int32_t GOVCheckColorType::IDFor(int32_t elementType, int32_t colorType) {
    if (colorType < 0 || colorType > 15 || elementType < 0 || elementType > 3)
        return -1;
    // Tested before colour type 5, so element types 2 and 3 get the generic ID for that colour
    // type too.
    if (elementType >= 2 || colorType >= 6)
        return kGenericID;
    if (colorType == 5)
        return kUnknownSpaceID;
    return (elementType == 0 ? 1135 : 1140) + colorType;
}

// Null if the select is of another class; callers rely on the constructor's select and do not test
// for it.
GOVSelectColorType* GOVCheckColorType::Select() const {
    return dynamic_cast<GOVSelectColorType*>(GetSelectVisitor());
}

void GOVCheckColorType::SetSpecialColorRangeIncludesICC(bool on) {
    Select()->SetSpecialColorRangeIncludesICC(on);
}

GOVisitorBase* GOVCheckColorType::Clone() const {
    return new GOVCheckColorType(*this);
}

int32_t GOVCheckColorType::GetVersion() const {
    return GetSelectVisitor()->GetVersion();
}

void GOVCheckColorType::GetName(GString& out) const {
    LookupLocalizedString(kCheckColorTypeName, out);
}

// Gives the message number of the colour type's text, from the report's series or the
// description's, or 0 if it has none.
int32_t GOVCheckColorType::ColorTypeText(bool report) const {
    const GOVSelectColorType* select = Select();
    const int32_t type = select->GetColorType();
    const int32_t icc = select->GetICCBasedColorType();
    // An ICC based type narrowed to one of four kinds has its own texts, 471935 to 471938, and
    // these serve both the report and the description. Any other ICC value falls through to the
    // general text.
    if (type == GOVSelectColorType::kICCBased && icc >= 1 && icc <= 4)
        return kCheckColorTypeICCTexts + icc;
    if (type < 0 || type > GOVSelectColorType::kNChannel)
        return 0;
    // The texts are numbered without a gap, so types above 4 move down by one: type 3 stays 3,
    // while type 6 becomes 5 and gives 4309460 for the report or 471920 for the description.
    const int32_t index = type > 4 ? type - 1 : type;
    return (report ? 4309455 : 471915) + index;
}

void GOVCheckColorType::GetDescription(GString& out) const {
    GString colour;
    GString element;
    // A stored record may hold any numbers: types outside the tables have no text.
    const int32_t colourText = ColorTypeText(false);
    if (colourText != 0)
        LookupLocalizedString(colourText, colour);
    const int32_t elementType = Select()->GetElementType();
    // The element texts follow the type's number, so type 2 uses 471907. Outside the range the
    // argument stays empty.
    if (elementType >= 0 && elementType <= GOVSelectColorType::kTransparencyGroups)
        LookupLocalizedString(kCheckColorTypeElementTexts + elementType, element);
    LookupLocalizedString(kCheckColorTypeDescription, out);
    out.ReplaceArgs(colour, element);
}

void GOVCheckColorType::WriteSettings(const GOTaggedRecord& record) const {
    GetSelectVisitor()->WriteSettings(record);
}

bool GOVCheckColorType::ReadSettings(const GOTaggedRecord& record) {
    return GetSelectVisitor()->ReadSettings(record);
}

GSharedObject<GValueImp> GOVCheckColorType::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckColorType::SetSetting(const GBuffer& key,
                                                       const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckColorType::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckColorType::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckColorType::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckColorType::LoadSettings() {
    GetSelectVisitor()->LoadSettings();
    const GOVSelectColorType* select = Select();
    // The loaded types may belong to another ID, and ConfigurationCreated and ListsSpotNames both
    // depend on it.
    SetID(IDFor(select->GetElementType(), select->GetColorType()));
}

// Names are listed only under the generic ID; a spot check with an ID of its own adds plain
// instances.
bool GOVCheckColorType::ListsSpotNames() const {
    return GetID() == kGenericID && Select()->GetColorType() == GOVSelectColorType::kSpot;
}

void GOVCheckColorType::ConfigurationCreated() {
    const int32_t id = GetID();
    const int32_t element = Select()->GetElementType();
    // This message stands alone, so neither the object type nor the colour space is logged for it.
    if (id == kUnknownSpaceID) {
        SetMessage(kCheckColorTypeUnknown);
        return;
    }
    const bool spot = ListsSpotNames();
    // With any object there is nothing to name, so the message without an object is used and
    // ObjectType is not logged.
    const bool anyObject = id == kGenericID && element == GOVSelectColorType::kAnyObject;
    if (anyObject)
        SetMessage(spot ? kCheckColorTypeSpotUsed : kCheckColorTypeUsed);
    else
        SetMessage(spot ? kCheckColorTypeSpotUsedFor : kCheckColorTypeUsedFor);
    if (!anyObject) {
        // Element types other than images and transparency groups are reported as text and line
        // art.
        const int32_t object = element == GOVSelectColorType::kImages ? kCheckColorTypeImages
                               : element == GOVSelectColorType::kTransparencyGroups
                                   ? kCheckColorTypeGroups
                                   : kCheckColorTypeTextAndLineArt;
        LogOwnStringIDNoInstance(GName("ObjectType"), object);
    }
    const int32_t colourText = ColorTypeText(true);
    // 0 means that the type has no text, in which case the parameter is left out.
    if (colourText != 0)
        LogOwnStringIDNoInstance(GName("ColorSpace"), colourText);
}

// Takes the colours that the object really paints with; null stands for a paint that is not used.
// Whichever branch runs, the check ends up marked as violated.
void GOVCheckColorType::Report(const GOColorSpec* first, const GOColorSpec* second) {
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (ListsSpotNames()) {
        // Both colours feed one table, so an object with a spot fill and a spot stroke produces a
        // single log call.
        GTable<GString> names;
        if (first != nullptr)
            Select()->CollectColorantNames(*first, names);
        if (second != nullptr)
            Select()->CollectColorantNames(*second, names);
        // Without a record configuration there is nowhere to log the names, but the violation
        // below still counts.
        if (own != nullptr)
            LogStringTable(own, GName("SpotColorName"), names);
    } else {
        AddOwnInstance();
    }
    SetViolated();
}

void GOVCheckColorType::CheckShading(GOShading* shading) {
    // The spec is a local that lives until Report returns; a null shading yields a spec built from
    // a null space.
    const GOColorSpec space(shading != nullptr ? shading->GetColorSpace() : nullptr);
    Report(&space, nullptr);
}

void GOVCheckColorType::CheckImageInterface(GOImageInterface* image) {
    if (image == nullptr) {
        Report(nullptr, nullptr);
    } else if (image->IsImageMask()) {
        // A stencil mask is painted with a colour from outside the image, so that colour is
        // reported in place of an image colour space.
        Report(&image->GetStencilColor(), nullptr);
    } else {
        const GOColorSpec space(image->GetColorSpace());
        Report(&space, nullptr);
    }
}

void GOVCheckColorType::CheckText(GOText* text) {
    if (text == nullptr)
        return Report(nullptr, nullptr);
    // A text that is filled but not stroked passes null for the stroke, which keeps the colorants
    // of an unused stroke colour out of the list.
    Report(text->IsTextFilled() ? &text->GetFillColor() : nullptr,
           text->IsTextStroked() ? &text->GetStrokeColor() : nullptr);
}

void GOVCheckColorType::CheckPath(GOPath* path) {
    if (path == nullptr)
        return Report(nullptr, nullptr);
    Report(path->IsFilled() ? &path->GetFillColor() : nullptr,
           path->IsStroked() ? &path->GetStrokeColor() : nullptr);
}

void GOVCheckColorType::CheckPage(GOPage* page) {
    // A page has a colour space of its own only as a transparency group; otherwise the spec is
    // built from null. CheckForm follows the same rule.
    const GOColorSpec space(
        page != nullptr && page->IsTransparencyGroup() ? page->GetGroupColorSpace() : nullptr);
    Report(&space, nullptr);
}

void GOVCheckColorType::CheckForm(GOForm* form) {
    const GOColorSpec space(
        form != nullptr && form->IsTransparencyGroup() ? form->GetGroupColorSpace() : nullptr);
    Report(&space, nullptr);
}

void CreateCheckColorType(GOVisitorRegistration&) {
    // Stops at 4 because colour type 5 gives kUnknownSpaceID for element types 0 and 1 alike; the
    // next loop registers it once.
    for (int32_t colour = 0; colour <= 4; ++colour)
        Register(new GOVCheckColorType(0, colour, false, true));
    for (int32_t colour = 0; colour <= 5; ++colour)
        Register(new GOVCheckColorType(1, colour, false, true));
    // Element type 2 maps to kGenericID, so this single prototype stands for the combinations
    // without an ID of their own.
    Register(new GOVCheckColorType(2, 0, false, true));
}
