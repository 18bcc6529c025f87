/*
 * Converts the colours of paths, text, images and shadings to one target space, which is either a
 * stored colour's space or a space built from a type. VisitDocument builds mTarget for the
 * document after PrepareRun has cleared it, and the Change methods convert towards it. While
 * mTarget is null they convert nothing. The fill and stroke choices are kept both in this object
 * and in the processing strategy, so ApplyPaints has to follow each change to them. Converted
 * images are shared through mImages during a run, and changes are counted through ReportChange.
 */
#include "visitors/colour/GOVChangeConvertColor.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOPaintColorConversion.h"
#include "graphics/objectcolour/GOShadingConversionEntries.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueColorSpace.h"
#include "visitors/colour/GOColorSpaceTypeValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kConvertColorName = 400170;
const int32_t kConvertColorDescription = 400171;
const int32_t kConvertColorGray = 440400;
const int32_t kConvertColorRGB = 440401;
const int32_t kConvertColorCMYK = 440402;
const int32_t kConvertColorSpot = 440403;
const int32_t kConvertColorNoPaint = 492797;
const int32_t kConvertColorNoSwatch = 410253;
const int32_t kConvertColorMessage = 4308128;
const uint32_t kConvertColorFlags = 4096;
const int32_t kConvertColorModifies = 4;
const int32_t kConvertColorSpaceKind = 32;
const int32_t kConvertColorSoftMaskKind = 10;
const int32_t kConvertColorVersion = 2;

using ConvertColorType = GOColorSpaceResource::ColorSpaceType;

// The stored target types by index.
const ConvertColorType kConvertColorTypes[] = {
    GOColorSpaceResource::kDeviceGray,    GOColorSpaceResource::kDeviceRGB,
    GOColorSpaceResource::kDeviceCMYK,    GOColorSpaceResource::kCalGray,
    GOColorSpaceResource::kCalRGB,        GOColorSpaceResource::kLab,
    GOColorSpaceResource::kICCBased,      GOColorSpaceResource::kSeparation,
    GOColorSpaceResource::kDeviceN,       GOColorSpaceResource::kIndexed,
    GOColorSpaceResource::kShadingPattern};
// Records store the position in the table, so existing entries must keep their order: 0 is
// DeviceGray, 2 is DeviceCMYK and 10, the last, is the shading pattern. TypeIndex also relies on
// the pattern entry being last.
const int32_t kConvertColorTypeCount =
    int32_t(sizeof kConvertColorTypes / sizeof kConvertColorTypes[0]);

// The value is stored under the type of the member passed in, and LoadSettings must ask for
// exactly that type to get it back.
template <class T>
GSharedObject<GValueImp> ConvertColorValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Filled or stroked elements inside patterns, glyphs and soft masks convert whatever the paint
// choice says.
bool ConvertColorNested() {
    return GOContextStack::GetNestedContentCount() > 0;
}

} // namespace

// Converts to the space of a given colour. A null target gives type 0 and a colour without a
// space, which Validate turns down. A mode other than the three named ones switches both paints
// off.
GOVChangeConvertColor::GOVChangeConvertColor(GOColorSpaceResource* target, int32_t mode)
    : mType(target != nullptr ? target->GetType() : ConvertColorType(0)), mToRepository(true),
      mColor(target), mFill(mode == kFill || mode == kFillAndStroke),
      mStroke(mode == kStroke || mode == kFillAndStroke), mChanged(false) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kConvertColorSpaceKind));
    mStrategy.RemoveKinds(GOObjectKindSet(kConvertColorSoftMaskKind));
    SetID(kVisitorID);
    PublishDefaults();
    ApplyPaints();
    SetFlags(kConvertColorFlags);
}

// Converts to a space that MakeTarget builds from the type alone, so mColor stays at its default
// and no stored colour is needed.
GOVChangeConvertColor::GOVChangeConvertColor(Type type, int32_t mode)
    : mType(type), mToRepository(false), mFill(mode == kFill || mode == kFillAndStroke),
      mStroke(mode == kStroke || mode == kFillAndStroke), mChanged(false) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kConvertColorSpaceKind));
    mStrategy.RemoveKinds(GOObjectKindSet(kConvertColorSoftMaskKind));
    SetID(kVisitorID);
    PublishDefaults();
    ApplyPaints();
    SetFlags(kConvertColorFlags);
}

// The target and the image cache are not taken over. The copy starts with both empty and gets its
// own target from VisitDocument.
GOVChangeConvertColor::GOVChangeConvertColor(const GOVChangeConvertColor& other)
    : GOVDefaultChange(other), mType(other.mType), mToRepository(other.mToRepository),
      mColor(other.mColor), mFill(other.mFill), mStroke(other.mStroke), mChanged(false) {}

GOVChangeConvertColor::~GOVChangeConvertColor() = default;

// Tiling patterns share the last index with shading patterns, so they read back as
// kShadingPattern. A type that is not in the table gives 0, the index of DeviceGray.
int32_t GOVChangeConvertColor::TypeIndex(Type type) {
    if (type == GOColorSpaceResource::kTilingPattern)
        return kConvertColorTypeCount - 1;
    for (int32_t i = 0; i < kConvertColorTypeCount; ++i)
        if (kConvertColorTypes[i] == type)
            return i;
    return 0;
}

// An index outside the table, such as the -1 that ReadSettings starts with or 11, gives type 0.
GOVChangeConvertColor::Type GOVChangeConvertColor::TypeOfIndex(int32_t index) {
    return index >= 0 && index < kConvertColorTypeCount ? kConvertColorTypes[index] : Type(0);
}

// Tells the strategy which colour spaces to offer. The constructors, ReadSettings and LoadSettings
// call it once the flags are set; without it the walk would go by the old choice.
void GOVChangeConvertColor::ApplyPaints() {
    mStrategy.SetOfferFillColorSpaces(mFill);
    mStrategy.SetOfferStrokeColorSpaces(mStroke);
}

// Publishes the new values at once, since LoadSettings would otherwise bring the old colour back
// from the settings.
void GOVChangeConvertColor::SetColorSpec(const GOColorSpec& color, bool toRepositoryColor) {
    mColor = color;
    mToRepository = toRepositoryColor;
    PublishValues();
}

GOVisitorBase* GOVChangeConvertColor::Clone() const {
    return new GOVChangeConvertColor(*this);
}

int32_t GOVChangeConvertColor::GetVersion() const {
    return kConvertColorVersion;
}

int32_t GOVChangeConvertColor::ModificationFlags() const {
    return kConvertColorModifies;
}

// The missing paint is reported first, so with both problems present the user sees only that
// message. A colour is required only when the target comes from the repository.
bool GOVChangeConvertColor::Validate(GString& why) const {
    if (!mFill && !mStroke) {
        LookupLocalizedString(kConvertColorNoPaint, why);
        return false;
    }
    if (mToRepository && mColor.GetColorSpace() == nullptr) {
        LookupLocalizedString(kConvertColorNoSwatch, why);
        return false;
    }
    return true;
}

void GOVChangeConvertColor::GetName(GString& out) const {
    LookupLocalizedString(kConvertColorName, out);
}

void GOVChangeConvertColor::GetDescription(GString& out) const {
    GString what;
    switch (mType) {
    case GOColorSpaceResource::kDeviceGray:
        LookupLocalizedString(kConvertColorGray, what);
        break;
    case GOColorSpaceResource::kDeviceRGB:
        LookupLocalizedString(kConvertColorRGB, what);
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        LookupLocalizedString(kConvertColorCMYK, what);
        break;
    // A spot target is described by its first colourant name. If the colour has no special space
    // or the name is empty, the general text for spot colours is used.
    case GOColorSpaceResource::kSeparation: {
        GTable<GBuffer> names;
        if (const auto* special = dynamic_cast<const GOSpecialColorSpace*>(mColor.GetColorSpace()))
            special->GetColorantNames(names);
        if (names.GetCount() > 0 && names[0].Length() > 0)
            what = GString(names[0], nullptr, true);
        else
            LookupLocalizedString(kConvertColorSpot, what);
        break;
    }
    // The remaining types have no text of their own, so the plain name serves as the description.
    default:
        GetName(out);
        return;
    }
    LookupLocalizedString(kConvertColorDescription, out);
    out.ReplaceArgs(what);
}

// Writes one of two layouts. A target given by type with at least one paint uses the short one,
// with version 1: fill only to DeviceCMYK stores index 2 and kFill. The rest goes into the long
// one, with separate flags and version 2. The version must match the layout, because ReadSettings
// chooses by it.
void GOVChangeConvertColor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, TypeIndex(mType));
    if ((mFill || mStroke) && !mToRepository) {
        // ReadSettings compares the mode with kFillAndStroke, so both paints survive the round
        // trip only while that constant equals kFill | kStroke.
        record.WriteLong(kModeTag, (mFill ? kFill : 0) | (mStroke ? kStroke : 0));
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteBool(kFillTag, mFill);
    record.WriteBool(kStrokeTag, mStroke);
    record.WriteBool(kRepositoryTag, mToRepository);
    if (mToRepository) {
        // ReadSettings begins at the same tag value; the two must be changed together.
        int32_t tag = GOVisitorIdentity::kMaxID;
        record.WriteColorSetting(record.GetRepository(), tag, GBuffer{int(GetID())}, mColor);
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{kConvertColorVersion});
}

// Colour and target are reset first, so nothing from earlier settings remains when the record
// lacks them. A record without a type leaves the index at -1 and so gives type 0.
bool GOVChangeConvertColor::ReadSettings(const GOTaggedRecord& record) {
    int32_t index = -1;
    record.ReadLong(kTypeTag, index);
    mType = TypeOfIndex(index);
    mColor = GOColorSpec();
    mTarget = GSharedObject<GOColorSpaceResource>();
    if (ReadVersions(record) < 2) {
        // A short record without a mode means fill and stroke.
        int32_t mode = kFillAndStroke;
        record.ReadLong(kModeTag, mode);
        mFill = mode == kFill || mode == kFillAndStroke;
        mStroke = mode == kStroke || mode == kFillAndStroke;
        mToRepository = false;
    } else {
        // The flag is cleared before each read, and the read must also succeed, so an absent tag
        // counts as false and cannot inherit the previous answer.
        bool flag = false;
        mFill = record.ReadBool(kFillTag, flag) && flag;
        flag = false;
        mStroke = record.ReadBool(kStrokeTag, flag) && flag;
        flag = false;
        mToRepository = record.ReadBool(kRepositoryTag, flag) && flag;
        // Without a repository the colour is not read, and mColor stays the default one set above.
        if (mToRepository && record.GetRepository() != nullptr) {
            int32_t tag = GOVisitorIdentity::kMaxID;
            bool found = false;
            record.ReadColorSetting(record.GetRepository(), tag, mColor, found);
        }
    }
    ApplyPaints();
    mChanged = false;
    PublishValues();
    return true;
}

void GOVChangeConvertColor::PublishDefaults() {
    DeclareSetting(GBuffer("ConvertToType"), ConvertColorValue(mType));
    DeclareSetting(GBuffer("ToRepositoryColor"), ConvertColorValue(mToRepository));
    DeclareSetting(GBuffer("ColorSpec"), ConvertColorValue(mColor));
    DeclareSetting(GBuffer("ChangeFillColor"), ConvertColorValue(mFill));
    DeclareSetting(GBuffer("ChangeStrokeColor"), ConvertColorValue(mStroke));
}

void GOVChangeConvertColor::PublishValues() {
    SetSetting(GBuffer("ConvertToType"), ConvertColorValue(mType));
    SetSetting(GBuffer("ToRepositoryColor"), ConvertColorValue(mToRepository));
    SetSetting(GBuffer("ColorSpec"), ConvertColorValue(mColor));
    SetSetting(GBuffer("ChangeFillColor"), ConvertColorValue(mFill));
    SetSetting(GBuffer("ChangeStrokeColor"), ConvertColorValue(mStroke));
}

// Each value is taken only if it is present with the expected type; otherwise the member stays.
// The names must match those in PublishDefaults and PublishValues. The strategy is updated last,
// when both paint flags are final.
void GOVChangeConvertColor::LoadSettings() {
    if (const Type* type = GetValueAs<Type>(GetSetting(GBuffer("ConvertToType")).Get()))
        mType = *type;
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("ToRepositoryColor")).Get()))
        mToRepository = *flag;
    if (const GOColorSpec* color = GetValueAs<GOColorSpec>(GetSetting(GBuffer("ColorSpec")).Get()))
        mColor = *color;
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("ChangeFillColor")).Get()))
        mFill = *flag;
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("ChangeStrokeColor")).Get()))
        mStroke = *flag;
    ApplyPaints();
}

void GOVChangeConvertColor::ConfigurationCreated() {
    SetMessage(kConvertColorMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    // The value is created only if the record and its ColorSpace key are both enabled. The message
    // is set in either case.
    if (own == nullptr || !IsRecordEnabled(own) || !IsKeyEnabled(own, GName("ColorSpace")))
        return;
    auto* value = new GrValueColorSpace();
    // Takes the target as it stands at this call; a target made later does not reach this value by
    // itself.
    value->SetColorSpace(mTarget.Get());
    SetRecordConstant(own, GName("ColorSpace"), value);
}

// Images converted in an earlier run may have had another target, so the cache is emptied along
// with it.
void GOVChangeConvertColor::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mChanged = false;
    mTarget = GSharedObject<GOColorSpaceResource>();
    mImages = GDict<GOImageConversionKey, GSharedObject<GOResource>>(5);
}

void GOVChangeConvertColor::MakeTarget(GODocument& document) {
    mTarget = GSharedObject<GOColorSpaceResource>();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GADoc& doc = document.GetPDFDoc();
    if (mToRepository) {
        if (mColor.GetColorSpace() == nullptr)
            return;
        // The colour's space is cloned with a strategy for this document, so that elements here do
        // not refer to objects of another one. If the clone is no colour space, the cast leaves
        // the target null.
        GOCloneStrategyMergeRes strategy(doc);
        const GSharedObject<GOResource> copy(strategy.CloneResource(mColor.GetColorSpace()));
        mTarget =
            GSharedObject<GOColorSpaceResource>(dynamic_cast<GOColorSpaceResource*>(copy.Get()));
        return;
    }
    // Both points are used only for Lab. The middle value of a PDF white point has to be 1.
    static const double kWhite[3] = {0.95, 1.0, 1.089};
    static const double kBlack[3] = {0, 0, 0};
    switch (mType) {
    case GOColorSpaceResource::kDeviceRGB:
        mTarget = GSharedObject<GOColorSpaceResource>(factory->GetDeviceRGBSpace());
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        mTarget = GSharedObject<GOColorSpaceResource>(factory->GetDeviceCMYKSpace());
        break;
    case GOColorSpaceResource::kDeviceGray:
        mTarget = GSharedObject<GOColorSpaceResource>(factory->GetDeviceGraySpace());
        break;
    case GOColorSpaceResource::kCalRGB:
        mTarget = GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateCalRGBSpace(doc));
        break;
    case GOColorSpaceResource::kCalGray:
        mTarget = GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateCalGraySpace(doc));
        break;
    case GOColorSpaceResource::kLab:
        mTarget = GSharedObject<GOColorSpaceResource>(
            GOObjectFactory::CreateLabSpaceWithPoints(doc, kWhite, kBlack));
        break;
    // ICC-based, spot, indexed and pattern spaces are not built from a type alone. The target
    // stays null and the elements keep their colours.
    default:
        break;
    }
}

void GOVChangeConvertColor::VisitDocument(GODocument* document) {
    // The base class visits first; the target is then made in this document, before its elements
    // can be converted to it.
    GOVDefaultChange::VisitDocument(document);
    if (document != nullptr)
        MakeTarget(*document);
}

// Returns the 3 that the Change methods pass on as their result for a change, and counts one
// instance per call.
int32_t GOVChangeConvertColor::ReportChange() {
    mChanged = true;
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return 3;
}

// Paths and text share this code. The fill result is kept until the stroke has been tried, so an
// element with both converted is reported once. With only mFill set, a stroke is converted only
// inside nested content.
template <typename Element>
int32_t GOVChangeConvertColor::ChangeElement(Element& element) {
    // The flag is read and cleared even if nothing is converted below; left standing, it would
    // count as a change of the next element.
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    bool fillConverted = false;
    if (!mTarget.IsNull()) {
        const bool nested = ConvertColorNested();
        fillConverted = (mFill || nested) && ConvertPaintColor(element, *mTarget, true);
        if ((mStroke || nested) && ConvertPaintColor(element, *mTarget, false))
            return ReportChange();
    }
    return fillConverted || replaced ? ReportChange() : 0;
}

int32_t GOVChangeConvertColor::ChangePath(GOPath* path) {
    return path != nullptr ? ChangeElement(*path) : 0;
}

int32_t GOVChangeConvertColor::ChangeText(GOText* text) {
    return text != nullptr ? ChangeElement(*text) : 0;
}

// Images follow the fill choice, as they have no stroke. A stop flag found at the start is
// reported even when the image itself is not converted.
int32_t GOVChangeConvertColor::ChangeImageInterface(GOImageInterface* image) {
    const bool replaced = GetProcessingStrategy().TestAndClearStop();
    if (image != nullptr && !mTarget.IsNull() && (mFill || ConvertColorNested()) &&
        ConvertColorSpaceResource(*image, *mTarget))
        return ReportChange();
    return replaced ? ReportChange() : 0;
}

int32_t GOVChangeConvertColor::ChangeImage(GOImage* image) {
    if (image == nullptr)
        return 0;
    // A placement that is not converted (fill colours off outside nested content) never takes a
    // converted image from the cache either.
    if (mTarget.IsNull() || !(mFill || ConvertColorNested()))
        return ChangeImageInterface(image);
    // The cache keeps the converted image itself: a placement that took only the converted
    // space would paint the old samples under it.
    const GOImageConversionKey key(*image);
    if (GSharedObject<GOResource>* cached = mImages.Find(key)) {
        // A further placement with an equal key takes the finished image and skips the conversion.
        // Its transfer functions are emptied, and the placement still counts as a change of its
        // own.
        image->SetResource(cached->Get());
        image->SetTransferFunctions(GTable<GSharedObject<GOFunction>>());
        return ReportChange();
    }
    // Holding the old resource keeps it alive during the conversion, so a new one cannot appear at
    // the same address and pass for it in the comparison below.
    const GSharedObject<GOResource> before(image->GetResource());
    const int32_t result = ChangeImageInterface(image);
    GOResource* after = image->GetResource();
    // Stored only if the placement received a different resource. A result that comes from the
    // stop flag alone, or that leaves the resource in place, adds nothing to the cache.
    if (result != 0 && after != nullptr && after != before.Get())
        mImages.Set(key, GSharedObject<GOResource>(after));
    return result;
}

// Converts the shared shading resource rather than one use of it. This method neither marks
// content nor counts an instance; it only hands the replacement to the strategy.
int32_t GOVChangeConvertColor::ChangeShadingResource(GOShadingResource* shading) {
    if (shading == nullptr || mTarget.IsNull())
        return 0;
    GAObject converted;
    ConvertShadingResource(converted, *shading, *mTarget);
    // An invalid or null object means that there is no converted shading, and the old resource
    // stays.
    if (!converted.IsValid() || converted.IsNull())
        return 0;
    GOResource* replacement = GOObjectFactory::Instance()->GetShadingResource(converted);
    if (replacement == nullptr)
        return 0;
    // Keeps the replacement alive until TranslateObject has returned.
    const GSharedObject<GOResource> hold(replacement);
    GetProcessingStrategy().TranslateObject(shading, replacement, false);
    return 3;
}

// The colours are dealt with in ChangeShadingResource, so only a pending stop flag is turned into
// a report here.
int32_t GOVChangeConvertColor::ChangeShading(GOShading*) {
    return GetProcessingStrategy().TestAndClearStop() ? ReportChange() : 0;
}

// The type constant selects the constructor without a stored colour, so the registered instance
// passes Validate as it is, converting fills and strokes to DeviceCMYK.
void CreateChangeConvertColor(GOVisitorRegistration&) {
    Register(new GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK,
                                       GOVChangeConvertColor::kFillAndStroke));
}
