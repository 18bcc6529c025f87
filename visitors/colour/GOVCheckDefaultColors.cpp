/*
 * Reports default colour space use or device colour clashes, depending on the mode of the select
 * visitor it owns. Settings calls go straight through to that select, which also holds the version
 * code and works out the intent kind and the clashes. In PDF/X mode pages, forms, Type 3 fonts and
 * tiling patterns meet in CheckContainer, which asks the select for a clash mask and turns it into
 * string ids. Painted elements meet in ReportElement, which logs a plain instance.
 * ConfigurationCreated picks the message by the same mode test that CheckContainer uses, so the
 * two have to stay in step.
 */
#include "visitors/colour/GOVCheckDefaultColors.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/colour/GOVSelectDefaultColors.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {

const int32_t kCheckDefaultColorsName = 492858;
const int32_t kCheckDefaultColorsPDFXMessage = 4308875;
const int32_t kCheckDefaultColorsDefaultMessage = 4308513;
const uint32_t kCheckDefaultColorsFlags = 4096;
const int32_t kCheckDefaultColorsSubID = 3;
const int32_t kCheckDefaultColorsContainerKind = 4;
const int32_t kCheckDefaultColorsGray = 4304006;
const int32_t kCheckDefaultColorsRGB = 4304007;
const int32_t kCheckDefaultColorsCMYK = 4304008;
const int32_t kCheckDefaultColorsUndefined = 4304010;

// A kind other than gray, CMYK or RGB gets the undefined text, so the record states an output
// intent colour even when there is no usable intent.
int32_t CheckDefaultColorsIntentMessage(int32_t kind) {
    switch (kind) {
    case GOPDFXSupport::kIntentKindGray:
        return kCheckDefaultColorsGray;
    case GOPDFXSupport::kIntentKindCMYK:
        return kCheckDefaultColorsCMYK;
    case GOPDFXSupport::kIntentKindRGB:
        return kCheckDefaultColorsRGB;
    default:
        return kCheckDefaultColorsUndefined;
    }
}

} // namespace

// The delegated constructor sets up kinds, ids and flags and attaches a select built for code 0.
// The call in the body then puts a default-built select in its place, and that one decides the
// mode.
GOVCheckDefaultColors::GOVCheckDefaultColors() : GOVCheckDefaultColors(0) {
    SetSelectVisitor(new GOVSelectDefaultColors());
}

GOVCheckDefaultColors::GOVCheckDefaultColors(int32_t versionCode) : mIntentKind(0) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(kCheckDefaultColorsContainerKind));
    // Runs after AddKinds, because the other order would let a soft mask kind contained in the
    // added set come back.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetSubID(kCheckDefaultColorsSubID);
    SetFlags(kCheckDefaultColorsFlags);
    SetSelectVisitor(new GOVSelectDefaultColors(versionCode));
}

GOVCheckDefaultColors::GOVCheckDefaultColors(const GOVCheckDefaultColors& other) = default;

GOVCheckDefaultColors::~GOVCheckDefaultColors() = default;

GOVisitorBase* GOVCheckDefaultColors::Clone() const {
    return new GOVCheckDefaultColors(*this);
}

// Gives null when the attached visitor is of another type. Callers that need the mode or the
// clashes test for this.
GOVSelectDefaultColors* GOVCheckDefaultColors::Select() const {
    return dynamic_cast<GOVSelectDefaultColors*>(GetSelectVisitor());
}

// This method and the settings methods below use the select without a null test, so a select
// visitor has to be attached for as long as they may be called.
int32_t GOVCheckDefaultColors::GetVersion() const {
    return GetSelectVisitor()->GetVersion();
}

void GOVCheckDefaultColors::GetName(GString& out) const {
    LookupLocalizedString(kCheckDefaultColorsName, out);
}

void GOVCheckDefaultColors::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckDefaultColors::WriteSettings(const GOTaggedRecord& record) const {
    GetSelectVisitor()->WriteSettings(record);
}

bool GOVCheckDefaultColors::ReadSettings(const GOTaggedRecord& record) {
    return GetSelectVisitor()->ReadSettings(record);
}

GSharedObject<GValueImp> GOVCheckDefaultColors::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckDefaultColors::SetSetting(const GBuffer& key,
                                                           const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckDefaultColors::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckDefaultColors::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckDefaultColors::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckDefaultColors::LoadSettings() {
    GetSelectVisitor()->LoadSettings();
}

void GOVCheckDefaultColors::ConfigurationCreated() {
    const GOVSelectDefaultColors* select = Select();
    SetMessage(select != nullptr && select->IsPDFXMode() ? kCheckDefaultColorsPDFXMessage
                                                         : kCheckDefaultColorsDefaultMessage);
}

// Stores the intent kind before the base class visits the document. Outside PDF/X mode, or with a
// null document, the member keeps its earlier value.
void GOVCheckDefaultColors::VisitDocument(GODocument* document) {
    const GOVSelectDefaultColors* select = Select();
    if (select != nullptr && select->IsPDFXMode() && document != nullptr)
        mIntentKind = GOVSelectDefaultColors::IntentKindOf(*document, select->GetVersionCode());
    GOVDefaultCheck::VisitDocument(document);
}

// Common path for everything that can hold painted content. Outside PDF/X mode it does nothing,
// and it accepts null because CheckColorSpaceResource may pass it.
void GOVCheckDefaultColors::CheckContainer(GOContainer* container) {
    GOVSelectDefaultColors* select = Select();
    if (select == nullptr || !select->IsPDFXMode() || container == nullptr)
        return;
    // Has to come before GetIntentKind, so that the select has its kind ready when it is read. The
    // result replaces the one VisitDocument stored, which keeps the logged intent equal to the one
    // the select judges clashes by.
    select->EnsureIntentKind();
    mIntentKind = select->GetIntentKind();
    const int32_t clashes = select->ContainerClashes(*container);
    if (clashes == 0)
        return;
    // With the record missing or disabled the method leaves before SetViolated, so such a clash
    // does not mark the check as violated either.
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own == nullptr || !IsRecordEnabled(own))
        return;
    // The mask is unpacked in the fixed order CMYK, RGB, gray. A mask with the CMYK and RGB bits
    // gives the table 4304008, 4304007.
    GTable<int32_t> colours;
    if (clashes & GOVSelectDefaultColors::kClashCMYK)
        colours.Append(kCheckDefaultColorsCMYK);
    if (clashes & GOVSelectDefaultColors::kClashRGB)
        colours.Append(kCheckDefaultColorsRGB);
    if (clashes & GOVSelectDefaultColors::kClashGray)
        colours.Append(kCheckDefaultColorsGray);
    const int32_t code = select->GetVersionCode();
    const bool noIntent = mIntentKind != GOPDFXSupport::kIntentKindGray &&
                          mIntentKind != GOPDFXSupport::kIntentKindCMYK &&
                          mIntentKind != GOPDFXSupport::kIntentKindRGB;
    // Two or more colours need a table. A single colour is logged as a plain id, except under
    // codes 6 and 7 without a known intent: there an RGB clash alone still becomes a table with
    // the one entry 4304007.
    const bool asTable = colours.GetCount() >= 2 || ((code == 6 || code == 7) && noIntent);
    if (asTable)
        LogStringIDTable(own, GName("DeviceColor"), colours);
    else
        LogStringID(own, GName("DeviceColor"), colours[0]);
    LogStringIDInRecord(own, GName("OutputIntentColor"),
                        CheckDefaultColorsIntentMessage(mIntentKind));
    SetViolated();
}

void GOVCheckDefaultColors::CheckPage(GOPage* page) {
    CheckContainer(page);
}

void GOVCheckDefaultColors::CheckForm(GOForm* form) {
    CheckContainer(form);
}

void GOVCheckDefaultColors::CheckType3FontResource(GOType3FontResource* font) {
    CheckContainer(font);
}

void GOVCheckDefaultColors::CheckColorSpaceResource(GOColorSpaceResource* space) {
    // The cast gives null for a colour space that is not a tiling one, and CheckContainer returns
    // at once for null.
    CheckContainer(dynamic_cast<GOTilingColorSpace*>(space));
}

// Has no mode test of its own: an element that gets this far is reported, so the filtering rests
// on the select.
void GOVCheckDefaultColors::ReportElement() {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDefaultColors::CheckShading(GOShading*) {
    ReportElement();
}

void GOVCheckDefaultColors::CheckInlineImage(GOInlineImage*) {
    ReportElement();
}

void GOVCheckDefaultColors::CheckImage(GOImage*) {
    ReportElement();
}

void GOVCheckDefaultColors::CheckText(GOText*) {
    ReportElement();
}

void GOVCheckDefaultColors::CheckPath(GOPath*) {
    ReportElement();
}

void CreateCheckDefaultColors(GOVisitorRegistration&) {
    Register(new GOVCheckDefaultColors());
}
