/*
 * Works in one of two modes, switched by mPDFX. With it off, the element tests compare the colour
 * spaces of drawn elements with the default spaces in the resources of the content on top of the
 * context stack. With it on, those tests answer false and containers are judged instead: the
 * device colours found in them are checked against what the output intent's colour kind permits.
 * That kind is kept together with its document, so it must be known before a container is tested.
 * The Enter and Leave methods must be called in pairs, since they maintain the depth that silences
 * the element tests.
 */
#include "visitors/colour/GOVSelectDefaultColors.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {

const int32_t kSelectDefaultColorsName = 492855;
const uint32_t kSelectDefaultColorsFlags = 4096;
const int32_t kSelectDefaultColorsSubID = 3;
const GBuffer kSelectDefaultColorsKey("CheckPDFX3");

// The pointer test is a shortcut; equivalence also catches an equal space held by another object.
// A null on either side, for instance when no default fits the component count, is no match.
bool SelectDefaultColorsIs(GOColorSpaceResource* space, GOColorSpaceResource* defaultSpace) {
    return space != nullptr && defaultSpace != nullptr &&
           (space == defaultSpace || space->IsEquivalent(*defaultSpace));
}

// The default of the component count in the resources; null for other counts.
GOColorSpaceResource* SelectDefaultColorsDefaultFor(GOResourceManager& resources,
                                                    GOColorSpaceResource& space) {
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    if (uniform == nullptr)
        return nullptr;
    switch (uniform->GetComponentCount()) {
    case 1:
        return resources.GetDefaultGray();
    case 3:
        return resources.GetDefaultRGB();
    case 4:
        return resources.GetDefaultCMYK();
    default:
        return nullptr;
    }
}

bool SelectDefaultColorsUses(GOResourceManager& resources, GOColorSpaceResource* space) {
    if (space == nullptr)
        return false;
    if (SelectDefaultColorsIs(space, SelectDefaultColorsDefaultFor(resources, *space)))
        return true;
    // Separation and DeviceN spaces get a second chance through their alternate, whose own
    // component count picks the default: a Separation with a four-component alternate is compared
    // with DefaultCMYK here. Only one level is examined; the alternate's own alternate is not.
    const int32_t type = space->GetType();
    if (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN)
        return false;
    const auto* special = dynamic_cast<const GOSpecialColorSpace*>(space);
    if (special == nullptr)
        return false;
    const GSharedObject<GOColorSpaceResource> alternate = special->GetAlternateSpace();
    return !alternate.IsNull() &&
           SelectDefaultColorsIs(alternate.Get(),
                                 SelectDefaultColorsDefaultFor(resources, *alternate));
}

} // namespace

// The answer depends on the walk, because the resources belong to the container of the content now
// on top of the stack: the same space can give different results on two pages. Without a content,
// container or resources the answer is false, and a GException counts as false too instead of
// reaching the caller.
bool GOVUsesDefaultColorSpace(GOColorSpaceResource* space) {
    GOContent* content = GOContextStack::TopContent();
    GOContainer* container = content != nullptr ? content->GetContainer() : nullptr;
    GOResourceManager* resources = container != nullptr ? container->GetResources() : nullptr;
    if (resources == nullptr || space == nullptr)
        return false;
    try {
        return SelectDefaultColorsUses(*resources, space);
    } catch (const GException&) {
        return false;
    }
}

GOVSelectDefaultColors::GOVSelectDefaultColors() : GOVSelectDefaultColors(0) {
    // The delegated constructor has already declared the setting with mPDFX true, so the cleared
    // flag has to be published afterwards to keep setting and member in step.
    mPDFX = false;
    PublishValues();
}

GOVSelectDefaultColors::GOVSelectDefaultColors(int32_t versionCode)
    : mPDFX(true),
      mVersionCode(versionCode),
      mIntentKind(0),
      mUncolouredDepth(0),
      mIntentDocument(nullptr) {
    SetID(kVisitorID);
    SetSubID(kSelectDefaultColorsSubID);
    SetFlags(kSelectDefaultColorsFlags);
    PublishDefaults();
}

GOVSelectDefaultColors::GOVSelectDefaultColors(const GOVSelectDefaultColors& other) = default;

GOVSelectDefaultColors::~GOVSelectDefaultColors() = default;

GOVisitorBase* GOVSelectDefaultColors::Clone() const {
    return new GOVSelectDefaultColors(*this);
}

int32_t GOVSelectDefaultColors::GetVersion() const {
    return 2;
}

void GOVSelectDefaultColors::GetName(GString& out) const {
    LookupLocalizedString(kSelectDefaultColorsName, out);
}

void GOVSelectDefaultColors::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectDefaultColors::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kPDFXTag, mPDFX);
    // Only code 6 in PDF/X mode is stored, together with version 2. Otherwise the record is
    // version 1, for which ReadSettings uses code 0.
    const bool withCode = mPDFX && mVersionCode == 6;
    if (withCode)
        record.WriteLong(kVersionCodeTag, mVersionCode);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{withCode ? 2 : 1});
}

bool GOVSelectDefaultColors::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // A record of another version changes neither mode nor code; the present values are still
    // published and the read counts as successful.
    if (version == 1 || version == 2) {
        bool flag = false;
        record.ReadBool(kPDFXTag, flag);
        mPDFX = flag;
        mVersionCode = 0;
        if (version == 2)
            record.ReadLong(kVersionCodeTag, mVersionCode);
    }
    PublishValues();
    return true;
}

void GOVSelectDefaultColors::PublishDefaults() {
    DeclareSetting(kSelectDefaultColorsKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPDFX)));
}

void GOVSelectDefaultColors::PublishValues() {
    SetSetting(kSelectDefaultColorsKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPDFX)));
}

void GOVSelectDefaultColors::LoadSettings() {
    if (const bool* flag = GetValueAs<bool>(GetSetting(kSelectDefaultColorsKey).Get()))
        mPDFX = *flag;
    // The settings carry the mode but no version code, so PDF/X mode taken from them runs with
    // code 0, under the non-strict rules of Clashes.
    if (mPDFX)
        mVersionCode = 0;
}

// Builds a mask of the colours the intent rules out, then keeps the bits in use. The strict codes
// 6 and 7 allow gray under an RGB intent, but rule out all three device colours when the kind is
// none of the known ones, where other codes rule out none. Example: with an RGB intent and gray
// and CMYK in use, used is 5; code 6 has rule 1 and returns 1, while code 0 has rule 5 and returns
// 5.
int32_t GOVSelectDefaultColors::Clashes(int32_t versionCode, int32_t intentKind, bool gray,
                                        bool rgb, bool cmyk) {
    const bool strict = versionCode == 6 || versionCode == 7;
    int32_t rule = 0;
    switch (intentKind) {
    case GOPDFXSupport::kIntentKindGray:
        rule = kClashCMYK | kClashRGB;
        break;
    case GOPDFXSupport::kIntentKindCMYK:
        rule = kClashRGB;
        break;
    case GOPDFXSupport::kIntentKindRGB:
        rule = strict ? kClashCMYK : kClashCMYK | kClashGray;
        break;
    default:
        rule = strict ? kClashCMYK | kClashRGB | kClashGray : 0;
        break;
    }
    const int32_t used = (cmyk ? kClashCMYK : 0) | (rgb ? kClashRGB : 0) | (gray ? kClashGray : 0);
    return rule & used;
}

// Judges by mIntentKind as it stands, so the kind must have been found beforehand. Calibrated
// colours are not device colours and have no clash flag.
int32_t GOVSelectDefaultColors::ContainerClashes(GOContainer& container) const {
    bool gray = false;
    bool rgb = false;
    bool cmyk = false;
    bool calibrated = false;
    GOPDFXSupport::FindDeviceColorSpaces(container, gray, rgb, cmyk, calibrated, false, true,
                                         mVersionCode == 6);
    return Clashes(mVersionCode, mIntentKind, gray, rgb, cmyk);
}

int32_t GOVSelectDefaultColors::IntentKindOf(GODocument& document, int32_t versionCode) {
    return GOPDFXSupport::DocumentOutputIntentColorKind(document, versionCode);
}

// Records the kind and selects nothing. The pointer is stored with it so that EnsureIntentKind can
// tell whose kind it is. In default-space mode nothing is recorded.
bool GOVSelectDefaultColors::SelectDocument(GODocument* document) {
    if (mPDFX && document != nullptr) {
        mIntentKind = IntentKindOf(*document, mVersionCode);
        mIntentDocument = document;
    }
    return false;
}

void GOVSelectDefaultColors::EnsureIntentKind() {
    GODocument* document = GOContextStack::CurrentDocument();
    // If the walk already went through SelectDocument, the pointers agree and the search is not
    // repeated; another current document replaces the stored kind.
    if (document != nullptr && document != mIntentDocument)
        SelectDocument(document);
}

bool GOVSelectDefaultColors::SelectContainer(GOContainer* container) {
    if (!mPDFX || container == nullptr)
        return false;
    // Must come before ContainerClashes, which would otherwise judge by the initial kind 0 or by
    // that of an earlier document.
    EnsureIntentKind();
    return ContainerClashes(*container) != 0;
}

bool GOVSelectDefaultColors::SelectPage(GOPage* page) {
    return SelectContainer(page);
}

bool GOVSelectDefaultColors::SelectForm(GOForm* form) {
    return SelectContainer(form);
}

bool GOVSelectDefaultColors::SelectType3FontResource(GOType3FontResource* font) {
    return SelectContainer(font);
}

bool GOVSelectDefaultColors::SelectColorSpaceResource(GOColorSpaceResource* space) {
    auto* pattern = dynamic_cast<GOTilingColorSpace*>(space);
    if (pattern == nullptr)
        return false;
    // An uncoloured pattern gets its colour from where it is used, so its content has none of its
    // own to judge. A pattern that cannot be queried is passed over. The try block covers only
    // this query; an exception from SelectContainer goes on to the caller.
    try {
        if (!pattern->IsColored())
            return false;
    } catch (const GException&) {
        return false;
    }
    return SelectContainer(pattern);
}

bool GOVSelectDefaultColors::LooksAtElements() const {
    return !mPDFX && mUncolouredDepth == 0 && GOContextStack::GetSoftMaskCount() == 0;
}

bool GOVSelectDefaultColors::SelectShading(GOShading* shading) {
    return LooksAtElements() && shading != nullptr &&
           GOVUsesDefaultColorSpace(shading->GetColorSpace());
}

bool GOVSelectDefaultColors::SelectInlineImage(GOInlineImage* image) {
    return LooksAtElements() && image != nullptr && GOVUsesDefaultColorSpace(image->GetColorSpace());
}

bool GOVSelectDefaultColors::SelectImage(GOImage* image) {
    auto* interface = dynamic_cast<GOImageInterface*>(image);
    return LooksAtElements() && interface != nullptr &&
           GOVUsesDefaultColorSpace(interface->GetColorSpace());
}

bool GOVSelectDefaultColors::SelectText(GOText* text) {
    return LooksAtElements() && text != nullptr &&
           (GOVUsesDefaultColorSpace(text->GetFillColor().GetColorSpace()) ||
            GOVUsesDefaultColorSpace(text->GetStrokeColor().GetColorSpace()));
}

bool GOVSelectDefaultColors::SelectPath(GOPath* path) {
    // Each colour counts only if it is painted: a path that is stroked but not filled is not
    // selected for its fill space.
    return LooksAtElements() && path != nullptr &&
           ((path->IsFilled() && GOVUsesDefaultColorSpace(path->GetFillColor().GetColorSpace())) ||
            (path->IsStroked() &&
             GOVUsesDefaultColorSpace(path->GetStrokeColor().GetColorSpace())));
}

// A depth instead of a flag, because uncoloured contents can nest. A coloured pattern inside an
// uncoloured glyph leaves the depth at 1, so its elements stay excluded until the glyph is left.
void GOVSelectDefaultColors::EnterTilingPatternContent(GOTilingPatternContent* content) {
    if (content != nullptr && !content->IsColored())
        ++mUncolouredDepth;
    GOVDefaultSelect::EnterTilingPatternContent(content);
}

void GOVSelectDefaultColors::LeaveTilingPatternContent(GOTilingPatternContent* content) {
    // The base class goes first here and last in the Enter method, so both of its calls run at the
    // same depth. Repeating the IsColored test keeps the pairs balanced, and the check against
    // zero stops an unmatched leave from making the depth negative, which LooksAtElements would
    // take for being inside uncoloured content.
    GOVDefaultSelect::LeaveTilingPatternContent(content);
    if (content != nullptr && !content->IsColored() && mUncolouredDepth > 0)
        --mUncolouredDepth;
}

// Shares its counter with the tiling patterns, so a glyph and a pattern nested in each other add
// up.
void GOVSelectDefaultColors::EnterType3GlyphContent(GOType3GlyphContent* content) {
    if (content != nullptr && !content->IsColored())
        ++mUncolouredDepth;
    GOVDefaultSelect::EnterType3GlyphContent(content);
}

void GOVSelectDefaultColors::LeaveType3GlyphContent(GOType3GlyphContent* content) {
    GOVDefaultSelect::LeaveType3GlyphContent(content);
    if (content != nullptr && !content->IsColored() && mUncolouredDepth > 0)
        --mUncolouredDepth;
}

void CreateSelectDefaultColors(GOVisitorRegistration&) {
    // Registered in default-space mode; a record or the CheckPDFX3 setting can switch it to PDF/X
    // mode.
    Register(new GOVSelectDefaultColors());
}
