/*
 * Moves spot colours in paths, text, stencil masks, images and shadings to gray, to a converted
 * CMYK equivalent, to a fixed CMYK mix or to another spot. PrepareRun builds the target Separation
 * space for the spot mode, so it has to run before the Change methods; they compare colorant names
 * with the settings and leave an object alone when nothing matches or a conversion fails. Single
 * tints go through RemapValue, while a DeviceN space headed for a spot is rebuilt by
 * RebuildDeviceN with the matched colorant exchanged. Rebuilt spaces are cached per source space
 * until FinishRun drops them together with the target. Settings live in the fields as fractions
 * and UTF-8 names, and are published and stored as percentages and strings.
 */
#include "visitors/colour/GOVChangeRemapSpot.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOChannelRemap.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOImageColorConversion.h"
#include "graphics/objectcolour/GOVColorConversionFilter.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremapspot {

// Equals the highest record version WriteSettings can emit; a new stored field needs both raised
// together, and a matching branch in ReadSettings.
const int32_t kVersion = 3;
const int32_t kNameMessage = 492780;
const int32_t kNoPaintMessage = 492797;
const int32_t kNoNameMessage = 492798;
const int32_t kNoTargetMessage = 492799;
const int32_t kNoSwatchMessage = 410253;
const int32_t kRemappedMessage = 4308502;
const int32_t kRemappedAllMessage = 4309708;
const int32_t kReservedMessage = 4309709;
const int32_t kProcessMessage = 4311700;
const int32_t kSeveralMessage = 4311701;
const int32_t kShadingMessage = 4308301;
const int32_t kGrayText = 4304006;
const int32_t kEquivalentText = 4309451;
const int32_t kCMYKText = 4304008;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 4096;
const int32_t kChanged = 3;
// These three codes are passed as the object type of a colour conversion; the stencil code also
// switches which manipulation settings Converted asks for.
const int32_t kPathKind = 1;
const int32_t kTextKind = 2;
const int32_t kStencilKind = 4;
const GBuffer kOrigNameKey("OrigName");
const GBuffer kTypeKey("Type");
const GBuffer kTargetNameKey("TargetName");
// The order C, M, Y, K has to match the indices of mCMYK and the record tags counted up from
// kCyanTag, since loops walk all three by the same index.
const GBuffer kCMYKKeys[4] = {GBuffer("C"), GBuffer("M"), GBuffer("Y"), GBuffer("K")};
const GBuffer kFromAllKey("FromAllSpotColors");
const GBuffer kToRepositoryKey("ToRepositoryColor");
const GBuffer kColorSpecKey("ColorSpec");
const GBuffer kFillKey("ChangeFillColor");
const GBuffer kStrokeKey("ChangeStrokeColor");
const GBuffer kRegularExpressionKey("RegularExpression");
const GName kRequiredConstant("RequiredSpotColor");
const GName kActualConstant("ActualSpotColor");
// Compared with the target name only when the DeviceN space being rebuilt is an NChannel space.
const char* const kReservedNames[] = {"Cyan", "Magenta", "Yellow", "Black", "All"};

GBuffer Utf8(const GString& text) {
    GBuffer out;
    text.EncodeInto(out, GUtf8EncodingGet());
    return out;
}

GString Text(const GBuffer& utf8) {
    return GString(utf8, GUtf8EncodingGet(), false);
}

// Without a current document this gives a default GADoc, which PrepareRun detects with IsValid
// before it creates anything.
GADoc CurrentDoc() {
    GODocument* document = GOContextStack::CurrentDocument();
    return document != nullptr ? document->GetPDFDoc() : GADoc();
}

// Null and spaces that are not special colour spaces give an empty table, so name loops over them
// simply find no match.
GTable<GBuffer> ColorantNames(GOColorSpaceResource* space) {
    GTable<GBuffer> names;
    if (auto* special = dynamic_cast<GOSpecialColorSpace*>(space))
        special->GetColorantNames(names);
    return names;
}

// The overloads give paths and text one spelling, which lets the ChangeElement template serve
// both.
bool IsFilled(const GOPath& path) {
    return path.IsFilled();
}
bool IsFilled(const GOText& text) {
    return text.IsTextFilled();
}
bool IsStroked(const GOPath& path) {
    return path.IsStroked();
}
bool IsStroked(const GOText& text) {
    return text.IsTextStroked();
}

// The colour converted with the element's settings for the object kind; null when it does not
// convert.
std::unique_ptr<GOColorSpec> Converted(const GOElement& element, const GOColorSpec& colour,
                                       GOColorSpaceResource& target, int32_t objectKind) {
    // The settings instance may be null. Then the conversion is not colour managed and the
    // rendering intent comes from the element.
    const GCColorManipulation* settings = GCColorManipulation::Instance();
    // Stencil masks query the manipulation settings with false, paths and text with true.
    const bool objects = objectKind != kStencilKind;
    GOTintConversionSettings conversion;
    conversion.mObjectType = objectKind;
    conversion.mColorManaged = settings && settings->ResolveSettingFlagFor(objects);
    const int32_t intent = settings ? settings->ResolveSettingValue(objects) : 0;
    // An intent of 0 from the settings means no override, so the intent named by the element
    // applies.
    conversion.mIntent =
        intent != 0 ? intent : RenderingIntentCodeOfName(element.GetRenderingIntent());
    const int32_t mode = element.GetBlackPointCompensation();
    // Mode 2 switches black point compensation on, mode 1 defers to the manipulation settings (off
    // when there are none), and any other mode leaves it off.
    conversion.mBlackPointCompensation =
        mode == 1 ? settings && settings->ResolveBlackPointCompensation() : mode == 2;
    GTable<GSharedObject<GOFunction>> transfer;
    element.GetTransferFunctions(transfer);
    // Holds bare pointers into the functions kept alive by transfer, and the conversion settings
    // point at this table in turn, so both tables must outlive the conversion call below.
    GTable<GFunction*> parts;
    for (int32_t i = 0; i < transfer.GetCount(); ++i)
        parts.Append(transfer[i].Get());
    conversion.mTransfer = &parts;
    conversion.mUndercolorRemoval = element.GetUndercolorRemoval();
    conversion.mBlackGeneration = element.GetBlackGeneration();
    // The colour goes into the document.
    conversion.mFullPrecision = true;
    GAutoPtr<GOColorSpec> out;
    bool changed = false;
    // A conversion that throws counts as one that is not possible: the caller gets null and leaves
    // the element's colour as it was.
    try {
        ConvertTintValueImp(out, changed, colour, target, conversion);
    } catch (const GException&) {
        return nullptr;
    }
    if (out.Get() == nullptr)
        return nullptr;
    // The result is copied because the original stays owned by the GAutoPtr, which deletes it on
    // return.
    return std::make_unique<GOColorSpec>(*out);
}

// The uncoloured tiling space of the source over the new underlying space.
GSharedObject<GOColorSpaceResource> Rewrapped(GOColorSpaceResource& source,
                                              GOColorSpaceResource& underlying) {
    // Returns null when the source is not an uncoloured tiling space or a new space cannot be
    // made. The source itself is not modified, so other users of it keep their colours.
    auto* tiling = dynamic_cast<GOUncoloredTilingColorSpace*>(&source);
    if (tiling == nullptr)
        return GSharedObject<GOColorSpaceResource>();
    const GADoc doc = source.GetPDFObject().GetDoc();
    const GSharedObject<GOColorSpaceResource> patternSpace(
        GOObjectFactory::CreatePatternSpace(doc, underlying));
    if (patternSpace.IsNull())
        return GSharedObject<GOColorSpaceResource>();
    GSharedObject<GOColorSpaceResource> wrapped(
        GOObjectFactory::Instance()->CreateUncoloredTilingSpace(patternSpace.Get()));
    auto* wrappedTiling = dynamic_cast<GOUncoloredTilingColorSpace*>(wrapped.Get());
    if (wrappedTiling == nullptr)
        return GSharedObject<GOColorSpaceResource>();
    // The new space starts without the pattern cell; it is carried over so that only the
    // underlying colour space differs from the source.
    if (GOColorSpaceResource* pattern = tiling->GetPattern())
        wrappedTiling->SetPattern(pattern);
    return wrapped;
}

} // namespace changeremapspot
} // namespace

SpotToGrayFilter::SpotToGrayFilter(std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(std::move(upstream)) {}

SpotToGrayFilter::SpotToGrayFilter(const SpotToGrayFilter& other) = default;

SpotToGrayFilter::~SpotToGrayFilter() = default;

std::unique_ptr<GOImageFilter> SpotToGrayFilter::Clone() {
    return std::make_unique<SpotToGrayFilter>(*this);
}

// The filter announces DeviceGray because ReadPixels turns ink amounts into gray levels; the two
// have to stay in step.
GOColorSpaceResource* SpotToGrayFilter::GetColorSpace() {
    return GOObjectFactory::Instance()->GetDeviceGraySpace();
}

bool SpotToGrayFilter::ReadPixels(GTable<double>& values, int32_t count) {
    const bool result = Upstream().ReadPixels(values, count);
    for (int32_t i = 0; i < values.GetCount(); ++i)
        values[i] = 1.0 - values[i];
    return result;
}

// Works in all content kinds except soft masks, where colour stands for opacity rather than for
// ink on the page.
GOVChangeRemapSpot::GOVChangeRemapSpot() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changeremapspot::kWorkflowFlags);
}

// Delegating first declares the settings with their default values; PublishValues then overwrites
// them with the arguments. The ink amounts arrive as percentages and are kept as fractions, so c =
// 50 is stored as 0.5.
GOVChangeRemapSpot::GOVChangeRemapSpot(const GString& origName, int32_t type, double c, double m,
                                       double y, double k, const GString& targetName,
                                       int32_t regularExpression)
    : GOVChangeRemapSpot() {
    mOrigName = changeremapspot::Utf8(origName);
    mType = type;
    mCMYK[0] = c / 100.0;
    mCMYK[1] = m / 100.0;
    mCMYK[2] = y / 100.0;
    mCMYK[3] = k / 100.0;
    mTargetName = changeremapspot::Utf8(targetName);
    mRegularExpression = regularExpression != 0;
    PublishValues();
}

// Copies the settings only. The target space and both caches belong to a run, so a copy gets its
// own from PrepareRun and while it visits elements.
GOVChangeRemapSpot::GOVChangeRemapSpot(const GOVChangeRemapSpot& other)
    : GOVDefaultChange(other), mType(other.mType), mOrigName(other.mOrigName),
      mTargetName(other.mTargetName), mFromAll(other.mFromAll), mToRepository(other.mToRepository),
      mColorSpec(other.mColorSpec), mChangeFill(other.mChangeFill),
      mChangeStroke(other.mChangeStroke), mRegularExpression(other.mRegularExpression) {
    for (int32_t i = 0; i < 4; ++i)
        mCMYK[i] = other.mCMYK[i];
}

GOVChangeRemapSpot::~GOVChangeRemapSpot() = default;

// With mFromAll set the original name is not consulted and the classification of the colorant
// alone decides. Otherwise mOrigName is compared, as a regular expression if that is switched on.
bool GOVChangeRemapSpot::MatchesName(const GBuffer& name) const {
    if (mFromAll)
        return ClassifyColorantName(name) == 8;
    return GBuffer::MatchInAnyEncoding(mOrigName, name, mRegularExpression, false);
}

// One matching colorant is enough, so a DeviceN space with a matched spot beside several others
// counts as a match. A space without colorant names never matches.
bool GOVChangeRemapSpot::SpaceMatches(GOColorSpaceResource& space) const {
    const GTable<GBuffer> names = changeremapspot::ColorantNames(&space);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if (MatchesName(names[i]))
            return true;
    return false;
}

GOVisitorBase* GOVChangeRemapSpot::Clone() const {
    return new GOVChangeRemapSpot(*this);
}

int32_t GOVChangeRemapSpot::GetVersion() const {
    return changeremapspot::kVersion;
}

void GOVChangeRemapSpot::GetName(GString& out) const {
    LookupLocalizedString(changeremapspot::kNameMessage, out);
}

void GOVChangeRemapSpot::GetDescription(GString& out) const {
    LookupLocalizedString(changeremapspot::kNameMessage, out);
}

// Reports the first failing check in why. A value bound to a variable passes even when it is empty
// or off now, because the binding can supply it later. The check of the repository swatch has no
// such exception: it must already hold a Separation colour.
bool GOVChangeRemapSpot::Validate(GString& why) const {
    using namespace changeremapspot;
    const GOVariableBindings& bindings = GetVariableBindings();
    if (!mChangeFill && !mChangeStroke && !bindings.Find(GName("ChangeFillColor")) &&
        !bindings.Find(GName("ChangeStrokeColor"))) {
        LookupLocalizedString(kNoPaintMessage, why);
        return false;
    }
    if (!mFromAll && mOrigName.Length() == 0 && !bindings.Find(GName("OrigName"))) {
        LookupLocalizedString(kNoNameMessage, why);
        return false;
    }
    if (mType == kToSpot && !mToRepository && mTargetName.Length() == 0 &&
        !bindings.Find(GName("TargetName"))) {
        LookupLocalizedString(kNoTargetMessage, why);
        return false;
    }
    if (mType == kToSpot && mToRepository &&
        (mColorSpec.GetColorSpace() == nullptr ||
         mColorSpec.GetColorSpace()->GetType() != GOColorSpaceResource::kSeparation)) {
        LookupLocalizedString(kNoSwatchMessage, why);
        return false;
    }
    return true;
}

// Declares the settings or updates their values from the fields, with one list of keys for both so
// that the two cannot drift apart. A new setting has to be added here and in LoadSettings.
void GOVChangeRemapSpot::Publish(bool declare) {
    using namespace changeremapspot;
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        // Takes hold of the freshly allocated value at once, so the shared object governs its
        // lifetime on either branch.
        const GSharedObject<GValueImp> held(value);
        if (declare)
            DeclareSetting(key, held);
        else
            SetSetting(key, held);
    };
    put(kOrigNameKey, new GConcreteValueImp<GString>(Text(mOrigName)));
    put(kTypeKey, new GConcreteValueImp<int32_t>(mType));
    put(kTargetNameKey, new GConcreteValueImp<GString>(Text(mTargetName)));
    // Published as percentages: a stored 0.35 becomes 35. LoadSettings divides by 100 again.
    for (int32_t i = 0; i < 4; ++i)
        put(kCMYKKeys[i], new GConcreteValueImp<double>(mCMYK[i] * 100.0));
    put(kFromAllKey, new GConcreteValueImp<bool>(mFromAll));
    put(kToRepositoryKey, new GConcreteValueImp<bool>(mToRepository));
    put(kColorSpecKey, new GConcreteValueImp<GOColorSpec>(mColorSpec));
    put(kFillKey, new GConcreteValueImp<bool>(mChangeFill));
    put(kStrokeKey, new GConcreteValueImp<bool>(mChangeStroke));
    put(kRegularExpressionKey, new GConcreteValueImp<bool>(mRegularExpression));
}

void GOVChangeRemapSpot::PublishDefaults() {
    Publish(true);
}

void GOVChangeRemapSpot::PublishValues() {
    Publish(false);
}

// The reverse of Publish. A missing or wrongly typed string setting empties its field, while the
// other fields keep their present value when their setting cannot be read.
void GOVChangeRemapSpot::LoadSettings() {
    using namespace changeremapspot;
    const GString* orig = GetValueAs<GString>(GetSetting(kOrigNameKey).Get());
    mOrigName = orig ? Utf8(*orig) : GBuffer();
    const GString* target = GetValueAs<GString>(GetSetting(kTargetNameKey).Get());
    mTargetName = target ? Utf8(*target) : GBuffer();
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(kTypeKey).Get()))
        mType = *type;
    for (int32_t i = 0; i < 4; ++i)
        if (const double* value = GetValueAs<double>(GetSetting(kCMYKKeys[i]).Get()))
            mCMYK[i] = *value / 100.0;
    const std::pair<const GBuffer*, bool*> flags[] = {
        {&kFromAllKey, &mFromAll},
        {&kToRepositoryKey, &mToRepository},
        {&kFillKey, &mChangeFill},
        {&kStrokeKey, &mChangeStroke},
        {&kRegularExpressionKey, &mRegularExpression}};
    for (const auto& flag : flags)
        if (const bool* on = GetValueAs<bool>(GetSetting(*flag.first).Get()))
            *flag.second = *on;
    if (const GOColorSpec* spec = GetValueAs<GOColorSpec>(GetSetting(kColorSpecKey).Get()))
        mColorSpec = *spec;
}

void GOVChangeRemapSpot::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kOrigNameTag, mOrigName, false);
    record.WriteLong(kTypeTag, mType);
    record.WriteString(kTargetNameTag, mTargetName, false);
    // The four ink tags are consecutive, starting at kCyanTag.
    for (int32_t i = 0; i < 4; ++i)
        record.WriteDouble(kCyanTag + i, mCMYK[i] * 100.0);
    // The lowest version able to carry the settings is chosen. Plain remapping of fill and stroke
    // by exact name writes version 1; switching off the stroke alone raises it to 2; a regular
    // expression always gives 3. The defaults tested here have to agree with those ReadSettings
    // restores.
    int32_t version = 1;
    if (mRegularExpression)
        version = 3;
    else if (mFromAll || mToRepository || !mChangeFill || !mChangeStroke)
        version = 2;
    if (version >= 2) {
        record.WriteBool(kFromAllTag, mFromAll);
        record.WriteBool(kToRepositoryTag, mToRepository);
        record.WriteBool(kFillTag, mChangeFill);
        record.WriteBool(kStrokeTag, mChangeStroke);
        int32_t tag = GOVisitorIdentity::kMaxID;
        record.WriteColorSetting(record.GetRepository(), tag, GBuffer{int(GetID())}, mColorSpec);
    }
    if (version == 3)
        record.WriteBool(kRegularExpressionTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

// Optional fields are first set back to their defaults, because lower versions do not store them.
// Without this, reading a version 1 record into a visitor with mFromAll on would leave it on.
bool GOVChangeRemapSpot::ReadSettings(const GOTaggedRecord& record) {
    mRegularExpression = false;
    mFromAll = false;
    mToRepository = false;
    mChangeFill = true;
    mChangeStroke = true;
    mColorSpec = GOColorSpec();
    const int32_t version = ReadVersions(record);
    if (version >= 1 && version <= 3) {
        record.ReadString(kOrigNameTag, mOrigName);
        record.ReadLong(kTypeTag, mType);
        record.ReadString(kTargetNameTag, mTargetName);
        for (int32_t i = 0; i < 4; ++i) {
            // The ink amount is replaced only if its tag could be read; otherwise the earlier
            // fraction stays.
            double percent = 0;
            if (record.ReadDouble(kCyanTag + i, percent))
                mCMYK[i] = percent / 100.0;
        }
    }
    if (version == 2 || version == 3) {
        record.ReadBool(kFromAllTag, mFromAll);
        record.ReadBool(kToRepositoryTag, mToRepository);
        record.ReadBool(kFillTag, mChangeFill);
        record.ReadBool(kStrokeTag, mChangeStroke);
        int32_t tag = GOVisitorIdentity::kMaxID;
        bool found = false;
        record.ReadColorSetting(record.GetRepository(), tag, mColorSpec, found);
    }
    if (version == 3)
        record.ReadBool(kRegularExpressionTag, mRegularExpression);
    // Brings the published settings in line with the fields that were just read.
    PublishValues();
    return true;
}

// Fills in the required colour for a report record. The gray and CMYK modes write a localized
// text, and only into the visitor's own record; the spot mode writes the target name into
// whichever configuration is passed. Null or disabled configurations are skipped.
void GOVChangeRemapSpot::SetRequiredConstant(GrRecordConfiguration* configuration) {
    using namespace changeremapspot;
    if (configuration == nullptr || !IsRecordEnabled(configuration) ||
        !IsKeyEnabled(configuration, kRequiredConstant))
        return;
    if (mType == kToGray || mType == kToEquivalent || mType == kToCMYK) {
        if (configuration != GetRecordConfiguration())
            return;
        const int32_t text = mType == kToGray         ? kGrayText
                             : mType == kToEquivalent ? kEquivalentText
                                                      : kCMYKText;
        LogStringIDInRecord(configuration, kRequiredConstant, text);
        return;
    }
    if (mType != kToSpot)
        return;
    GBuffer name = mTargetName;
    // With a repository swatch the name comes from its Separation space, not from mTargetName; it
    // stays empty if there is no such space.
    if (mToRepository) {
        name = GBuffer();
        if (GOColorSpaceResource* space = mColorSpec.GetColorSpace())
            if (space->GetType() == GOColorSpaceResource::kSeparation)
                space->GetSeparationName(name);
    }
    SetRecordConstant(configuration, kRequiredConstant, new GrValueBuffer(name));
}

void GOVChangeRemapSpot::ConfigurationCreated() {
    using namespace changeremapspot;
    // With all spots or a regular expression, one run can remap several different names, so the
    // message differs from the one for a single name.
    SetMessage(mFromAll || mRegularExpression ? kRemappedAllMessage : kRemappedMessage);
    const std::pair<GrRecordConfiguration**, int32_t> failures[] = {
        {&mReservedRecord, kReservedMessage},
        {&mProcessRecord, kProcessMessage},
        {&mSeveralRecord, kSeveralMessage}};
    // Each configuration pointer is assigned even when creation yields null, and the later code
    // checks for that before it sets a message or constant.
    for (const auto& failure : failures) {
        *failure.first = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
        if (*failure.first)
            SetRecordMessage(*failure.first, failure.second);
    }
    // Unlike the three refusals above, shadings that cannot be converted are reported under the
    // visitor's own category.
    mShadingRecord = CreateRecordConfiguration(GetReportMode(), GetCategory());
    if (mShadingRecord)
        SetRecordMessage(mShadingRecord, kShadingMessage);
    GrRecordConfiguration* own = HasRecordConfiguration() ? GetRecordConfiguration() : nullptr;
    for (GrRecordConfiguration* configuration : {own, mReservedRecord, mProcessRecord})
        SetRequiredConstant(configuration);
    if (own != nullptr && IsRecordEnabled(own) && IsKeyEnabled(own, kActualConstant))
        SetRecordConstant(own, kActualConstant, new GrValueBuffer(mOrigName));
}

// Resets the target first, so a leftover from an earlier run cannot be used. It stays null outside
// the spot mode, without a valid document, or without a usable swatch; the remapping code treats a
// null target as nothing to change.
void GOVChangeRemapSpot::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    mTarget = HeldSpace();
    if (mType != kToSpot)
        return;
    const GADoc doc = changeremapspot::CurrentDoc();
    if (!doc.IsValid())
        return;
    if (mToRepository) {
        if (mColorSpec.GetColorSpace() == nullptr)
            return;
        // The swatch may belong to another repository, so its resources are cloned into the
        // processed document before page content refers to them. From then on mColorSpec holds the
        // clone.
        GOCloneStrategyMergeRes strategy(doc);
        GOColorSpec copy;
        copy.CloneInto(mColorSpec, strategy);
        mColorSpec = copy;
        GOColorSpaceResource* space = mColorSpec.GetColorSpace();
        if (space != nullptr && space->GetType() == GOColorSpaceResource::kSeparation)
            mTarget = HeldSpace(space);
        return;
    }
    mTarget = HeldSpace(GOObjectFactory::CreateSeparationSpace(doc, mTargetName, mCMYK[0], mCMYK[1],
                                                               mCMYK[2], mCMYK[3]));
}

// Releases the target and the cached spaces, which would otherwise keep resources of the processed
// document referenced after the run.
void GOVChangeRemapSpot::FinishRun() {
    mTarget = HeldSpace();
    mIndexed.clear();
    mRebuilt.clear();
    GOVDefaultChange::FinishRun();
}

// Computes the replacement for a single colour. It returns false without touching out when the
// colour does not match, has no value or cannot be converted, so callers may set out on the
// element only after true.
bool GOVChangeRemapSpot::RemapValue(const GOElement& element, const GOColorSpec& colour,
                                    int32_t objectKind, GOColorSpec& out) {
    using namespace changeremapspot;
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (space == nullptr || colour.GetValue() == nullptr)
        return false;
    const bool pattern = space->GetType() == GOColorSpaceResource::kUncoloredTilingPattern;
    std::unique_ptr<GOColorSpec> unwrapped;
    // A tiling or Indexed colour has to be taken down to the space beneath it, since the spot name
    // and tint are found there and not in the wrapper.
    if (pattern || space->GetType() == GOColorSpaceResource::kIndexed)
        unwrapped = colour.ToProcessSpace();
    else
        unwrapped = std::make_unique<GOColorSpec>(colour);
    if (!unwrapped || unwrapped->GetColorSpace() == nullptr || unwrapped->GetValue() == nullptr)
        return false;
    GOColorSpaceResource* base = unwrapped->GetColorSpace();
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    std::unique_ptr<GOColorSpec> result;
    if (base->GetType() == GOColorSpaceResource::kSeparation) {
        GBuffer name;
        base->GetSeparationName(name);
        if (!MatchesName(name))
            return false;
        GTable<double> tints;
        unwrapped->GetValue()->GetComponents(tints);
        // A value without components counts as full tint.
        const double t = tints.GetCount() > 0 ? tints[0] : 1.0;
        switch (mType) {
        case kToGray:
            // Tint and gray run in opposite directions: t = 0.3 gives gray 0.7.
            result = std::make_unique<GOColorSpec>(factory.GetDeviceGraySpace(),
                                                   std::make_unique<GOTintValue>(1.0 - t));
            break;
        case kToEquivalent:
            result = Converted(element, colour, *factory.GetDeviceCMYKSpace(), objectKind);
            break;
        case kToCMYK:
            // The tint scales the fixed mix. With t = 0.5 and a cyan share of 0.8, the result has
            // cyan 0.4.
            result = std::make_unique<GOColorSpec>(
                factory.GetDeviceCMYKSpace(),
                std::make_unique<GOCMYKValue>(t * mCMYK[0], t * mCMYK[1], t * mCMYK[2],
                                              t * mCMYK[3]));
            break;
        case kToSpot:
            if (mTarget.IsNull())
                return false;
            // The tint is carried over unchanged, so 40 percent of the old spot becomes 40 percent
            // of the new one.
            result = std::make_unique<GOColorSpec>(mTarget.Get(), std::make_unique<GOTintValue>(t));
            break;
        default:
            return false;
        }
    } else if (base->GetType() == GOColorSpaceResource::kDeviceN) {
        // Colours with several colorants have no single tint, so they take a full conversion. For
        // the spot mode, ChangeSide and ChangeImageColor send DeviceN colours to RebuildDeviceN
        // before they would get here.
        if (!SpaceMatches(*base))
            return false;
        if (mType == kToGray)
            result = Converted(element, colour, *factory.GetDeviceGraySpace(), objectKind);
        else if (mType == kToEquivalent)
            result = Converted(element, colour, *factory.GetDeviceCMYKSpace(), objectKind);
        else
            return false;
    } else {
        return false;
    }
    if (!result || result->GetColorSpace() == nullptr)
        return false;
    // A colour that selects an uncoloured pattern has to keep a tiling space around it, or the
    // element would lose its pattern and paint flat. A result that already has a tiling space is
    // not wrapped again.
    if (pattern && mType != kToEquivalent &&
        result->GetColorSpace()->GetType() != GOColorSpaceResource::kUncoloredTilingPattern) {
        const HeldSpace wrapped = Rewrapped(*space, *result->GetColorSpace());
        if (wrapped.IsNull())
            return false;
        // The value is cloned because the spec that owns it is replaced by the assignment below.
        std::unique_ptr<GOColorValue> value =
            result->GetValue() ? result->GetValue()->Clone() : nullptr;
        result = std::make_unique<GOColorSpec>(wrapped.Get(), std::move(value));
    }
    out = *result;
    return true;
}

// Callers pass an Indexed space over a matched Separation. Its palette holds one tint per entry,
// which fits the one-component target as it is, so only the base space of a clone is exchanged.
GOVChangeRemapSpot::HeldSpace GOVChangeRemapSpot::ConvertedIndexed(GOColorSpaceResource& indexed) {
    if (mTarget.IsNull())
        return HeldSpace();
    const void* key = &indexed;
    // Images sharing one palette space get the same converted space instead of a new copy each.
    // Failures are not remembered and are tried again.
    const auto known = mIndexed.find(key);
    if (known != mIndexed.end())
        return known->second.second;
    GOCloneStrategyDeepRes strategy(changeremapspot::CurrentDoc(), false);
    const HeldSpace copy(dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(&indexed)));
    auto* copied = dynamic_cast<GOIndexedSpace*>(copy.Get());
    if (copied == nullptr)
        return HeldSpace();
    copied->SetBaseSpace(mTarget.Get());
    // The entry also holds the source space. The key is a bare address, and holding the object
    // ensures that the address is not reused by another space while the entry exists.
    mIndexed[key] = {HeldSpace(&indexed), copy};
    return copy;
}

// Requires a non-null mTarget. Matched colorants are directed to the target; results receives the
// new names in source order, one per source colorant. With names Varnish and Gold, Gold matched
// and target Silver, it becomes Varnish, Silver. False means that no colorant matched and the
// space needs no rebuilding.
bool GOVChangeRemapSpot::BuildRemapTable(GOSpecialColorSpace& deviceN, GOChannelRemapTable& remap,
                                         GTable<GBuffer>& results) const {
    const GTable<GBuffer> names = changeremapspot::ColorantNames(&deviceN);
    GBuffer targetName;
    mTarget->GetSeparationName(targetName);
    bool matched = false;
    const bool hasNone = names.IndexOf(GBuffer("None")) >= 0;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (MatchesName(names[i])) {
            GOColorantRef reference;
            reference.mSpace = mTarget;
            // The target is a Separation, so its only colorant has index 0.
            reference.mIndex = 0;
            reference.mName = targetName;
            remap.Set(names[i], reference);
            results.Append(targetName);
            matched = true;
            continue;
        }
        // Beside a None colorant the others are taken from their own Separation spaces.
        GOColorSpaceResource* own = hasNone ? deviceN.GetColorantSpace(names[i]) : nullptr;
        if (own != nullptr && own->GetType() == GOColorSpaceResource::kSeparation) {
            GOColorantRef reference;
            reference.mSpace = HeldSpace(own);
            reference.mIndex = 0;
            reference.mName = names[i];
            remap.Set(names[i], reference);
        }
        results.Append(names[i]);
    }
    return matched;
}

// True when the rebuilt space has a different number of colorants, for example two after three.
// Existing samples, palettes and colour values then no longer line up with the components.
bool GOVChangeRemapSpot::Merges(GOColorSpaceResource& space, GOColorSpaceResource& rebuilt) {
    using changeremapspot::ColorantNames;
    return ColorantNames(GOColorSpaceResource::ResolveBaseSpace(&space)).GetCount() !=
           ColorantNames(GOColorSpaceResource::ResolveBaseSpace(&rebuilt)).GetCount();
}

// Returns null when the colour has no value or the value cannot be converted; callers tell the two
// apart by looking at the original colour.
std::unique_ptr<GOColorValue> GOVChangeRemapSpot::RebuiltValue(GOColorSpaceResource& space,
                                                               const GOColorSpec& colour,
                                                               GOColorSpaceResource& rebuilt) {
    if (colour.GetValue() == nullptr)
        return nullptr;
    // With equal counts the components keep their positions, so a clone of the value fits the
    // rebuilt space directly.
    if (!Merges(space, rebuilt))
        return rebuilt.AdoptValue(colour.GetValue()->Clone());
    // Colorants sent to None became one: the value goes through the channel remap.
    auto* base = dynamic_cast<GOSpecialColorSpace*>(GOColorSpaceResource::ResolveBaseSpace(&space));
    GOColorSpaceResource* newBase = GOColorSpaceResource::ResolveBaseSpace(&rebuilt);
    if (base == nullptr || newBase == nullptr)
        return nullptr;
    // The table is built afresh from the same base, target and name settings as in RebuildDeviceN,
    // so the value follows the same mapping as the space.
    GOChannelRemapTable remap;
    GTable<GBuffer> results;
    BuildRemapTable(*base, remap, results);
    GTable<double> components;
    colour.GetValue()->GetComponents(components);
    std::unique_ptr<GOColorNValue> converted;
    RemapColorValue(converted, *base, remap, GOColorNValue(components), *newBase);
    if (!converted)
        return nullptr;
    return rebuilt.AdoptValue(std::move(converted));
}

// Gives the counterpart of a DeviceN space, or of an Indexed or tiling space over one, with the
// matched colorants replaced by the target. Null means leave the object alone: nothing matched,
// the result would be invalid, or construction failed.
GOVChangeRemapSpot::HeldSpace GOVChangeRemapSpot::RebuildDeviceN(GOColorSpaceResource& space) {
    using namespace changeremapspot;
    if (mTarget.IsNull())
        return HeldSpace();
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(&space);
    auto* deviceN = dynamic_cast<GOSpecialColorSpace*>(base);
    if (deviceN == nullptr || base->GetType() != GOColorSpaceResource::kDeviceN)
        return HeldSpace();
    // Keyed by the outer space, not its base: an Indexed space and the plain DeviceN beneath it
    // need different results. Refusals are not cached, so each further object that uses a refused
    // space adds its own record.
    const void* key = &space;
    const auto known = mRebuilt.find(key);
    if (known != mRebuilt.end())
        return known->second.second;
    const GTable<GBuffer> names = ColorantNames(base);
    // A cheap way out for the all-spots mode: the flag tested is the value MatchesName compares
    // with, so without it no colorant could match.
    if (mFromAll && (base->GetColorantKinds() & 8) == 0)
        return HeldSpace();
    GBuffer targetName;
    mTarget->GetSeparationName(targetName);
    GOChannelRemapTable remap;
    GTable<GBuffer> results;
    const bool matched = BuildRemapTable(*deviceN, remap, results);
    if (!matched)
        return HeldSpace();
    HeldSpace refused;
    // An NChannel space describes its process colorants separately, so the spot target may not
    // take a reserved name or that of a process component there. Both refusals are recorded and
    // leave the space unchanged.
    if (IsNChannelColorSpace(*base)) {
        for (const char* reserved : kReservedNames) {
            if (targetName == GBuffer(reserved)) {
                AddInstance(mReservedRecord);
                return refused;
            }
        }
        GTable<GBuffer> process;
        base->GetProcessComponentNames(process);
        if (process.IndexOf(targetName) >= 0) {
            AddInstance(mProcessRecord);
            return refused;
        }
    }
    // Colorant names in a DeviceN space must be unique, except None. A name occurs twice when
    // several sources match or the target was already present: results Silver, Varnish, Silver
    // count 2 and are refused.
    if (targetName != GBuffer("None")) {
        int32_t count = 0;
        for (int32_t i = 0; i < results.GetCount(); ++i)
            count += results[i] == targetName ? 1 : 0;
        if (count > 1) {
            AddInstance(mSeveralRecord);
            return refused;
        }
    }
    const GADoc doc = CurrentDoc();
    HeldSpace rebuilt;
    BuildRemappedSpace(rebuilt, doc, *base, remap, true);
    if (rebuilt.IsNull())
        return HeldSpace();
    HeldSpace result;
    // The rebuilt space is used directly if the object named the DeviceN itself; otherwise the
    // Indexed or tiling wrapper is recreated around it.
    if (&space == base) {
        result = rebuilt;
    } else if (space.GetType() == GOColorSpaceResource::kIndexed) {
        // A palette of the old colorants does not fit fewer ones.
        if (Merges(*base, *rebuilt))
            return HeldSpace();
        // Works on a clone, so objects that still use the original Indexed space are unaffected.
        GOCloneStrategyDeepRes strategy(doc, false);
        const HeldSpace copy(dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(&space)));
        if (auto* indexed = dynamic_cast<GOIndexedSpace*>(copy.Get())) {
            indexed->SetBaseSpace(rebuilt.Get());
            result = copy;
        }
    } else if (space.GetType() == GOColorSpaceResource::kUncoloredTilingPattern) {
        result = Rewrapped(space, *rebuilt);
    }
    // Holding the source space keeps its address, which serves as the key, from being reused while
    // the entry exists.
    if (!result.IsNull())
        mRebuilt[key] = {HeldSpace(&space), result};
    return result;
}

// Remaps the fill or the stroke colour of one element and returns whether it was set. The element
// is written only at the end, so a failure on the way leaves its colour intact.
template <class Element>
bool GOVChangeRemapSpot::ChangeSide(Element& element, bool fill, int32_t objectKind) {
    const GOColorSpec colour = fill ? element.GetFillColor() : element.GetStrokeColor();
    GOColorSpaceResource* space = colour.GetColorSpace();
    if (space == nullptr)
        return false;
    GOColorSpec remapped;
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    // Moving a DeviceN colour to a spot changes the space and not just the value; the remaining
    // cases are solved by RemapValue from the colour alone.
    if (mType == kToSpot && base != nullptr && base->GetType() == GOColorSpaceResource::kDeviceN) {
        const HeldSpace rebuilt = RebuildDeviceN(*space);
        if (rebuilt.IsNull())
            return false;
        std::unique_ptr<GOColorValue> value = RebuiltValue(*space, colour, *rebuilt);
        // A missing value is fine if the colour had none to begin with; otherwise the conversion
        // failed and the old colour stays.
        if (colour.GetValue() != nullptr && !value)
            return false;
        remapped = GOColorSpec(rebuilt.Get(), std::move(value));
    } else if (!RemapValue(element, colour, objectKind, remapped)) {
        return false;
    }
    if (fill)
        element.SetFillColor(remapped);
    else
        element.SetStrokeColor(remapped);
    return true;
}

// Called once per object that really changed: it counts the finding, marks the innermost content
// as changed and supplies the return code.
int32_t GOVChangeRemapSpot::Changed() {
    AddOwnInstance();
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    return changeremapspot::kChanged;
}

template <class Element>
int32_t GOVChangeRemapSpot::ChangeElement(Element& element, int32_t objectKind) {
    // The stop state is read and cleared before any early return, so it cannot carry over to the
    // next element. If it was set, the element is reported as changed even when no colour is
    // remapped here.
    bool changed = GetProcessingStrategy().TestAndClearStop();
    // The cell of an uncoloured pattern paints in the colour that selects the pattern, which
    // is remapped where it is used; the cell itself holds no colour.
    if (auto* cell = dynamic_cast<GOTilingPatternContent*>(GOContextStack::TopContent()))
        if (!cell->IsColored())
            return changed ? changeremapspot::kChanged : 0;
    // Fill and stroke are combined into one flag, so an element remapped on both sides counts as
    // one finding.
    bool remapped = false;
    if (mChangeFill && changeremapspot::IsFilled(element))
        remapped = ChangeSide(element, true, objectKind);
    // ChangeSide stands to the left of the || on purpose: the other way round, a remapped fill
    // would short-circuit the test and the stroke would keep its old spot.
    if (mChangeStroke && changeremapspot::IsStroked(element))
        remapped = ChangeSide(element, false, objectKind) || remapped;
    if (remapped)
        return Changed();
    return changed ? changeremapspot::kChanged : 0;
}

int32_t GOVChangeRemapSpot::ChangePath(GOPath* path) {
    return path != nullptr ? ChangeElement(*path, changeremapspot::kPathKind) : 0;
}

int32_t GOVChangeRemapSpot::ChangeText(GOText* text) {
    return text != nullptr ? ChangeElement(*text, changeremapspot::kTextKind) : 0;
}

// Serves image resources and inline images alike. Returns 0 if the image is left as it is.
int32_t GOVChangeRemapSpot::ChangeImageColor(GOImageInterface& image) {
    using namespace changeremapspot;
    // Images and stencil masks are painted with nonstroking colour, so they follow the fill
    // switch.
    if (!mChangeFill)
        return 0;
    // A stencil mask has no colour samples; its single paint colour is remapped the way ChangeSide
    // does it for an element.
    if (image.IsImageMask()) {
        const GOColorSpec colour = image.GetStencilColor();
        GOColorSpaceResource* space = colour.GetColorSpace();
        if (space == nullptr)
            return 0;
        GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
        GOColorSpec remapped;
        if (mType == kToSpot && base != nullptr &&
            base->GetType() == GOColorSpaceResource::kDeviceN) {
            const HeldSpace rebuilt = RebuildDeviceN(*space);
            if (rebuilt.IsNull())
                return 0;
            std::unique_ptr<GOColorValue> value = RebuiltValue(*space, colour, *rebuilt);
            if (colour.GetValue() != nullptr && !value)
                return 0;
            remapped = GOColorSpec(rebuilt.Get(), std::move(value));
        } else {
            // RemapValue reads the rendering intent, transfer functions and similar state from a
            // GOElement, so an image that is not one is left unchanged.
            auto* element = dynamic_cast<GOElement*>(&image);
            if (element == nullptr || !RemapValue(*element, colour, kStencilKind, remapped))
                return 0;
        }
        image.SetStencilColor(remapped);
        return Changed();
    }
    GOColorSpaceResource* space = image.GetColorSpace();
    if (space == nullptr)
        return 0;
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    if (base == nullptr)
        return 0;
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const bool indexed = space->GetType() == GOColorSpaceResource::kIndexed;
    if (mType == kToSpot && base->GetType() == GOColorSpaceResource::kDeviceN) {
        const HeldSpace rebuilt = RebuildDeviceN(*space);
        // Samples of the old colorants do not fit fewer ones.
        if (rebuilt.IsNull() || Merges(*space, *rebuilt))
            return 0;
        // Only the space is exchanged. The samples stay valid because the number and order of the
        // colorants are the same.
        image.SetColorSpace(rebuilt.Get());
        return Changed();
    }
    const int32_t baseType = base->GetType();
    if ((baseType != GOColorSpaceResource::kSeparation &&
         baseType != GOColorSpaceResource::kDeviceN) ||
        !SpaceMatches(*base))
        return 0;
    bool changed = false;
    switch (mType) {
    case kToGray:
        // With one colorant, inverting the samples gives the gray levels; several colorants have
        // to be combined by a real conversion.
        if (baseType == GOColorSpaceResource::kSeparation || ColorantNames(base).GetCount() == 1)
            changed = image.ApplyFilter(std::make_unique<SpotToGrayFilter>(nullptr));
        else
            changed = ConvertColorSpaceResource(image, *factory.GetDeviceGraySpace());
        break;
    case kToEquivalent:
        changed = ConvertColorSpaceResource(image, *factory.GetDeviceCMYKSpace());
        break;
    // DeviceN was dealt with above, so the base is a Separation here. The samples are kept and
    // read as tints of the target: a sample of 0.3 now prints 30 percent of the new spot.
    case kToSpot: {
        if (mTarget.IsNull())
            return 0;
        if (indexed) {
            const HeldSpace converted = ConvertedIndexed(*space);
            if (converted.IsNull())
                return 0;
            image.SetColorSpace(converted.Get());
        } else {
            image.SetColorSpace(mTarget.Get());
        }
        changed = true;
        break;
    }
    default:
        break;
    }
    return changed ? Changed() : 0;
}

int32_t GOVChangeRemapSpot::ChangeImage(GOImage* image) {
    return image != nullptr ? ChangeImageColor(*image) : 0;
}

int32_t GOVChangeRemapSpot::ChangeInlineImage(GOInlineImage* image) {
    return image != nullptr ? ChangeImageColor(*image) : 0;
}

// Shadings can only exchange one space for another that takes the same components, because their
// colour data is not recalculated here.
int32_t GOVChangeRemapSpot::ChangeShading(GOShading* shading) {
    if (shading == nullptr)
        return 0;
    GOColorSpaceResource* space = shading->GetColorSpace();
    if (space == nullptr)
        return 0;
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    if (base == nullptr)
        return 0;
    HeldSpace replacement;
    if (mType == kToSpot && base->GetType() == GOColorSpaceResource::kDeviceN) {
        replacement = RebuildDeviceN(*space);
        // A space with fewer colorants would not match the component count of the shading's
        // colours, so the replacement is dropped.
        if (!replacement.IsNull() && Merges(*space, *replacement))
            replacement = HeldSpace();
    } else if (base->GetType() == GOColorSpaceResource::kSeparation && SpaceMatches(*base)) {
        // Gray and CMYK targets would need the shading's colours converted. The matched shading is
        // recorded instead and keeps its space.
        if (mType != kToSpot) {
            AddInstance(mShadingRecord);
            return 0;
        }
        // The target may be null here if PrepareRun could not create it; the check below then
        // leaves the shading alone.
        replacement =
            space->GetType() == GOColorSpaceResource::kIndexed ? ConvertedIndexed(*space) : mTarget;
    }
    // The shading can refuse the new space, in which case no finding is counted.
    if (replacement.IsNull() || !shading->SetColorSpace(replacement.Get()))
        return 0;
    return Changed();
}

// The registered instance comes from the default constructor, so it starts with the default
// settings declared there.
void CreateChangeRemapSpot(GOVisitorRegistration&) {
    Register(new GOVChangeRemapSpot());
}
