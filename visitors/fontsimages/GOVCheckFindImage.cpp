/*
 * Searches rendered pages for a reference image and reports where it occurs, or that it does not.
 * VisitDocument loads the encoded reference into the matcher mFinder; CheckPage then renders a
 * page, has areas of interest located, lets the matcher search them and passes the matches to
 * Report. Settings are stored in members and can be kept as a tagged record or as published
 * values. ConfigurationCreated must have made the records before anything can be reported. While a
 * match is being added, mFoundArea makes CurrentObjectID identify the area instead of the page.
 */
#include "visitors/fontsimages/GOVCheckFindImage.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GComparator.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "report/values/GrAreaID.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVComputerVisionFindAreasOfInterestSupport.h"
#include "visitors/library/GOVComputerVisionFindImageSupport.h"
#include "visitors/library/GOVComputerVisionSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
namespace checkfindimage {

const int32_t kPageKind = 3;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kOwnVersion = 1;
const int32_t kCategory = 15;
const int32_t kNameMessage = 476120;
const int32_t kDescriptionExistsMessage = 476121;
const int32_t kDescriptionNotExistsMessage = 476122;
const int32_t kNoLabelMessage = 476123;
const int32_t kNoContentMessage = 476124;
const int32_t kNoRotationMessage = 476130;
const int32_t kReverseRotationMessage = 476131;
const int32_t kRotationBoundsMessage = 476132;
const int32_t kFoundMessage = 4312200;
const int32_t kNotFoundMessage = 4312201;
const int32_t kNotLoadableMessage = 4312202;
const int32_t kTooLittleMessage = 4312205;
const int32_t kLibraryMissingMessage = 4312206;
// VisitDocument maps the result of LoadReference with these two limits: 1 to 10 goes to the not
// loadable record, 11 to the too little record, and other codes give no record.
const int32_t kTooLittleCode = 11;
const int32_t kLastNotLoadableCode = 10;
// One inch around the selected objects, whatever the resolution.
const double kMargin = 72.0;

const GBuffer kLogTypeKey("LogType");
const GBuffer kAmountOperatorKey("AmountCompareOperator");
const GBuffer kAmountValueKey("AmountCompareValue");
const GBuffer kResolutionKey("Resolution");
const GBuffer kLabelKey("Label");
const GBuffer kRestrictSizeKey("RestrictSize");
const GBuffer kBetweenSizeKey("BetweenSize");
const GBuffer kMinSizeKey("MinSize");
const GBuffer kMaxSizeKey("MaxSize");
const GBuffer kRestrictRotationKey("RestrictRotation");
const GBuffer kRotationRangeKey("RotationRange");
const GBuffer kRestrictThresholdKey("RestrictThreshold");
const GBuffer kThresholdOperatorKey("ThresholdOperator");
const GBuffer kThresholdValueKey("ThresholdValue");

// The template argument fixes the type under which a setting is stored, and LoadSettings must ask
// for exactly that type. The log type, for instance, is published as LogType and not as int32_t.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// The initial rotation range of a new check holds the single angle 0. ResetForReading starts from
// an empty range instead, which Validate rejects if rotation is restricted.
GRange SingleRotation() {
    GRange range;
    range.Add(0);
    return range;
}

bool HasEngine() {
    GOVComputerVisionFindImageSupport* hook = GOVComputerVisionFindImageSupport::Instance();
    return hook && hook->IsAvailable();
}

// Rendering a page is worthwhile only if all three supports are present: the general one, the one
// for areas of interest and the matching engine.
bool Available(const GOVComputerVisionSupport* general,
               const GOVComputerVisionFindAreasOfInterestSupport* areas) {
    return general && general->IsAvailable() && areas && areas->IsAvailable() && HasEngine();
}

// Sizes in points to whole pixels, cut toward zero; outside the int range at the range's end.
int32_t PixelsOf(double points, int32_t resolution) {
    // At 300 pixels per inch, 72 points give 300 pixels, and 10 points give 41.67, cut to 41. The
    // limits are tested before the cast because converting an out-of-range double to an integer is
    // undefined in C++.
    const double pixels = std::trunc(points / 72.0 * double(resolution));
    // Written as a negation so that NaN, for which each ordered comparison is false, also enters
    // this branch. It yields 0, while values that are too small yield the lower limit.
    if (!(pixels > -2147483648.0))
        return pixels != pixels ? 0 : INT32_MIN;
    if (pixels >= 2147483647.0)
        return INT32_MAX;
    return int32_t(pixels);
}

} // namespace checkfindimage
} // namespace

GOVCheckFindImage::GOVCheckFindImage()
    : mLogType(kLogFound), mAmountOperator(GComparatorBase::kEqual), mAmountValue(1),
      mResolution(300), mRestrictSize(false), mBetweenSize(true), mMinSize(0), mMaxSize(72),
      mRestrictRotation(false), mRotationRange(checkfindimage::SingleRotation()),
      mRestrictThreshold(false), mThresholdOperator(GComparatorBase::kGreaterThan),
      mThresholdValue(90) {
    using namespace checkfindimage;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    // Publishes the member values set by the initializer list, so those values are the declared
    // defaults.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    MakeFinder();
}

// The copy reports into the same records as the source but gets a matcher of its own, so a
// reference loaded into one does not affect the other. It has no reference until its own
// VisitDocument has run. A new member has to be added to this list by hand.
GOVCheckFindImage::GOVCheckFindImage(const GOVCheckFindImage& other)
    : GOVDefaultCheck(other), mLogType(other.mLogType), mAmountOperator(other.mAmountOperator),
      mAmountValue(other.mAmountValue), mResolution(other.mResolution), mLabel(other.mLabel),
      mVisualContent(other.mVisualContent), mRestrictSize(other.mRestrictSize),
      mBetweenSize(other.mBetweenSize), mMinSize(other.mMinSize), mMaxSize(other.mMaxSize),
      mRestrictRotation(other.mRestrictRotation), mRotationRange(other.mRotationRange),
      mRestrictThreshold(other.mRestrictThreshold), mThresholdOperator(other.mThresholdOperator),
      mThresholdValue(other.mThresholdValue), mFoundRecord(other.mFoundRecord),
      mNotFoundRecord(other.mNotFoundRecord), mNotLoadableRecord(other.mNotLoadableRecord),
      mTooLittleRecord(other.mTooLittleRecord), mLibraryMissingRecord(other.mLibraryMissingRecord) {
    MakeFinder();
}

GOVCheckFindImage::~GOVCheckFindImage() = default;

// The pointer is cleared first, so without an engine it is null, and the methods that use the
// matcher test for that.
void GOVCheckFindImage::MakeFinder() {
    mFinder = nullptr;
    if (checkfindimage::HasEngine())
        GOVComputerVisionFindImageSupport::Instance()->CreateMatcher(mFinder);
}

GOVisitorBase* GOVCheckFindImage::Clone() const {
    return new GOVCheckFindImage(*this);
}

void GOVCheckFindImage::GetName(GString& out) const {
    LookupLocalizedString(checkfindimage::kNameMessage, out);
}

void GOVCheckFindImage::GetDescription(GString& out) const {
    using namespace checkfindimage;
    // A description that speaks of the image needs its label; without one, the name of the check
    // stands in.
    if (mLabel.IsEmpty()) {
        LookupLocalizedString(kNameMessage, out);
        return;
    }
    if (mLogType == kLogFound || mLogType == kLogFoundByAmount)
        LookupLocalizedString(kDescriptionExistsMessage, out);
    else if (mLogType == kLogNotFound)
        LookupLocalizedString(kDescriptionNotExistsMessage, out);
    else
        return;
    out.ReplaceArgs(mLabel);
}

bool GOVCheckFindImage::Validate(GString& why) const {
    using namespace checkfindimage;
    // An empty label is acceptable when a variable is bound to it, because the value then comes
    // from the binding.
    if (mLabel.IsEmpty() && !GetVariableBindings().Find(GName("Label"))) {
        LookupLocalizedString(kNoLabelMessage, why);
        return false;
    }
    if (mVisualContent.Length() == 0) {
        LookupLocalizedString(kNoContentMessage, why);
        return false;
    }
    // The range is examined only when the restriction is switched on here. If the switch itself is
    // bound to a variable, its value is not settled yet and the range is not judged.
    if (!mRestrictRotation || GetVariableBindings().Find(GName("RestrictRotation")))
        return true;
    const int32_t count = mRotationRange.GetIntervalCount();
    if (count == 0) {
        LookupLocalizedString(kNoRotationMessage, why);
        return false;
    }
    // Relative ends are ruled out in all intervals before the bounds are looked at, so the later
    // loop compares plain angles. It accepts whole degrees from 0 to 359; an interval of 350 to
    // 360 is refused.
    for (int32_t i = 0; i < count; ++i)
        if (mRotationRange.StartAt(i).mRelative || mRotationRange.EndAt(i).mRelative) {
            LookupLocalizedString(kReverseRotationMessage, why);
            return false;
        }
    for (int32_t i = 0; i < count; ++i)
        if (mRotationRange.StartAt(i).mValue < 0 || mRotationRange.EndAt(i).mValue > 359) {
            LookupLocalizedString(kRotationBoundsMessage, why);
            return false;
        }
    return true;
}

// The order of the entries matters: the selection steps stand before the check and the step that
// removes the top entry stands after it. The list receives a clone, so this object stays out of
// the run.
void GOVCheckFindImage::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    GOVSelectPageIfObjSel(true).ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

// ReadSettings accepts version 1 alone, so a change to the tags or their meaning has to be made in
// both methods together with the version number. The encoded reference image is stored here too,
// although it is not among the published settings.
void GOVCheckFindImage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{checkfindimage::kOwnVersion});
    record.WriteLong(kLogTypeTag, mLogType);
    record.WriteLong(kAmountOperatorTag, mAmountOperator);
    record.WriteLong(kAmountValueTag, mAmountValue);
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteText(kLabelTag, mLabel);
    record.WriteStringFlagged(kVisualContentTag, mVisualContent,
                              GOTaggedRecord::kBytesAsFlateStream);
    record.WriteBool(kRestrictSizeTag, mRestrictSize);
    record.WriteBool(kBetweenSizeTag, mBetweenSize);
    record.WriteDouble(kMinSizeTag, mMinSize);
    record.WriteDouble(kMaxSizeTag, mMaxSize);
    record.WriteBool(kRestrictRotationTag, mRestrictRotation);
    record.WriteRangeList(kRotationRangeTag, mRotationRange);
    record.WriteBool(kRestrictThresholdTag, mRestrictThreshold);
    record.WriteLong(kThresholdOperatorTag, mThresholdOperator);
    record.WriteLong(kThresholdValueTag, mThresholdValue);
}

// Keep these values equal to those in the constructor, apart from the rotation range, which starts
// empty so that a record being read supplies its own intervals.
void GOVCheckFindImage::ResetForReading() {
    mLogType = kLogFound;
    mAmountOperator = GComparatorBase::kEqual;
    mAmountValue = 1;
    mResolution = 300;
    mLabel = GString();
    mVisualContent = GBuffer();
    mRestrictSize = false;
    mBetweenSize = true;
    mMinSize = 0;
    mMaxSize = 72;
    mRestrictRotation = false;
    mRotationRange = GRange();
    mRestrictThreshold = false;
    mThresholdOperator = GComparatorBase::kGreaterThan;
    mThresholdValue = 90;
}

// Starting from the defaults keeps values of an earlier configuration from leaking in. A record of
// a version other than 1 therefore leaves pure defaults, and that still counts as success. The
// matcher is not touched; it gets the new reference at the next VisitDocument.
bool GOVCheckFindImage::ReadSettings(const GOTaggedRecord& record) {
    ResetForReading();
    if (ReadVersions(record) == 1) {
        record.ReadLong(kLogTypeTag, mLogType);
        record.ReadLong(kAmountOperatorTag, mAmountOperator);
        record.ReadLong(kAmountValueTag, mAmountValue);
        record.ReadLong(kResolutionTag, mResolution);
        record.ReadText(kLabelTag, mLabel);
        record.ReadString(kVisualContentTag, mVisualContent);
        record.ReadBool(kRestrictSizeTag, mRestrictSize);
        record.ReadBool(kBetweenSizeTag, mBetweenSize);
        record.ReadDouble(kMinSizeTag, mMinSize);
        record.ReadDouble(kMaxSizeTag, mMaxSize);
        record.ReadBool(kRestrictRotationTag, mRestrictRotation);
        record.ReadRangeList(kRotationRangeTag, mRotationRange);
        record.ReadBool(kRestrictThresholdTag, mRestrictThreshold);
        record.ReadLong(kThresholdOperatorTag, mThresholdOperator);
        record.ReadLong(kThresholdValueTag, mThresholdValue);
    }
    PublishValues();
    return true;
}

void GOVCheckFindImage::PublishDefaults() {
    using namespace checkfindimage;
    DeclareSetting(kLogTypeKey, Value<LogType>(LogType(mLogType)));
    DeclareSetting(kAmountOperatorKey, Value<int32_t>(mAmountOperator));
    DeclareSetting(kAmountValueKey, Value<int32_t>(mAmountValue));
    DeclareSetting(kResolutionKey, Value<int32_t>(mResolution));
    DeclareSetting(kLabelKey, Value<GString>(mLabel));
    DeclareSetting(kRestrictSizeKey, Value<bool>(mRestrictSize));
    DeclareSetting(kBetweenSizeKey, Value<bool>(mBetweenSize));
    DeclareSetting(kMinSizeKey, Value<double>(mMinSize));
    DeclareSetting(kMaxSizeKey, Value<double>(mMaxSize));
    DeclareSetting(kRestrictRotationKey, Value<bool>(mRestrictRotation));
    DeclareSetting(kRotationRangeKey, Value<GRange>(mRotationRange));
    DeclareSetting(kRestrictThresholdKey, Value<bool>(mRestrictThreshold));
    DeclareSetting(kThresholdOperatorKey, Value<int32_t>(mThresholdOperator));
    DeclareSetting(kThresholdValueKey, Value<int32_t>(mThresholdValue));
}

// Uses the same keys and types as PublishDefaults but sets values instead of declaring them, so a
// new setting has to be added to both and to LoadSettings.
void GOVCheckFindImage::PublishValues() {
    using namespace checkfindimage;
    SetSetting(kLogTypeKey, Value<LogType>(LogType(mLogType)));
    SetSetting(kAmountOperatorKey, Value<int32_t>(mAmountOperator));
    SetSetting(kAmountValueKey, Value<int32_t>(mAmountValue));
    SetSetting(kResolutionKey, Value<int32_t>(mResolution));
    SetSetting(kLabelKey, Value<GString>(mLabel));
    SetSetting(kRestrictSizeKey, Value<bool>(mRestrictSize));
    SetSetting(kBetweenSizeKey, Value<bool>(mBetweenSize));
    SetSetting(kMinSizeKey, Value<double>(mMinSize));
    SetSetting(kMaxSizeKey, Value<double>(mMaxSize));
    SetSetting(kRestrictRotationKey, Value<bool>(mRestrictRotation));
    SetSetting(kRotationRangeKey, Value<GRange>(mRotationRange));
    SetSetting(kRestrictThresholdKey, Value<bool>(mRestrictThreshold));
    SetSetting(kThresholdOperatorKey, Value<int32_t>(mThresholdOperator));
    SetSetting(kThresholdValueKey, Value<int32_t>(mThresholdValue));
}

void GOVCheckFindImage::LoadSettings() {
    using namespace checkfindimage;
    if (const LogType* value = GetValueAs<LogType>(GetSetting(kLogTypeKey).Get()))
        mLogType = *value;
    // The two comparison operators differ from the other settings: if the value is absent or has
    // another type they become 0, whereas the others keep what they had.
    const int32_t* amountOperator = GetValueAs<int32_t>(GetSetting(kAmountOperatorKey).Get());
    mAmountOperator = amountOperator ? *amountOperator : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kAmountValueKey).Get()))
        mAmountValue = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolutionKey).Get()))
        mResolution = *value;
    if (const GString* value = GetValueAs<GString>(GetSetting(kLabelKey).Get()))
        mLabel = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kRestrictSizeKey).Get()))
        mRestrictSize = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kBetweenSizeKey).Get()))
        mBetweenSize = *value;
    if (const double* value = GetValueAs<double>(GetSetting(kMinSizeKey).Get()))
        mMinSize = *value;
    if (const double* value = GetValueAs<double>(GetSetting(kMaxSizeKey).Get()))
        mMaxSize = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kRestrictRotationKey).Get()))
        mRestrictRotation = *value;
    if (const GRange* value = GetValueAs<GRange>(GetSetting(kRotationRangeKey).Get()))
        mRotationRange = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kRestrictThresholdKey).Get()))
        mRestrictThreshold = *value;
    const int32_t* thresholdOperator = GetValueAs<int32_t>(GetSetting(kThresholdOperatorKey).Get());
    mThresholdOperator = thresholdOperator ? *thresholdOperator : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kThresholdValueKey).Get()))
        mThresholdValue = *value;
}

void GOVCheckFindImage::ConfigurationCreated() {
    using namespace checkfindimage;
    const GName label("ImageLabel");
    // Findings use the severity of the check, while the three records about a search that could
    // not be made use the report mode and a category of their own.
    mFoundRecord = CreateDefaultRecordConfiguration(GetSeverity());
    mNotFoundRecord = CreateDefaultRecordConfiguration(GetSeverity());
    mNotLoadableRecord = CreateRecordConfiguration(GetReportMode(), kCategory);
    mTooLittleRecord = CreateRecordConfiguration(GetReportMode(), kCategory);
    mLibraryMissingRecord = CreateRecordConfiguration(GetReportMode(), kCategory);
    const struct {
        GrRecordConfiguration* record;
        int32_t message;
        bool labelled;
    } records[] = {
        {mFoundRecord, kFoundMessage, true},
        {mNotFoundRecord, kNotFoundMessage, true},
        {mNotLoadableRecord, kNotLoadableMessage, true},
        {mTooLittleRecord, kTooLittleMessage, true},
        {mLibraryMissingRecord, kLibraryMissingMessage, false},
    };
    for (const auto& entry : records) {
        // A record may not have been created, and the places that add instances test for null as
        // well.
        if (!entry.record)
            continue;
        SetRecordMessage(entry.record, entry.message);
        // The label is written into the records at this point, so it must have its final value.
        // The message about the missing library does not concern a particular image and goes
        // without it.
        if (entry.labelled)
            AddReportStringValue(entry.record, label, mLabel);
    }
}

// Report fills mFoundArea before it adds a match and clears it afterwards. An area that is nearly
// zero therefore means that no match is being added, and the usual object is named.
GrObjectIDPtr GOVCheckFindImage::CurrentObjectID() {
    if (mFoundArea.IsNearlyEqual(GRectBase<double>()))
        return GOVDefaultCheck::CurrentObjectID();
    return GrObjectIDPtr(new GrAreaID(mFoundArea));
}

// Turns a raster into the stored reference. The matcher is asked first, and mVisualContent is
// overwritten only after it has accepted the image, so a refused raster leaves the earlier
// reference in place.
int32_t GOVCheckFindImage::SetVisualContent(const GBuffer& raster, const GRectBase<double>& area) {
    GOVComputerVisionSupport* general = GOVComputerVisionSupport::Instance();
    if (!checkfindimage::HasEngine() || mFinder.IsNull() || !general)
        return kNoEngine;
    GOVComputerVisionImageHandle image;
    general->CreateImageFromRaster(image, raster, area);
    if (image.IsNull())
        return kContentRefused;
    image->Prepare();
    if (!mFinder->AcceptReference(image))
        return kContentRefused;
    image->Encode(mVisualContent);
    return kContentSet;
}

void GOVCheckFindImage::VisitDocument(GODocument* document) {
    using namespace checkfindimage;
    // The missing engine is reported here, once per document visit, instead of on each page, where
    // CheckPage simply returns.
    if (!HasEngine()) {
        if (mLibraryMissingRecord && IsRecordEnabled(mLibraryMissingRecord))
            AddInstance(mLibraryMissingRecord);
    } else if (!mFinder.IsNull()) {
        GOVComputerVisionImageHandle image;
        if (GOVComputerVisionSupport* general = GOVComputerVisionSupport::Instance())
            general->CreateImageFromData(image, mVisualContent, 0);
        // The reference is loaded again for each document, before the base class goes on. If
        // loading fails, the reason is reported here and HasReference lets CheckPage skip the
        // pages.
        const int32_t code = mFinder->LoadReference(image);
        GrRecordConfiguration* record = code >= 1 && code <= kLastNotLoadableCode
                                            ? mNotLoadableRecord
                                            : (code == kTooLittleCode ? mTooLittleRecord : nullptr);
        if (record && IsRecordEnabled(record))
            AddInstance(record);
    }
    GOVDefaultCheck::VisitDocument(document);
}

// Mirrors VisitDocument: there the matcher is prepared before the base class call, here it is
// released from the document after it.
void GOVCheckFindImage::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    if (checkfindimage::HasEngine() && !mFinder.IsNull())
        mFinder->EndDocument();
}

void GOVCheckFindImage::SizeFilter(int32_t& minPixels, int32_t& maxPixels, bool& between) const {
    if (!mRestrictSize) {
        minPixels = 0;
        maxPixels = 0;
        between = true;
        return;
    }
    // The limits are given in points, but the matcher compares pixels of the rendered page, so
    // they are converted with the resolution setting. At 300, limits of 36 and 72 points become
    // 150 and 300 pixels.
    const int32_t a = checkfindimage::PixelsOf(mMinSize, mResolution);
    const int32_t b = checkfindimage::PixelsOf(mMaxSize, mResolution);
    // Limits entered in the wrong order are put right here, so 72 and 36 give the same filter as
    // 36 and 72.
    minPixels = std::min(a, b);
    maxPixels = std::max(a, b);
    between = mBetweenSize;
}

// Similarity is a percentage from 0 to 100. With the default threshold of 90, less than gives 0 to
// 90 and any other operator gives 90 to 100. An unrestricted search accepts the full range.
GRange GOVCheckFindImage::SimilarityRange() const {
    GRange range;
    if (!mRestrictThreshold)
        range.AddFirstLast(0, 100);
    else if (mThresholdOperator == GComparatorBase::kLessThan)
        range.AddFirstLast(0, mThresholdValue);
    else
        range.AddFirstLast(mThresholdValue, 100);
    return range;
}

// Without a restriction, the 360 whole degrees from 0 to 359 stand for a full turn.
GRange GOVCheckFindImage::RotationFilter() const {
    if (mRestrictRotation)
        return mRotationRange;
    GRange range;
    range.AddFirstLast(0, 359);
    return range;
}

// Gives the findings a fixed order that does not depend on how the matcher lists them: by left
// edge, then by mY0. Corners (50, 10), (10, 90) and (10, 20) come out as (10, 20), (10, 90), (50,
// 10). The stable sort keeps equal corners in their original order.
GTable<GRectBase<int32_t>> GOVCheckFindImage::OrderedBoxes(const GTable<FindImageMatch>& matches) {
    std::vector<GRectBase<int32_t>> boxes;
    for (int32_t i = 0; i < matches.GetCount(); ++i)
        boxes.push_back(matches[i].Bounds());
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const GRectBase<int32_t>& a, const GRectBase<int32_t>& b) {
                         return a.mX0 != b.mX0 ? a.mX0 < b.mX0 : a.mY0 < b.mY0;
                     });
    GTable<GRectBase<int32_t>> ordered;
    for (const GRectBase<int32_t>& box : boxes)
        ordered.Append(box);
    return ordered;
}

void GOVCheckFindImage::CheckPage(GOPage* page) {
    using namespace checkfindimage;
    GOVComputerVisionSupport* general = GOVComputerVisionSupport::Instance();
    GOVComputerVisionFindAreasOfInterestSupport* interest =
        GOVComputerVisionFindAreasOfInterestSupport::Instance();
    if (page == nullptr || !Available(general, interest))
        return;
    const GProgressSection section(0);
    // The scope object stays alive until the method returns, so its colour settings cover the
    // rendering and the reading of the raster below.
    const GCColorSettingsScope unmanaged;
    // Tested before rendering, which is the costly part, since no match is possible without a
    // loaded reference.
    if (mFinder.IsNull() || !mFinder->HasReference())
        return;

    GRectBase<double> area;
    // The visitor writes its result through the pointer to area, which is therefore valid after
    // Process has returned.
    GOVGetClippedBoundingBox boxes(true, false, &area);
    page->Process(boxes);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    area.Transform(pageMatrix);
    const bool finite = std::isfinite(area.mX0) && std::isfinite(area.mY0) &&
                        std::isfinite(area.mX1) && std::isfinite(area.mY1);
    // A page whose contents have no width or no height is left here, before Report, so it does not
    // produce a not found instance either.
    if (finite && (area.mX1 - area.mX0 == 0 || area.mY1 - area.mY0 == 0))
        return;
    // The margin has to be added after the test for an empty area, since it would give even an
    // empty area a size. For example, (100, 100, 200, 150) grows to (28, 28, 272, 222).
    area = GRectBase<double>(area.mX0 - kMargin, area.mY0 - kMargin, area.mX1 + kMargin,
                             area.mY1 + kMargin);

    GOObjectFactory* factory = GOObjectFactory::Instance();
    // The page is rendered on a background of zero ink, which is white in CMYK.
    const GOColorSpec white(factory ? factory->GetDeviceCMYKSpace() : nullptr,
                            std::make_unique<GOCMYKValue>(0, 0, 0, 0));
    const uint8_t options[2] = {1, 1};
    GprRenderedImage::GuardHolder noGuard;
    GprRenderedImage raster(page, area,
                            GprResolutionSettings(double(mResolution < 1 ? 1 : mResolution)), white,
                            0, options, noGuard);
    // The stream reads from the raster through a pointer, so the raster is declared first and
    // outlives it. It is also needed later for its image matrix.
    GprRenderedImageOutputPreviewStream stream(&raster,
                                               factory ? factory->GetDeviceRGBSpace() : nullptr);
    int32_t width = 0;
    int32_t height = 0;
    raster.GetPixelSize(width, height);
    GOVComputerVisionImageHandle pageImage;
    general->CreateImageFromStream(pageImage, stream, width, height);

    int32_t minPixels = 0;
    int32_t maxPixels = 0;
    bool between = true;
    SizeFilter(minPixels, maxPixels, between);
    GTable<GRectBase<double>> areas;
    interest->FindAreasOfInterest(pageImage, areas);
    GTable<FindImageMatch> matches;
    GTable<FindImageMatch> others;
    // A search that fails ends here without a report, so it is not mistaken for a page without
    // matches. The second table is filled by the call but not reported.
    if (!mFinder->Find(pageImage, areas, between, minPixels, maxPixels, SimilarityRange(),
                       RotationFilter(), matches, others))
        return;
    GMatrix imageToPage = raster.GetImageMatrix();
    // The area was put through the page matrix before rendering, so the image matrix leads back to
    // that transformed space. Appending the inverse page matrix brings match boxes into the page's
    // own coordinates.
    GMatrix inverse = pageMatrix;
    inverse.Invert();
    imageToPage.Concat(inverse);
    Report(matches, imageToPage);
}

// Chooses between the outcomes by log type. Matches are reported one by one, either
// unconditionally or if their number passes the comparison: with the default of equal to 1, two
// matches add nothing. The remaining log type reports a page on which the count is 0.
void GOVCheckFindImage::Report(const GTable<FindImageMatch>& matches, const GMatrix& imageToPage) {
    const int32_t count = matches.GetCount();
    const bool amountHolds =
        GComparator<double>(mAmountOperator).Compare(double(count), double(mAmountValue));
    if (mLogType == kLogFound || (mLogType == kLogFoundByAmount && amountHolds)) {
        const GTable<GRectBase<int32_t>> boxes = OrderedBoxes(matches);
        for (int32_t i = 0; i < boxes.GetCount(); ++i) {
            mFoundArea = GRectBase<double>(boxes[i].mX0, boxes[i].mY0, boxes[i].mX1, boxes[i].mY1);
            mFoundArea.Transform(imageToPage);
            try {
                if (mFoundRecord && IsRecordEnabled(mFoundRecord))
                    AddInstance(mFoundRecord);
            } catch (...) {
                ClearFoundArea();
                throw;
            }
            ClearFoundArea();
        }
        return;
    }
    // A count that fails the comparison ends here, so this log type does not fall through to the
    // not found record.
    if (mLogType == kLogFoundByAmount)
        return;
    if (count == 0 && mNotFoundRecord && IsRecordEnabled(mNotFoundRecord))
        AddInstance(mNotFoundRecord);
}

void CreateCheckFindImage(GOVisitorRegistration&) {
    Register(new GOVCheckFindImage());
}
