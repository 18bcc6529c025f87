/*
 * Gives pages and forms calibrated or otherwise uniform default colour spaces where their device
 * colours do not fit the document's output intent. VisitDocument finds the colour kind of the
 * intent, and ChangeContainer compares it with the device colours it finds and picks the spaces to
 * set. CopySpacesInto first brings those spaces into the document, once per run. The defaults
 * themselves are set by another visitor, made through the registry and driven through its
 * settings. PrepareRun must come before the visits, as it makes the copying due again.
 */
#include "visitors/conformance/GOVChangePDFX3DeviceColors.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOUniformColorSpaceValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChange.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXOutputIntents.h"

#include <memory>
#include <string>

namespace {
namespace changepdfx3devicecolors {

const int32_t kNameMessage = 433156;
const int32_t kRecordMessage = 4308509;
const uint32_t kFlags = 0x1000;
const int32_t kFormContentsKind = 7;
const int32_t kColorSpaceResourceKind = 32;
const int32_t kType3FontKind = 40;
// The default-colour-spaces fix of the colour visitors, made through the registry.
const int32_t kDefaultColorsID = 3200;
// The intent kinds ChangeContainer acts on. The value 2, used at construction and when there is no
// document, is none of them and so switches the change off.
enum : int32_t { kGrayKind = 3, kCMYKKind = 4, kRGBKind = 5 };

const GBuffer kGrayKey("GrayTag");
const GBuffer kCMYKKey("CMYKTag");
const GBuffer kRGBKey("RGBTag");
const GBuffer kVersionKey("PDFXVersion");

using Space = GOVChangePDFX3DeviceColors::Space;

GSharedObject<GValueImp> SpaceValue(const Space& space) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<Space>(space));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// A uniform space the container has as its default already, kept as it is.
Space Current(GOColorSpaceResource* space) {
    // The cast gives null both for a missing default and for one that is not uniform.
    return Space(dynamic_cast<GOUniformColorSpace*>(space));
}

} // namespace changepdfx3devicecolors
} // namespace

namespace cpdfx3 = changepdfx3devicecolors;

// The parameters run gray, RGB, CMYK, but the settings and records run gray, CMYK, RGB. All three
// have the same type, so a swap would compile unnoticed.
GOVChangePDFX3DeviceColors::GOVChangePDFX3DeviceColors(const Space& gray, const Space& rgb,
                                                       const Space& cmyk, int32_t pdfxVersion)
    : mGray(gray), mRGB(rgb), mCMYK(cmyk), mPDFXVersion(pdfxVersion), mIntentKind(2),
      mCopyPending(true) {
    mStrategy.AddKinds(GOObjectKindSet(cpdfx3::kFormContentsKind) |
                       GOObjectKindSet(cpdfx3::kColorSpaceResourceKind) |
                       GOObjectKindSet(cpdfx3::kType3FontKind));
    SetID(kVisitorID);
    SetFlags(cpdfx3::kFlags);
    PublishDefaults();
}

GOVChangePDFX3DeviceColors::GOVChangePDFX3DeviceColors(const GOVChangePDFX3DeviceColors& other)
    : GOVDefaultChange(other), mGray(other.mGray), mRGB(other.mRGB), mCMYK(other.mCMYK),
      mPDFXVersion(other.mPDFXVersion), mIntentKind(other.mIntentKind),
      mCopyPending(other.mCopyPending) {}

GOVChangePDFX3DeviceColors::~GOVChangePDFX3DeviceColors() = default;

GOVisitorBase* GOVChangePDFX3DeviceColors::Clone() const {
    return new GOVChangePDFX3DeviceColors(*this);
}

int32_t GOVChangePDFX3DeviceColors::GetVersion() const {
    return 3;
}

bool GOVChangePDFX3DeviceColors::Validate(GString&) const {
    return true;
}

void GOVChangePDFX3DeviceColors::GetName(GString& out) const {
    LookupLocalizedString(cpdfx3::kNameMessage, out);
}

void GOVChangePDFX3DeviceColors::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePDFX3DeviceColors::WriteSettings(const GOTaggedRecord& record) const {
    int32_t tag = kFirstSpaceTag;
    const GBuffer baseKey(std::to_string(kVisitorID).c_str());
    // The order gray, CMYK, RGB belongs to the record format, and ReadSettings goes through the
    // spaces in the same order. Change both or neither.
    for (const Space* space : {&mGray, &mCMYK, &mRGB}) {
        GOColorSpec color;
        // An empty space is still written, as a default-built colour, so the record has an entry
        // for each of the three.
        if (!space->IsNull())
            color = GOColorSpec(space->Get());
        record.WriteColorSetting(record.GetRepository(), tag, baseKey, color);
    }
    record.WriteLong(kPDFXVersionTag, mPDFXVersion);
    // PDF/X version 0 lists record version 1, versions up to 7 list 2, and higher ones list 3; a
    // value of 9, for example, gives 3.
    const int32_t version = mPDFXVersion == 0 ? 1 : mPDFXVersion <= 7 ? 2 : 3;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVChangePDFX3DeviceColors::ReadSettings(const GOTaggedRecord& record) {
    int32_t tag = kFirstSpaceTag;
    for (Space* space : {&mGray, &mCMYK, &mRGB}) {
        GOColorSpec color;
        bool found = false;
        record.ReadColorSetting(record.GetRepository(), tag, color, found);
        // A colour that is missing, or whose space is not uniform, comes back as an empty Space
        // and replaces the one held before.
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(color.GetColorSpace());
        *space = found && uniform != nullptr ? Space(uniform) : Space();
    }
    mPDFXVersion = 0;
    // Only records above version 1 have their PDF/X version read. One written with 0 lists version
    // 1 and gets its 0 from the line above.
    if (ReadVersions(record) > 1 && !record.ReadLong(kPDFXVersionTag, mPDFXVersion))
        mPDFXVersion = 0;
    PublishValues();
    return true;
}

void GOVChangePDFX3DeviceColors::PublishDefaults() {
    DeclareSetting(cpdfx3::kGrayKey, cpdfx3::SpaceValue(mGray));
    DeclareSetting(cpdfx3::kCMYKKey, cpdfx3::SpaceValue(mCMYK));
    DeclareSetting(cpdfx3::kRGBKey, cpdfx3::SpaceValue(mRGB));
    DeclareSetting(cpdfx3::kVersionKey, cpdfx3::LongValue(mPDFXVersion));
}

void GOVChangePDFX3DeviceColors::PublishValues() {
    SetSetting(cpdfx3::kGrayKey, cpdfx3::SpaceValue(mGray));
    SetSetting(cpdfx3::kCMYKKey, cpdfx3::SpaceValue(mCMYK));
    SetSetting(cpdfx3::kRGBKey, cpdfx3::SpaceValue(mRGB));
    SetSetting(cpdfx3::kVersionKey, cpdfx3::LongValue(mPDFXVersion));
}

void GOVChangePDFX3DeviceColors::LoadSettings() {
    // A space keeps its present value when its setting holds no Space, while the PDF/X version
    // below falls back to 0 in that case.
    for (auto [key, space] : {std::pair<const GBuffer*, Space*>{&cpdfx3::kGrayKey, &mGray},
                              std::pair<const GBuffer*, Space*>{&cpdfx3::kCMYKKey, &mCMYK},
                              std::pair<const GBuffer*, Space*>{&cpdfx3::kRGBKey, &mRGB}})
        if (const Space* value = GetValueAs<Space>(GetSetting(*key).Get()))
            *space = *value;
    const int32_t* version = GetValueAs<int32_t>(GetSetting(cpdfx3::kVersionKey).Get());
    mPDFXVersion = version ? *version : 0;
}

void GOVChangePDFX3DeviceColors::ConfigurationCreated() {
    SetMessage(cpdfx3::kRecordMessage);
}

void GOVChangePDFX3DeviceColors::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // The next run may be on another document, for which the spaces have to be copied afresh.
    mCopyPending = true;
}

void GOVChangePDFX3DeviceColors::VisitDocument(GODocument* document) {
    // Set before the base class goes on with the visit, because ChangeContainer depends on it. It
    // also depends on mPDFXVersion, so the settings must be loaded by then.
    mIntentKind =
        document ? GOPDFXSupport::DocumentOutputIntentColorKind(*document, mPDFXVersion) : 2;
    GOVDefaultChange::VisitDocument(document);
}

// Brings the three spaces into the container's document and stores the copies in the members, so
// that later containers of the run use the same copies instead of making new ones.
void GOVChangePDFX3DeviceColors::CopySpacesInto(GOContainer& container) {
    if (!mCopyPending)
        return;
    // A container without resources leaves the copying due, and the next one tries again.
    GOResourceManager* resources = container.GetResources();
    if (!resources)
        return;
    mCopyPending = false;
    const GADoc& doc = resources->GetDocument();
    GOCloneStrategyMergeRes strategy(doc);
    for (Space* space : {&mGray, &mRGB, &mCMYK}) {
        // Empty spaces have nothing to copy, and those already belonging to this document are used
        // as they are.
        if (space->IsNull() || space->Get()->GetPDFObject().GetDoc().GetDocImp() == doc.GetDocImp())
            continue;
        // The shared object holds the clone while it is examined. If the clone is not a uniform
        // space, the member keeps the original.
        const GSharedObject<GOResource> copy(strategy.CloneResource(space->Get()));
        if (auto* uniform = dynamic_cast<GOUniformColorSpace*>(copy.Get()))
            *space = Space(uniform);
    }
}

int32_t GOVChangePDFX3DeviceColors::ChangeContainer(GOContainer& container) {
    using namespace changepdfx3devicecolors;
    if (mIntentKind != kGrayKind && mIntentKind != kCMYKKind && mIntentKind != kRGBKind)
        return 0;
    auto* page = dynamic_cast<GOPage*>(&container);
    auto* form = dynamic_cast<GOForm*>(&container);
    // The default-colour-spaces fix gives defaults to pages and forms only: a tiling cell or a
    // Type 3 font keeps its device colours, and nothing is reported for it.
    if (!page && !form)
        return 0;
    bool gray = false, rgb = false, cmyk = false, calibrated = false;
    GOPDFXSupport::FindDeviceColorSpaces(container, gray, rgb, cmyk, calibrated, false, false,
                                         false);
    // Chooses the device colours that do not fit the intent and for which a replacement is set. An
    // RGB intent replaces gray and CMYK, a CMYK intent replaces RGB only, and a gray intent
    // replaces RGB and CMYK. Device gray therefore stays under a gray or CMYK intent. A page with
    // RGB and CMYK under a CMYK intent gets only its RGB default.
    const bool wantGray = mIntentKind == kRGBKind && gray && !mGray.IsNull();
    const bool wantRGB = mIntentKind != kRGBKind && rgb && !mRGB.IsNull();
    const bool wantCMYK = mIntentKind != kCMYKKind && cmyk && !mCMYK.IsNull();
    // Left before any copying, so a container that needs nothing does not bring new resources into
    // the document.
    if (!wantGray && !wantRGB && !wantCMYK)
        return 0;
    // Has to run before the members are read below, because it may replace them with the
    // document's own copies.
    CopySpacesInto(container);
    // The fix gives back the device space of a kind whose default it is not handed; the defaults
    // of the kinds not chosen here stay as the container has them.
    container.UpdateDefaultSpaces();
    const Space grayDefault = wantGray ? mGray : Current(container.GetDefaultGray());
    const Space rgbDefault = wantRGB ? mRGB : Current(container.GetDefaultRGB());
    const Space cmykDefault = wantCMYK ? mCMYK : Current(container.GetDefaultCMYK());
    // A new fix is made for each container, and the unique_ptr deletes it on every way out,
    // including the throw below.
    std::unique_ptr<GOVisitorBase> made(CreateVisitor(kDefaultColorsID));
    auto* fix = dynamic_cast<GOVChange*>(made.get());
    // Without the colour visitors' fix the defaults cannot be given: a failure of the visit,
    // not a page left quietly as it was.
    if (!fix)
        throw GException(GException::kGeneral);
    // The fix takes its spaces by the same setting keys this class uses. The order matters: the
    // settings are stored, LoadSettings moves them into the fix, and PrepareRun readies it before
    // the change is asked for.
    fix->SetSetting(kGrayKey, SpaceValue(grayDefault));
    fix->SetSetting(kRGBKey, SpaceValue(rgbDefault));
    fix->SetSetting(kCMYKKey, SpaceValue(cmykDefault));
    fix->LoadSettings();
    fix->PrepareRun();
    // The check near the top ensures that form is not null whenever page is.
    const int32_t changed = page ? fix->ChangePage(page) : fix->ChangeForm(form);
    // The result of the fix decides: without a change from it, nothing is reported here either.
    if (changed == 0)
        return 0;
    AddOwnInstance();
    return 3;
}

int32_t GOVChangePDFX3DeviceColors::ChangePage(GOPage* page) {
    return page ? ChangeContainer(*page) : 0;
}

int32_t GOVChangePDFX3DeviceColors::ChangeForm(GOForm* form) {
    return form ? ChangeContainer(*form) : 0;
}

int32_t GOVChangePDFX3DeviceColors::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    auto* tiling = dynamic_cast<GOTilingColorSpace*>(space);
    // An uncoloured tiling pattern gets its colour where it is painted, so its cell has no colours
    // of its own to examine.
    if (!tiling || !tiling->IsColored())
        return 0;
    return ChangeContainer(*tiling);
}

int32_t GOVChangePDFX3DeviceColors::ChangeType3FontResource(GOType3FontResource* font) {
    return font ? ChangeContainer(*font) : 0;
}

void CreateChangePDFX3DeviceColors(GOVisitorRegistration&) {
    // Registered with empty spaces and PDF/X version 0. In this state none of the replacements can
    // be wanted, so the visitor changes nothing until settings or a record supply at least one
    // space.
    Register(new GOVChangePDFX3DeviceColors(GOVChangePDFX3DeviceColors::Space(),
                                            GOVChangePDFX3DeviceColors::Space(),
                                            GOVChangePDFX3DeviceColors::Space(), 0));
}
