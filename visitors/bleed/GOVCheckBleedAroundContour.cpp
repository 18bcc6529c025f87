/*
 * Checks whether artwork along selected contours reaches far enough beyond them and reports where
 * it does not. CheckPage collects the contours, derives a sampling step, builds offset regions and
 * hands them to DetectMissingContourBleed, whose answer becomes a finding with an optional
 * highlight form. The settings exist as members, as tagged record entries and as published
 * settings under text keys; ReadSettings fills the members and publishes them, LoadSettings copies
 * the published values back. ConfigurationCreated stores the configurations that findings are
 * reported through, so it has to run before a document is visited. Without the computer vision
 * hook, a visited document gets one finding and its pages are skipped.
 */
#include "visitors/bleed/GOVCheckBleedAroundContour.h"

#include "core/localization/GProgressSection.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueViewingMode.h"
#include "visitors/bleed/DetectMissingContourBleed.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace checkbleedaroundcontour {

const int32_t kName = 406200;
const uint32_t kFlags = 0xC01F080;
const int32_t kVersion = 1;
const int32_t kAnticipatedFailure = 15;
const int32_t kRoundJoin = 1;
const double kMiterLimit = 10;
const double kAreaPerSample = 100000000;
const double kGrey = 0.7;
const char* const kHighlightingKey = "MissingBleedHighlighting";

// PublishDefaults, PublishValues and LoadSettings share these keys, so a renamed key has to change
// for all three through the constant.
const GBuffer kOffsetKey("Offset");
const GBuffer kUseInnerOffsetKey("UseInnerOffset");
const GBuffer kInnerOffsetKey("InnerOffset");
const GBuffer kMarginKey("Margin");
const GBuffer kWhiteToleranceKey("WhiteTolerance");
const GBuffer kMinSizeKey("MinSize");
const GBuffer kColorKeys[3] = {GBuffer("ColorR"), GBuffer("ColorG"), GBuffer("ColorB")};

// By finding, in the order the configurations are made.
const int32_t kMessages[GOVCheckBleedAroundContour::kFindingCount] = {
    4312350, 4312351, 4312352, 4312358, 4312359, 4312360, 4312353, 4312354, 4312355, 4312361};

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Both conditions count: there may be no instance at all, or an instance that reports itself
// unavailable.
bool HookAvailable() {
    GOVComputerVisionCheckBleedAroundContourSupport* hook =
        GOVComputerVisionCheckBleedAroundContourSupport::Instance();
    return hook != nullptr && hook->IsAvailable();
}

// Each compound grown or shrunk by the distance with round joins, as its filled region; a clear
// ring (IsClearRing) directly.
void OffsetRegions(const GTable<GpgCompound*>& compounds, double distance,
                   GTable<GpgCompound*>& out) {
    for (int32_t i = 0; i < compounds.GetCount(); ++i) {
        if (compounds[i] == nullptr) {
            // Null entries are kept, here and for a failed offset below, so that out gains one
            // entry per input and index i still refers to the same contour in both tables.
            out.Append(nullptr);
            continue;
        }
        const GAutoPtr<GpgCompound> offset = OffsetContour(*compounds[i], IsClearRing(compounds[i]),
                                                           distance, kRoundJoin, kMiterLimit);
        // Release hands the raw pointer to the table, so the caller has to own what out holds;
        // CheckPage passes tables of OwnedCompounds.
        out.Append(offset.Get() ? GpgCompound::Simplify(*offset).Release() : nullptr);
    }
}

// Numbers of content streams, without the locale.
std::string Number(double value) {
    // Text such as nan or inf is no number in a content stream, so such values are written as 0.
    if (!std::isfinite(value))
        value = 0;
    char text[40];
    // Fixed notation is used because PDF numbers have no exponent form; 0.0000001 ends up as 0
    // instead of 1e-07.
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string out(text);
    // Shortens the text: 0.700000 becomes 0.7, and 10.000000 becomes 10 because the stripping
    // stops at the decimal point, which is then dropped too.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    // Tiny negative values round to -0.000000, which the trimming above leaves as -0.
    if (out == "-0")
        out = "0";
    // snprintf follows the C locale and may write a decimal comma, which PDF syntax does not
    // accept.
    for (char& c : out)
        if (c == ',')
            c = '.';
    return out;
}

std::string Matrix(const GMatrix& m) {
    return Number(m.mA) + " " + Number(m.mB) + " " + Number(m.mC) + " " + Number(m.mD) + " " +
           Number(m.mE) + " " + Number(m.mF);
}

GAObject NameObject(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

GAObject NumberObject(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

GAArray NumberArray(const GADoc& doc, std::initializer_list<double> values) {
    GAArray array(doc, GAObjectImp::kCreateDirect);
    for (const double value : values)
        array.Append(NumberObject(doc, value));
    return array;
}

// A graphics state dictionary that sets the blend mode alone; content selects it with the gs
// operator under its resource name.
GADict BlendState(const GADoc& doc, const char* blendMode) {
    GADict state(doc, GAObjectImp::kCreateDirect);
    state.Put(GName("Type"), NameObject(doc, "ExtGState"));
    state.Put(GName("BM"), NameObject(doc, blendMode));
    return state;
}

} // namespace checkbleedaroundcontour

namespace cbac = checkbleedaroundcontour;

// These values agree with PublishDefaults and ResetForReading, so a changed default has to change
// in all three. The white tolerance is the fraction 0.1 here and 10 percent in the published
// setting.
GOVCheckBleedAroundContour::GOVCheckBleedAroundContour()
    : mOffset(kDefaultOffset), mUseInnerOffset(false), mInnerOffset(kDefaultOffset),
      mMargin(kDefaultMargin), mWhiteTolerance(0.1),
      mMinSize(0), mColor{1, 0, 0}, mConfigurations{} {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(cbac::kFlags);
}

GOVCheckBleedAroundContour::~GOVCheckBleedAroundContour() = default;

double GOVCheckBleedAroundContour::GetColor(int32_t channel) const {
    return channel >= 0 && channel < 3 ? mColor[channel] : 0;
}

void GOVCheckBleedAroundContour::SetColor(double red, double green, double blue) {
    mColor[0] = red;
    mColor[1] = green;
    mColor[2] = blue;
}

GrRecordConfiguration* GOVCheckBleedAroundContour::GetConfiguration(int32_t finding) const {
    return finding >= 0 && finding < kFindingCount ? mConfigurations[finding] : nullptr;
}

// Returns the distance between samples, or 0 when there is nothing to sample, and stores the
// sample count if asked. The count follows the smaller of the two offsets when the inner one is in
// use: two per started point, capped at 36. An offset of 8.5 alone gives 2 * 9 = 18 samples and a
// step of about 0.47.
double GOVCheckBleedAroundContour::SampleStep(const GRectBase<double>& mediaBox,
                                              int32_t* samples) const {
    const double m = mUseInnerOffset ? std::min(mOffset, mInnerOffset) : mOffset;
    // No distance beyond the contour: nothing to sample (and no finite step).
    const int32_t n = !(m > 0) ? 0 : m > 18 ? 36 : 2 * int32_t(std::ceil(m));
    // Written before the early return, so the caller also receives a count of 0.
    if (samples)
        *samples = n;
    if (n == 0)
        return 0;
    // Large pages get a coarser step: a media box of 10000 by 10000 gives 1, so the step is at
    // least 1 there, while one of 1000 by 1000 gives 0.01 and rarely matters.
    const double area =
        (mediaBox.mX1 - mediaBox.mX0) * (mediaBox.mY1 - mediaBox.mY0) / cbac::kAreaPerSample;
    const double step = mOffset / n;
    return std::isnan(area) ? step : std::max(step, area);
}

// The background has to differ from the highlight colour, since MakeHighlightForm makes background
// pixels transparent by their colour. Red (1, 0, 0) gets black, 0; pure black gets white, 1.
double GOVCheckBleedAroundContour::BackgroundGrey() const {
    return mColor[0] == 0 && mColor[1] == 0 && mColor[2] == 0 ? 1 : 0;
}

GOVisitorBase* GOVCheckBleedAroundContour::Clone() const {
    return new GOVCheckBleedAroundContour(*this);
}

int32_t GOVCheckBleedAroundContour::GetVersion() const {
    return cbac::kVersion;
}

void GOVCheckBleedAroundContour::GetName(GString& out) const {
    LookupLocalizedString(cbac::kName, out);
}

void GOVCheckBleedAroundContour::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckBleedAroundContour::WriteSettings(const GOTaggedRecord& record) const {
    // ReadSettings compares this version before it reads any other tag, so a change in the meaning
    // of the tags needs a new kVersion.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{cbac::kVersion});
    record.WriteDouble(kOffsetTag, mOffset);
    record.WriteBool(kUseInnerOffsetTag, mUseInnerOffset);
    record.WriteDouble(kInnerOffsetTag, mInnerOffset);
    record.WriteDouble(kMarginTag, mMargin);
    record.WriteDouble(kWhiteToleranceTag, mWhiteTolerance);
    record.WriteDouble(kMinSizeTag, mMinSize);
    record.WriteDouble(kColorRTag, mColor[0]);
    record.WriteDouble(kColorGTag, mColor[1]);
    record.WriteDouble(kColorBTag, mColor[2]);
}

void GOVCheckBleedAroundContour::ResetForReading() {
    mOffset = kDefaultOffset;
    mUseInnerOffset = false;
    mInnerOffset = kDefaultOffset;
    mMargin = kDefaultMargin;
    mWhiteTolerance = 0.1;
    mMinSize = 0;
    SetColor(1, 0, 0);
}

// Starts from the defaults, so a record of another version leaves exactly those, whatever the
// object held before. It returns true in that case as well.
bool GOVCheckBleedAroundContour::ReadSettings(const GOTaggedRecord& record) {
    ResetForReading();
    if (ReadVersions(record) == cbac::kVersion) {
        // A tag that is absent or of another type leaves false or 0.
        auto readDouble = [&record](int32_t tag, double& out) {
            if (!record.ReadDouble(tag, out))
                out = 0;
        };
        readDouble(kOffsetTag, mOffset);
        if (!record.ReadBool(kUseInnerOffsetTag, mUseInnerOffset))
            mUseInnerOffset = false;
        readDouble(kInnerOffsetTag, mInnerOffset);
        readDouble(kMarginTag, mMargin);
        readDouble(kWhiteToleranceTag, mWhiteTolerance);
        readDouble(kMinSizeTag, mMinSize);
        readDouble(kColorRTag, mColor[0]);
        readDouble(kColorGTag, mColor[1]);
        readDouble(kColorBTag, mColor[2]);
    }
    // Brings the published settings into line with the members; without it a later LoadSettings
    // would put the old values back.
    PublishValues();
    return true;
}

void GOVCheckBleedAroundContour::PublishDefaults() {
    DeclareSetting(cbac::kOffsetKey, cbac::DoubleValue(kDefaultOffset));
    DeclareSetting(cbac::kUseInnerOffsetKey, cbac::BoolValue(false));
    DeclareSetting(cbac::kInnerOffsetKey, cbac::DoubleValue(kDefaultOffset));
    DeclareSetting(cbac::kMarginKey, cbac::DoubleValue(kDefaultMargin));
    DeclareSetting(cbac::kWhiteToleranceKey, cbac::DoubleValue(10));
    DeclareSetting(cbac::kMinSizeKey, cbac::DoubleValue(0));
    const double colour[3] = {1, 0, 0};
    for (int32_t c = 0; c < 3; ++c)
        DeclareSetting(cbac::kColorKeys[c], cbac::DoubleValue(colour[c]));
}

void GOVCheckBleedAroundContour::PublishValues() {
    SetSetting(cbac::kOffsetKey, cbac::DoubleValue(mOffset));
    SetSetting(cbac::kUseInnerOffsetKey, cbac::BoolValue(mUseInnerOffset));
    SetSetting(cbac::kInnerOffsetKey, cbac::DoubleValue(mInnerOffset));
    SetSetting(cbac::kMarginKey, cbac::DoubleValue(mMargin));
    // Published as a percentage while the member and the record hold a fraction: 0.25 is published
    // as 25, and LoadSettings divides by 100 again.
    SetSetting(cbac::kWhiteToleranceKey, cbac::DoubleValue(mWhiteTolerance * 100));
    SetSetting(cbac::kMinSizeKey, cbac::DoubleValue(mMinSize));
    for (int32_t c = 0; c < 3; ++c)
        SetSetting(cbac::kColorKeys[c], cbac::DoubleValue(mColor[c]));
}

// A setting that yields no value of the expected type leaves its member as it was, unlike
// ReadSettings, which falls back to 0 or false.
void GOVCheckBleedAroundContour::LoadSettings() {
    auto loadDouble = [this](const GBuffer& key, double& out, double scale) {
        if (const double* value = GetValueAs<double>(GetSetting(key).Get()))
            out = *value / scale;
    };
    loadDouble(cbac::kOffsetKey, mOffset, 1);
    if (const bool* value = GetValueAs<bool>(GetSetting(cbac::kUseInnerOffsetKey).Get()))
        mUseInnerOffset = *value;
    loadDouble(cbac::kInnerOffsetKey, mInnerOffset, 1);
    loadDouble(cbac::kMarginKey, mMargin, 1);
    loadDouble(cbac::kWhiteToleranceKey, mWhiteTolerance, 100);
    loadDouble(cbac::kMinSizeKey, mMinSize, 1);
    for (int32_t c = 0; c < 3; ++c)
        loadDouble(cbac::kColorKeys[c], mColor[c], 1);
}

void GOVCheckBleedAroundContour::ConfigurationCreated() {
    // The finding number indexes both the configurations and kMessages, so the message table has
    // to stay in the order of the enumeration. The missing bleed finding alone takes the severity
    // of the check; the others are made with the report mode and the anticipated failure code.
    for (int32_t finding = 0; finding < kFindingCount; ++finding) {
        mConfigurations[finding] =
            finding == kMissingBleed
                ? CreateDefaultRecordConfiguration(GetSeverity())
                : CreateRecordConfiguration(GetReportMode(), cbac::kAnticipatedFailure);
        SetRecordMessage(mConfigurations[finding], cbac::kMessages[finding]);
    }
}

bool GOVCheckBleedAroundContour::IsComputerVisionAvailable() const {
    return cbac::HookAvailable();
}

void GOVCheckBleedAroundContour::VisitDocument(GODocument* document) {
    // Reported here and not in CheckPage, so that a document with many pages yields one such
    // finding.
    if (!IsComputerVisionAvailable())
        AddInstance(mConfigurations[kNoComputerVision]);
    GOVDefaultBleedAroundContour<GOVDefaultCheck>::VisitDocument(document);
}

void GOVCheckBleedAroundContour::CheckPage(GOPage* page) {
    if (page == nullptr || !IsComputerVisionAvailable())
        return;
    const GProgressSection section(0);
    ContourList contours;
    GOVBleedObjectSet objects;
    // The five configurations are for contours that cannot be used; a false result ends the work
    // on this page.
    if (!CollectSelectedContours(page, mConfigurations[kNoLineArt], mConfigurations[kNotLineArt],
                                 mConfigurations[kNotClosed], mConfigurations[kTooFewNodes],
                                 mConfigurations[kFilled], contours, objects))
        return;
    const double step =
        SampleStep(page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace));
    // A step of 0 means no positive offset to sample. Written as a negation, the test also stops
    // on a step that is not a number.
    if (!(step > 0))
        return;
    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);

    OwnedCompounds inner;
    OwnedCompounds outer;
    OwnedCompounds extra;
    {
        // The source contours live in this block only; the detection below works with the offset
        // regions alone.
        OwnedCompounds compounds;
        CompoundsFromContours(contours, compounds.Get());
        // The negative distance shrinks the contour, by one step plus the margin, so the inner
        // region ends a little inside the contour itself.
        cbac::OffsetRegions(compounds.Get(), -(step + mMargin), inner.Get());
        // Contours that cross themselves or each other are reported in place of a bleed result,
        // and the page is finished.
        if (ContoursCross(compounds.Get())) {
            ReportContourIntersections(pageMatrix, compounds.Get(), mConfigurations[kSelfCrossing],
                                       mConfigurations[kCrossing]);
            return;
        }
        cbac::OffsetRegions(compounds.Get(), mOffset, outer.Get());
        // Without an inner offset, extra stays empty and the detection receives mOffset for both
        // distances.
        if (mUseInnerOffset)
            cbac::OffsetRegions(compounds.Get(), mInnerOffset, extra.Get());
    }
    const double b = BackgroundGrey();
    const double background[3] = {b, b, b};
    GTable<GRectBase<double>> regions;
    GTable<GOVComputerVisionImageHandle> images;
    const int32_t answer = DetectMissingContourBleed(
        page, step, mOffset, mUseInnerOffset ? mInnerOffset : mOffset, mWhiteTolerance, mMinSize,
        mColor, background, inner.Get(), outer.Get(), extra.Get(), objects, regions, images);
    // An answer of 2 is reported as a page that is too large, 1 goes on to the missing bleed
    // finding, and anything else ends the page without a report.
    if (answer == 2) {
        AddInstance(mConfigurations[kPageTooLarge]);
        return;
    }
    if (answer != 1)
        return;
    GrRecordConfiguration* missing = mConfigurations[kMissingBleed];
    if (missing == nullptr || !IsRecordEnabled(missing))
        return;
    // The finding is added before the highlight is attempted, so it stands even when the key is
    // disabled or no form can be made.
    AddInstance(missing);
    const GName key(cbac::kHighlightingKey);
    if (!IsKeyEnabled(missing, key))
        return;
    // The form's objects are created in the scratch document, not in the one being checked.
    GODocument* scratch = GODocument::ScratchDocument();
    GOResource* form = scratch
                           ? MakeHighlightForm(*scratch, page->GetBox(GOPage::kMediaBox, true, 1),
                                               pageMatrix, regions, images, b)
                           : nullptr;
    if (form)
        AddValue(missing, key, GrValueRef(new GrValueViewingMode(form)));
}

// Builds a form XObject that covers the media box with a grey veil and paints each region's image
// over it. Returns null when there is no object factory; CheckPage then adds no value.
GOResource* GOVCheckBleedAroundContour::MakeHighlightForm(
    GODocument& document, const GRectBase<double>& mediaBox, const GMatrix& pageMatrix,
    const GTable<GRectBase<double>>& regions, const GTable<GOVComputerVisionImageHandle>& images,
    double background) {
    using namespace cbac;
    const GADoc& doc = document.GetPDFDoc();
    const GTable<GAFilter> flate{GAFilter(new GAFlateFilterImp())};
    const GMatrix fromDisplay = InverseOrIdentity(pageMatrix);
    // The background grey on the 8-bit sample scale, 0 or 255, for the colour key mask of the
    // images.
    const double key = 255 * background;

    const std::string rect = Number(mediaBox.mX0) + " " + Number(mediaBox.mY0) + " " +
                             Number(mediaBox.mX1 - mediaBox.mX0) + " " +
                             Number(mediaBox.mY1 - mediaBox.mY0) + " re f";
    // Two grey fills mute the page: Multiply darkens it, then Saturation with a colourless source
    // removes its colour, so the highlights stand out. The q and Q pairs keep both blend modes
    // away from the images painted afterwards.
    std::string content = "q /GS0 gs " + Number(kGrey) + " g " + rect + " Q\nq /GS1 gs " +
                          Number(kGrey) + " g " + rect + " Q\n";
    GADict xobjects(doc, GAObjectImp::kCreateDirect);
    // Region i belongs to image i, so entries without a partner are left out.
    const int32_t count = std::min(regions.GetCount(), images.GetCount());
    for (int32_t i = 0; i < count; ++i) {
        int32_t width = 0;
        int32_t height = 0;
        GBuffer samples;
        // The samples have to be exactly three bytes per pixel, as the dictionary below declares.
        // The product is formed in 64 bits because 30000 by 30000 pixels already need 2.7 billion
        // bytes, more than int32_t holds.
        if (images[i].IsNull() || !images[i]->GetRGBSamples(width, height, samples) || width <= 0 ||
            height <= 0 || int64_t(samples.Length()) != int64_t(width) * int64_t(height) * 3)
            continue;
        GADict imageDict(doc, GAObjectImp::kCreateDirect);
        imageDict.Put(GName("Type"), NameObject(doc, "XObject"));
        imageDict.Put(GName("Subtype"), NameObject(doc, "Image"));
        imageDict.Put(GName("Width"), NumberObject(doc, width));
        imageDict.Put(GName("Height"), NumberObject(doc, height));
        imageDict.Put(GName("ColorSpace"), NameObject(doc, "DeviceRGB"));
        imageDict.Put(GName("BitsPerComponent"), NumberObject(doc, 8));
        // One lowest and highest value per channel: pixels that equal the background in all three
        // are not painted, so the page shows through around the highlights.
        imageDict.Put(GName("Mask"), NumberArray(doc, {key, key, key, key, key, key}));
        // The index makes the name unique; a skipped image leaves a gap in the numbering, which
        // does no harm because the dictionary and the content use the same name.
        const std::string name = "Im" + std::to_string(i);
        xobjects.Put(GName(name.c_str()), GAStream(doc, imageDict, samples, false, flate));
        const GRectBase<double>& r = regions[i];
        // PDF paints an image into the unit square. This matrix stretches the square over the
        // region, for example 20 0 0 40 10 20 for a region from (10, 20) to (30, 60), and the
        // inverse page matrix then takes it back out of display space.
        GMatrix placement(r.mX1 - r.mX0, 0, 0, r.mY1 - r.mY0, r.mX0, r.mY0);
        placement.Concat(fromDisplay);
        content += "q " + Matrix(placement) + " cm /" + name + " Do Q\n";
    }
    GADict states(doc, GAObjectImp::kCreateDirect);
    // The names GS0 and GS1 have to match those used at the start of the content.
    states.Put(GName("GS0"), BlendState(doc, "Multiply"));
    states.Put(GName("GS1"), BlendState(doc, "Saturation"));
    GADict resources(doc, GAObjectImp::kCreateDirect);
    resources.Put(GName("ExtGState"), states);
    resources.Put(GName("XObject"), xobjects);

    GADict formDict(doc, GAObjectImp::kCreateDirect);
    formDict.Put(GName("Type"), NameObject(doc, "XObject"));
    formDict.Put(GName("Subtype"), NameObject(doc, "Form"));
    // A form is clipped to its BBox, so the veil and the images end at the media box.
    formDict.Put(GName("BBox"),
                 NumberArray(doc, {mediaBox.mX0, mediaBox.mY0, mediaBox.mX1, mediaBox.mY1}));
    formDict.Put(GName("Resources"), resources);
    const GAStream form(doc, formDict, GBuffer(content.data(), int32_t(content.size())), false,
                        flate);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory ? factory->GetXObjectResource(form) : nullptr;
}

void CreateCheckBleedAroundContour(GOVisitorRegistration&) {
    Register(new GOVCheckBleedAroundContour);
}
