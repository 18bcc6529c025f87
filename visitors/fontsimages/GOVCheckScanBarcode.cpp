/*
 * Renders the visible area of a page to a gray raster, scans it for barcodes and reports either
 * the barcodes found or the lack of a matching one. CheckPage measures, renders and scans, then
 * hands the results to Report with the matrix that leads back to page coordinates.
 * ConfigurationCreated has to run before that, as it creates the two records Report logs to. While
 * a barcode is being logged, mFoundArea and mFoundSerial hold its place, and CurrentObjectID turns
 * them into the identity of the finding. The enabled barcode types travel only in the tagged
 * record and have no published key.
 */
#include "visitors/fontsimages/GOVCheckScanBarcode.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/platform/GSystemFunctions.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrValueString.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOBarcodeScanner.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {
namespace checkscanbarcode {

const int32_t kPageKind = 3;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kNameMessage = 475840;
const int32_t kNoTypeMessage = 475841;
const int32_t kNoValueMessage = 475842;
const int32_t kDescriptionMessage = 475843;
const int32_t kDescriptionValueMessage = 475844;
const int32_t kDescriptionTypeMessage = 475845;
const int32_t kDescriptionTypeValueMessage = 475846;
const int32_t kFoundMessage = 4312020;
const int32_t kNotFoundMessage = 4312021;
const int32_t kNotFoundTypeMessage = 4312022;
const int32_t kNotFoundValueMessage = 4312023;
const int32_t kNotFoundTypeValueMessage = 4312024;

const int32_t kDefaultResolution = 300;
// Two pixels at 72 units per inch.
const double kMarginUnits = 144.0;

const GBuffer kResolutionKey("Resolution");
const GBuffer kMultipleKey("Multiple");
const GBuffer kRotatedKey("Rotated");
const GBuffer kTryHarderKey("TryHarder");
const GBuffer kCheckValueKey("CheckValue");
const GBuffer kValueKey("Value");
const GBuffer kLogTypeKey("LogType");

// The type argument must match the one LoadSettings passes to GetValueAs for the same key.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// A rectangle with an edge at infinity covers something however thin it is.
bool IsFiniteAndFlat(const GRectBase<double>& area) {
    const bool finite = std::isfinite(area.mX0) && std::isfinite(area.mY0) &&
                        std::isfinite(area.mX1) && std::isfinite(area.mY1);
    // Only an exact zero counts: an area from x 10 to 10 is flat, one from 10 to 10.001 is not.
    return finite && (area.mX1 - area.mX0 == 0 || area.mY1 - area.mY0 == 0);
}

} // namespace checkscanbarcode
} // namespace

GOVCheckScanBarcode::GOVCheckScanBarcode()
    : mResolution(checkscanbarcode::kDefaultResolution), mMultiple(false), mRotated(false),
      mTryHarder(false), mCheckValue(false), mLogType(kLogFound) {
    using namespace checkscanbarcode;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    // A new check starts with every type the scanner names enabled; ReadSettings replaces this map
    // completely.
    for (const auto& format : GetBarcodeTypeNames())
        mFormats[format.first] = true;
}

// The area and serial number of a finding are not copied, since they matter only while Report is
// logging.
GOVCheckScanBarcode::GOVCheckScanBarcode(const GOVCheckScanBarcode& other)
    : GOVDefaultCheck(other), mResolution(other.mResolution), mMultiple(other.mMultiple),
      mRotated(other.mRotated), mTryHarder(other.mTryHarder), mFormats(other.mFormats),
      mCheckValue(other.mCheckValue), mValue(other.mValue), mLogType(other.mLogType),
      mFoundRecord(other.mFoundRecord), mNotFoundRecord(other.mNotFoundRecord) {}

GOVCheckScanBarcode::~GOVCheckScanBarcode() = default;

GOVisitorBase* GOVCheckScanBarcode::Clone() const {
    return new GOVCheckScanBarcode(*this);
}

const std::map<int32_t, GString>& GOVCheckScanBarcode::GetBarcodeTypeNames() {
    return GOBarcodeScanner::FormatNames();
}

// Throws std::out_of_range for a code the map does not hold. After ReadSettings the map has only
// the codes of the record, so a type known to the scanner may be absent.
bool GOVCheckScanBarcode::IsBarcodeTypeEnabled(int32_t code) const {
    return mFormats.at(code);
}

void GOVCheckScanBarcode::SetBarcodeTypeEnabled(int32_t code, bool enabled) {
    mFormats[code] = enabled;
}

// Gives a name only when exactly one type is enabled. No enabled type, a second one, or one
// without a name all give an empty string, which callers take as the cue for the general message.
GString GOVCheckScanBarcode::SingleSelectedTypeName() const {
    const std::map<int32_t, GString>& names = GetBarcodeTypeNames();
    const GString* single = nullptr;
    for (const auto& entry : mFormats) {
        if (!entry.second)
            continue;
        if (single)
            return GString();
        // A stored code the table does not name has no name to show.
        const auto named = names.find(entry.first);
        if (named == names.end() || named->second.IsEmpty())
            return GString();
        // Points into the scanner's name table, not into a temporary, so it stays valid until the
        // copy is returned.
        single = &named->second;
    }
    return single ? *single : GString();
}

void GOVCheckScanBarcode::GetName(GString& out) const {
    LookupLocalizedString(checkscanbarcode::kNameMessage, out);
}

void GOVCheckScanBarcode::GetDescription(GString& out) const {
    using namespace checkscanbarcode;
    const GString single = SingleSelectedTypeName();
    if (single.IsEmpty()) {
        LookupLocalizedString(mCheckValue ? kDescriptionValueMessage : kDescriptionMessage, out);
        if (mCheckValue)
            out.ReplaceArgs(mValue);
        return;
    }
    LookupLocalizedString(mCheckValue ? kDescriptionTypeValueMessage : kDescriptionTypeMessage,
                          out);
    // The type comes first and the value second, matching the order of the message's arguments.
    if (mCheckValue)
        out.ReplaceArgs(single, mValue);
    else
        out.ReplaceArgs(single);
}

bool GOVCheckScanBarcode::Validate(GString& why) const {
    using namespace checkscanbarcode;
    // An empty value is accepted when a variable is bound to it, as the text then comes from the
    // binding. This test comes first, so its message wins when no type is enabled either.
    if (mCheckValue && mValue.IsEmpty() && !GetVariableBindings().Find(GName("Value"))) {
        LookupLocalizedString(kNoValueMessage, why);
        return false;
    }
    for (const auto& entry : mFormats)
        if (entry.second)
            return true;
    LookupLocalizedString(kNoTypeMessage, why);
    return false;
}

// The order matters: the page select and kOr must come before the clone, so that the check runs on
// the combined selection, and kRemoveTop must come last to match the kDuplicateTop at the start.
void GOVCheckScanBarcode::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    GOVSelectPageIfObjSel(true).ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVCheckScanBarcode::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteBool(kMultipleTag, mMultiple);
    record.WriteBool(kRotatedTag, mRotated);
    record.WriteBool(kTryHarderTag, mTryHarder);
    record.WriteBool(kCheckValueTag, mCheckValue);
    record.WriteText(kValueTag, mValue);
    record.WriteLong(kLogTypeTag, mLogType);
    record.WriteLong(kFormatCountTag, int32_t(mFormats.size()));
    // Each type takes two consecutive tags, the code and then its state. Three types fill
    // kFirstFormatTag to kFirstFormatTag + 5, in ascending order of code because the map is
    // sorted.
    int32_t tag = kFirstFormatTag;
    for (const auto& entry : mFormats) {
        record.WriteLong(tag, entry.first);
        record.WriteBool(tag + 1, entry.second);
        tag += 2;
    }
}

void GOVCheckScanBarcode::ResetForReading() {
    mResolution = checkscanbarcode::kDefaultResolution;
    mMultiple = false;
    mRotated = false;
    mTryHarder = false;
    // Unlike the constructor, this leaves no type enabled. A record without type entries therefore
    // gives a check that Validate turns down.
    mFormats.clear();
    mCheckValue = false;
    mValue = GString();
    mLogType = kLogFound;
}

bool GOVCheckScanBarcode::ReadSettings(const GOTaggedRecord& record) {
    ResetForReading();
    // Any other version leaves the values from ResetForReading, which are still published below.
    if (ReadVersions(record) == 1) {
        record.ReadLong(kResolutionTag, mResolution);
        record.ReadBool(kMultipleTag, mMultiple);
        record.ReadBool(kRotatedTag, mRotated);
        record.ReadBool(kTryHarderTag, mTryHarder);
        record.ReadBool(kCheckValueTag, mCheckValue);
        record.ReadText(kValueTag, mValue);
        record.ReadLong(kLogTypeTag, mLogType);
        int32_t count = 0;
        record.ReadLong(kFormatCountTag, count);
        // Each entry takes two tags. The count comes from the file: an entry with neither tag
        // reads as code 0, disabled, and ends the entries, so that a count of two thousand
        // million does not walk two thousand million absent tags.
        const int64_t last = (int64_t(INT32_MAX) - kFirstFormatTag) / 2;
        for (int64_t i = 0; i < count && i <= last; ++i) {
            const int32_t tag = int32_t(kFirstFormatTag + 2 * i);
            int32_t code = 0;
            bool enabled = false;
            const bool stored = record.Has(tag) || record.Has(tag + 1);
            record.ReadLong(tag, code);
            record.ReadBool(tag + 1, enabled);
            // The first entry for a code wins: emplace ignores a later duplicate, so code 4
            // enabled and then code 4 disabled stays enabled.
            mFormats.emplace(code, enabled);
            if (!stored)
                break;
        }
    }
    PublishValues();
    return true;
}

void GOVCheckScanBarcode::PublishDefaults() {
    using namespace checkscanbarcode;
    DeclareSetting(kResolutionKey, Value<int32_t>(mResolution));
    DeclareSetting(kMultipleKey, Value<bool>(mMultiple));
    DeclareSetting(kRotatedKey, Value<bool>(mRotated));
    DeclareSetting(kTryHarderKey, Value<bool>(mTryHarder));
    DeclareSetting(kCheckValueKey, Value<bool>(mCheckValue));
    DeclareSetting(kValueKey, Value<GString>(mValue));
    // Published as the enumeration and not as the integer it is written as in the record;
    // LoadSettings asks for LogType in turn.
    DeclareSetting(kLogTypeKey, Value<LogType>(LogType(mLogType)));
}

void GOVCheckScanBarcode::PublishValues() {
    using namespace checkscanbarcode;
    SetSetting(kResolutionKey, Value<int32_t>(mResolution));
    SetSetting(kMultipleKey, Value<bool>(mMultiple));
    SetSetting(kRotatedKey, Value<bool>(mRotated));
    SetSetting(kTryHarderKey, Value<bool>(mTryHarder));
    SetSetting(kCheckValueKey, Value<bool>(mCheckValue));
    SetSetting(kValueKey, Value<GString>(mValue));
    SetSetting(kLogTypeKey, Value<LogType>(LogType(mLogType)));
}

// Each null result keeps the current member. The types are not touched, as they have no key.
void GOVCheckScanBarcode::LoadSettings() {
    using namespace checkscanbarcode;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kResolutionKey).Get()))
        mResolution = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kMultipleKey).Get()))
        mMultiple = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kRotatedKey).Get()))
        mRotated = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kTryHarderKey).Get()))
        mTryHarder = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckValueKey).Get()))
        mCheckValue = *value;
    if (const GString* value = GetValueAs<GString>(GetSetting(kValueKey).Get()))
        mValue = *value;
    if (const LogType* value = GetValueAs<LogType>(GetSetting(kLogTypeKey).Get()))
        mLogType = *value;
}

void GOVCheckScanBarcode::ConfigurationCreated() {
    using namespace checkscanbarcode;
    // Two records are needed because a found barcode and a missing one carry different messages
    // and values. Either may come back null, which the code below and Report allow for.
    mFoundRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mFoundRecord)
        SetRecordMessage(mFoundRecord, kFoundMessage);
    mNotFoundRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (!mNotFoundRecord)
        return;
    // The wording depends on the types and the value at this moment, so settings have to be loaded
    // before this call.
    const GString single = SingleSelectedTypeName();
    const int32_t message = single.IsEmpty()
                                ? (mCheckValue ? kNotFoundValueMessage : kNotFoundMessage)
                                : (mCheckValue ? kNotFoundTypeValueMessage : kNotFoundTypeMessage);
    SetRecordMessage(mNotFoundRecord, message);
    if (!IsRecordEnabled(mNotFoundRecord))
        return;
    const GName type("BarcodeType");
    // A missing barcode has no scan result to take its type or value from, so both are fixed in
    // the record here. The found record gets them from each result in Report.
    if (!single.IsEmpty() && IsKeyEnabled(mNotFoundRecord, type))
        SetRecordConstant(mNotFoundRecord, type, new GrValueString(single));
    if (mCheckValue)
        AddReportStringValue(mNotFoundRecord, GName("BarcodeValue"), mValue);
}

GrObjectIDPtr GOVCheckScanBarcode::CurrentObjectID() {
    // A default rectangle marks that no barcode is being logged, and the finding then belongs to
    // the object the base class names.
    if (mFoundArea.IsNearlyEqual(GRectBase<double>()))
        return GOVDefaultCheck::CurrentObjectID();
    return GrObjectIDPtr(new GrAreaID(mFoundArea, mFoundSerial));
}

// Has to follow each logged barcode; otherwise a later finding would be given the area of an
// earlier one.
void GOVCheckScanBarcode::ClearFoundArea() {
    mFoundArea = GRectBase<double>();
    mFoundSerial = 0;
}

std::map<int32_t, bool> GOVCheckScanBarcode::ReaderFormats() const {
    // A stored code the table does not name stays in the map for the record, but the reader,
    // which refuses a whole scan over one code it does not know, never sees it.
    std::map<int32_t, bool> formats;
    for (const auto& entry : mFormats)
        if (GOBarcodeScanner::IsNamedFormat(entry.first))
            formats.insert(entry);
    return formats;
}

int32_t GOVCheckScanBarcode::RenderResolution() const {
    // Stored resolutions are not range checked, and CheckPage divides by this value: 0 and -5 both
    // become 1, while 300 stays 300.
    return mResolution < 1 ? 1 : mResolution;
}

void GOVCheckScanBarcode::CheckPage(GOPage* page) {
    using namespace checkscanbarcode;
    if (page == nullptr)
        return;
    const GProgressSection section(0);
    // Both scope objects need names, as a temporary would end at once instead of covering the
    // rendering and the scan.
    const GCColorSettingsScope unmanaged;

    GRectBase<double> area;
    GOVGetClippedBoundingBox boxes(true, true, &area);
    // Processing the page fills area through the pointer given to the visitor, so area must not be
    // used before this call.
    page->Process(boxes);
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    // From here on the area is in the space the page matrix leads to, which is also the space of
    // the bounds the scan returns.
    area.Transform(pageMatrix);

    GTable<GOBarcodeScanResult> results;
    // A flat area skips rendering and leaves the results empty. Report still runs, so a page with
    // nothing on it can be reported as lacking a barcode.
    if (!IsFiniteAndFlat(area)) {
        const int32_t resolution = RenderResolution();
        // At 300 pixels per inch this is 144 / 300 = 0.48 units, and one pixel is 72 / 300 = 0.24
        // units. The margin keeps a barcode at the very edge from touching the border of the
        // raster.
        const double margin = kMarginUnits / double(resolution);
        area = GRectBase<double>(area.mX0 - margin, area.mY0 - margin, area.mX1 + margin,
                                 area.mY1 + margin);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        const GOColorSpec gray(factory ? factory->GetDeviceGraySpace() : nullptr);
        const uint8_t options[2] = {1, 1};
        GprRenderedImage::GuardHolder noGuard;
        GprRenderedImage raster(page, area, GprResolutionSettings(double(resolution)), gray, 0,
                                options, noGuard);
        // Reads from the raster through a pointer, so the raster must be declared first and
        // outlive it.
        GprRenderedImageOutputPreviewStream rows(&raster);
        int32_t width = 0;
        int32_t height = 0;
        raster.GetPixelSize(width, height);
        GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), rows, width, height, area,
                               mMultiple || mCheckValue, mRotated, mTryHarder, ReaderFormats(),
                               results);
    }
    // A copy is inverted to undo the transform applied to the area, so that findings are placed in
    // page coordinates.
    GMatrix toPage = pageMatrix;
    toPage.Invert();
    Report(results, toPage);
}

void GOVCheckScanBarcode::Report(const GTable<GOBarcodeScanResult>& results,
                                 const GMatrix& toPage) {
    if (mLogType == kLogFound) {
        for (int32_t i = 0; i < results.GetCount(); ++i) {
            const GOBarcodeScanResult& result = results[i];
            // Barcodes with another text are passed over and do not count as the one finding
            // allowed when mMultiple is off.
            if (mCheckValue && !(result.mText == mValue))
                continue;
            // The area and serial number must be set before the first LogString, so that the type
            // and the value are logged under the same identity.
            mFoundArea = result.mBounds;
            mFoundArea.Transform(toPage);
            NextSerialNumber(mFoundSerial);
            try {
                LogString(mFoundRecord, GName("BarcodeType"), result.mFormatName);
                LogString(mFoundRecord, GName("BarcodeValue"), result.mText);
            } catch (...) {
                // Without this, an exception would leave the area set, and CurrentObjectID would
                // go on naming this barcode.
                ClearFoundArea();
                throw;
            }
            ClearFoundArea();
            // With mMultiple off, the value B and the results A, B, B, the first result is
            // skipped, the second is logged and the third is never reached.
            if (!mMultiple)
                return;
        }
        return;
    }
    // Any log type other than the two known ones reports nothing.
    if (mLogType != kLogNotFound)
        return;
    // Without a value to check, any barcode is a match. With the value B, a page that holds only A
    // stays unmatched and is reported.
    bool matched = results.GetCount() > 0 && !mCheckValue;
    for (int32_t i = 0; !matched && i < results.GetCount(); ++i)
        matched = results[i].mText == mValue;
    // The record is null when ConfigurationCreated could not create it, so that has to be tested
    // before it is used.
    if (!matched && mNotFoundRecord && IsRecordEnabled(mNotFoundRecord))
        AddInstance(mNotFoundRecord);
}

void CreateCheckScanBarcode(GOVisitorRegistration&) {
    Register(new GOVCheckScanBarcode());
}
