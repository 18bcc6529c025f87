/*
 * Renders each page into ink channels and reports which inks appear only as solids and which
 * appear as tints. CheckPage drives the work: AnalysePage fills mInks with one state per ink, then
 * ReportInks is called once per state to log the names. The ink list is scratch data for a single
 * page and is emptied before and after use. ConfigurationCreated has to run before pages are
 * checked, as it creates the three records for solids, tints and failures. The threshold is a
 * fraction in the member and in stored records, but a percentage in settings and reports.
 */
#include "visitors/colour/GOVCheckForSolidsAndTints.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueTable.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>

namespace {
namespace checksolidsandtints {

const int32_t kVersion = 1;
const int32_t kNameMessage = 476410;
const int32_t kSolidsMessage = 4312680;
const int32_t kTintsMessage = 4312681;
const uint32_t kWorkflowFlags = 4096;
const int32_t kPageKind = 3;
const int32_t kFailureCategory = 15;
// Only the selected objects of the page, as far as they are visible, are drawn.
const int32_t kWithinSelection = 1;
const int32_t kNoAntiAliasing = 0;
const double kResolution = 72.0;
const double kPixelBudget = 51840000.0;
// What rounding each side up to a whole pixel may add before a page counts as too big: a sliver
// of a page would otherwise grow far beyond the budget along its long side.
const int64_t kPixelLimit = 2 * 51840000LL;
// Channel bytes are read in chunks of this many pixels (fewer with very many inks).
const int32_t kChunkPixels = 102400;
const int32_t kManyInksChunkPixels = 1024;
const int32_t kManyInks = 100;

const char* const kProcessInks[] = {"Cyan", "Magenta", "Yellow", "Black"};
const GBuffer kThresholdKey("SolidnessThreshold");
const GName kThresholdConstant("SolidnessThreshold");
const GName kReasonKey("Reason");

} // namespace checksolidsandtints
} // namespace

// The threshold is a fraction of full ink, 1.0 for 100 percent. PublishDefaults reads it, so it is
// set in the initialiser list.
GOVCheckForSolidsAndTints::GOVCheckForSolidsAndTints(double solidnessThreshold)
    : mSolidnessThreshold(solidnessThreshold) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checksolidsandtints::kPageKind));
    SetID(kVisitorID);
    SetFlags(checksolidsandtints::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

// The record members are copied too, so a clone taken after ConfigurationCreated starts with the
// configurations made there.
GOVCheckForSolidsAndTints::GOVCheckForSolidsAndTints(const GOVCheckForSolidsAndTints& other)
    : GOVDefaultCheck(other), mInks(other.mInks), mSolidnessThreshold(other.mSolidnessThreshold),
      mSolids(other.mSolids), mTints(other.mTints), mFailure(other.mFailure) {}

GOVCheckForSolidsAndTints::~GOVCheckForSolidsAndTints() = default;

// Lowers the resolution so that the pixel count stays near the budget. At 72 dpi one unit is one
// pixel, and pixels grow with the square of the resolution, hence the root: a 14400 by 14400 box
// has 207360000 pixels, four times the budget, and gets 72 * sqrt(0.25) = 36 dpi.
double GOVCheckForSolidsAndTints::ResolutionFor(double area) {
    if (!(area > checksolidsandtints::kPixelBudget))
        return checksolidsandtints::kResolution;
    // An unbounded box gives 0, which no rendering accepts.
    return checksolidsandtints::kResolution * std::sqrt(checksolidsandtints::kPixelBudget / area);
}

int32_t GOVCheckForSolidsAndTints::SolidByte(double threshold) {
    const double scaled = std::trunc(threshold * 255.0);
    if (!std::isfinite(scaled))
        return 0;
    // Only the low byte of the value counts, as for a threshold stored in one byte.
    const double wrapped = std::fmod(scaled, 256.0);
    return (int32_t(wrapped) + 256) % 256;
}

GOVisitorBase* GOVCheckForSolidsAndTints::Clone() const {
    return new GOVCheckForSolidsAndTints(*this);
}

int32_t GOVCheckForSolidsAndTints::GetVersion() const {
    return checksolidsandtints::kVersion;
}

void GOVCheckForSolidsAndTints::GetName(GString& out) const {
    LookupLocalizedString(checksolidsandtints::kNameMessage, out);
}

void GOVCheckForSolidsAndTints::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckForSolidsAndTints::Publish(bool declare) {
    // Settings hold a percentage, so a member of 1.0 is published as 100. LoadSettings divides by
    // the same factor.
    const GSharedObject<GValueImp> value(
        new GConcreteValueImp<double>(mSolidnessThreshold * 100.0));
    if (declare)
        DeclareSetting(checksolidsandtints::kThresholdKey, value);
    else
        SetSetting(checksolidsandtints::kThresholdKey, value);
}

void GOVCheckForSolidsAndTints::PublishDefaults() {
    Publish(true);
}

void GOVCheckForSolidsAndTints::PublishValues() {
    Publish(false);
}

void GOVCheckForSolidsAndTints::LoadSettings() {
    // If the setting does not hold a double, the pointer is null and the present threshold stays.
    if (const double* percent =
            GetValueAs<double>(GetSetting(checksolidsandtints::kThresholdKey).Get()))
        mSolidnessThreshold = *percent / 100.0;
}

void GOVCheckForSolidsAndTints::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kThresholdTag, mSolidnessThreshold);
}

bool GOVCheckForSolidsAndTints::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kThresholdTag, mSolidnessThreshold);
    // Passes the threshold just read on to the settings, so that a later LoadSettings does not
    // bring back the earlier one.
    PublishValues();
    return true;
}

void GOVCheckForSolidsAndTints::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The check runs on the pages selected or holding selected objects, and leaves the
    // selection as it found it.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    GOVSelectPageIfObjSel(true).ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    // The run list gets a clone, so the page results are gathered in that copy and not in this
    // object.
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVCheckForSolidsAndTints::ConfigurationCreated() {
    mSolids = CreateRecordConfiguration(GetReportMode(), GetCategory());
    mTints = CreateRecordConfiguration(GetReportMode(), GetCategory());
    mFailure = CreateRecordConfiguration(GetReportMode(), checksolidsandtints::kFailureCategory);
    const std::pair<GrRecordConfiguration*, int32_t> records[] = {
        {mSolids, checksolidsandtints::kSolidsMessage},
        {mTints, checksolidsandtints::kTintsMessage}};
    for (const auto& record : records) {
        if (!record.first)
            continue;
        SetRecordMessage(record.first, record.second);
        // The threshold is written as a constant of the record, once and as it stands now; a later
        // change of the member would not reach the report.
        if (IsRecordEnabled(record.first) &&
            IsKeyEnabled(record.first, checksolidsandtints::kThresholdConstant))
            SetRecordConstant(record.first, checksolidsandtints::kThresholdConstant,
                              new GrValueNumber(mSolidnessThreshold * 100.0));
    }
}

void GOVCheckForSolidsAndTints::AnalysePage(GOPage& page) {
    using namespace checksolidsandtints;
    mInks.RemoveAll();
    const GRectBase<double> box = page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    const double width = std::fabs(box.mX1 - box.mX0);
    const double height = std::fabs(box.mY1 - box.mY0);
    const double area = std::trunc(width * height);
    const double resolution = ResolutionFor(area);
    // A NaN area passes through ResolutionFor as 72 dpi, so it needs the separate finite test. An
    // infinite one fails both.
    if (!std::isfinite(area) || !(resolution > 0.0))
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    GprRenderedImage::PixelSize(box, GprResolutionSettings(resolution), pixelWidth, pixelHeight);
    // Widened to 64 bits before multiplying, as the product may exceed 32 bits. A box 0.5 wide and
    // 200000000 long has an area of 100000000 and gets about 51.8 dpi; rounded up it is 1 by
    // 144000000 pixels, over the limit of 103680000.
    if (int64_t(std::max(pixelWidth, 1)) * std::max(pixelHeight, 1) > kPixelLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);

    // Borrowed by the image, which it outlives.
    GOVRenderingGuardForOptionalContent optionalContent(&page, kWithinSelection);
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = &optionalContent;
    GprRenderedImage image(&page, box, GprResolutionSettings(resolution), kNoAntiAliasing, nullptr,
                           guard);

    // The position in mInks is later used as the channel number, so the order must match the
    // stream: the four process inks first, then the spot inks as the image lists them.
    for (const char* name : kProcessInks)
        mInks.Append(Ink{GBuffer(name), kNotSeen});
    GTable<GprPreviewInk> spots;
    GetPreviewInks(image, spots);
    for (int32_t i = 0; i < spots.GetCount(); ++i)
        mInks.Append(Ink{spots[i].GetName(), kNotSeen});

    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    const int32_t count = mInks.GetCount();
    // Each pixel must have exactly one byte per listed ink. With another stride the bytes would be
    // credited to the wrong inks.
    if (stream.GetStride() != count)
        throw GprSimpleException(GprSimpleException::kNoSpaceGatherer);
    const int32_t chunkPixels = count < kManyInks ? kChunkPixels : kManyInksChunkPixels;
    const int32_t solid = SolidByte(mSolidnessThreshold);
    int32_t tints = 0;
    GBuffer chunk;
    // Tint is a final state, so reading can stop as soon as every ink has reached it.
    while (tints < count) {
        const int32_t read = stream.Read(chunk, chunkPixels * count);
        if (read <= 0)
            break;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(chunk.Data());
        // Chunks hold whole pixels, so every chunk starts at the first ink.
        int32_t channel = 0;
        for (int32_t i = 0; i < read && tints < count; ++i) {
            const int32_t value = bytes[i];
            Ink& ink = mInks[channel];
            // Zero means no ink and changes nothing. A solid byte moves an ink to kOnlySolid, and
            // one tint byte anywhere overrules that for good. With four inks and a limit of 255,
            // the bytes 255 0 0 0 128 0 0 0 make cyan solid at the first pixel and a tint at the
            // second.
            if (value != 0 && ink.mState != kTint) {
                if (value < solid) {
                    ink.mState = kTint;
                    ++tints;
                } else {
                    ink.mState = kOnlySolid;
                }
            }
            if (++channel == count)
                channel = 0;
        }
        // A short read is taken as the end of the image.
        if (read < chunkPixels * count)
            break;
    }
}

void GOVCheckForSolidsAndTints::ReportInks(GrRecordConfiguration* configuration, const char* key,
                                           int32_t state) {
    GTable<GBuffer> names;
    for (int32_t i = 0; i < mInks.GetCount(); ++i)
        if (mInks[i].mState == state)
            names.Append(mInks[i].mName);
    // No instance is added when no ink has the wanted state, so a page without solids gives no
    // solids finding.
    if (names.GetCount() == 0 || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName name(key);
    // The instance is already counted here; a disabled key only drops the list of names.
    if (!IsKeyEnabled(configuration, name))
        return;
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        table->Append(new GrValueBuffer(names[i]));
    AddValue(configuration, name, GrValueRef(table.Get()));
}

void GOVCheckForSolidsAndTints::CheckPage(GOPage* page) {
    try {
        AnalysePage(*page);
    } catch (const GException& failure) {
        // Discards the states gathered before the failure, so that a partly read page is never
        // reported as a result. The report mode then decides whether the failure is dropped,
        // logged in its own record or passed on to the caller.
        mInks.RemoveAll();
        switch (GetReportMode()) {
        case kFailureNotLogged:
            return;
        case kFailureNonCritical:
            LogLocalizedMessage(mFailure, checksolidsandtints::kReasonKey, failure);
            return;
        default:
            throw;
        }
    }
    ReportInks(mSolids, "CategorySolid", kOnlySolid);
    ReportInks(mTints, "CategoryTint", kTint);
    mInks.RemoveAll();
}

void CreateCheckForSolidsAndTints(GOVisitorRegistration&) {
    // The registered check starts at 100 percent, where only the full byte value 255 is solid.
    Register(new GOVCheckForSolidsAndTints(1.0));
}
