/*
 * Turns the colour of an object into a total ink percentage and selects the object when the chosen
 * comparison with the reference holds. Paths and texts try their fill and then their stroke
 * through SelectColorValue, which works out the percentage and leaves the decision to
 * MeetsCoverage. A stencil mask goes the same way with its one colour, while other images go to a
 * window scanner if that option is on. The five fields are the working state: they are published
 * as settings on construction and after a record is read, and LoadSettings copies settings back
 * into them.
 */
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOVInkCoverageScanner.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
namespace selectcmykinkcoverage {

const int32_t kVersion = 2;
const int32_t kNameMessage = 433204;
const uint32_t kWorkflowFlags = 4096;
const int32_t kNoneColorant = 1;
const int32_t kAllColorant = 2;
// Windows beyond this many pixels a side are wider than any image.
const double kMaxWindowPixels = 1e9;

// Declare publishes under these keys and LoadSettings looks up the same ones, so both sides follow
// a change made here.
const GBuffer kReferenceCoverageKey("ReferenceCoverage");
const GBuffer kCompareOperatorKey("CompareOperator");
const GBuffer kSelectWholeImageKey("SelectWholeImage");
const GBuffer kWindowWidthKey("WindowWidth");
const GBuffer kWindowHeightKey("WindowHeight");

// The type T fixes the type of the stored value, and LoadSettings asks for the same type when it
// reads the setting back.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// "None" and "All" do not name a single ink, so their tints stay out of the sum.
bool CountsAsInk(const GBuffer& name) {
    const int32_t sort = ClassifyColorantName(name);
    return sort != kNoneColorant && sort != kAllColorant;
}

// Pattern colours are sorted out before any component is read, because their paint comes from the
// pattern and not from one set of tints.
bool IsPatternSpace(int32_t type) {
    return type == GOColorSpaceResource::kShadingPattern ||
           type == GOColorSpaceResource::kTilingPattern ||
           type == GOColorSpaceResource::kUncoloredTilingPattern ||
           type == GOColorSpaceResource::kTilingBase || type == GOColorSpaceResource::kEmptyPattern;
}

// Image pixels of a window side given in points at the resolution, at least 1.
int32_t WindowPixels(double resolution, double points) {
    // Points are 1/72 inch, so 12 points at 300 pixels per inch give 300 * 12 / 72 = 50 pixels. A
    // fraction of a pixel is dropped.
    const double pixels = std::trunc(resolution * points / 72.0);
    // The negated test also catches NaN, which would pass a plain "less than 1". The default
    // window side of 0 points ends here and becomes one pixel.
    if (!(pixels >= 1))
        return 1;
    // The cap keeps the value within int32_t, since converting a larger double would be undefined.
    return int32_t(std::min(pixels, kMaxWindowPixels));
}

} // namespace selectcmykinkcoverage
} // namespace

GOVSelectCMYKInkCoverage::GOVSelectCMYKInkCoverage()
    : GOVSelectCMYKInkCoverage(300, kGreater, false, 0, 0) {}

GOVSelectCMYKInkCoverage::GOVSelectCMYKInkCoverage(int32_t referenceCoverage,
                                                   int32_t compareOperator, bool selectWholeImage,
                                                   double windowWidth, double windowHeight)
    : mReferenceCoverage(referenceCoverage), mCompareOperator(compareOperator),
      mWindowWidth(windowWidth), mWindowHeight(windowHeight), mSelectWholeImage(selectWholeImage) {
    // The fields are already set by the initialiser list at this point, which PublishDefaults
    // needs because it declares their current values as the defaults.
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectcmykinkcoverage::kWorkflowFlags);
}

GOVSelectCMYKInkCoverage::GOVSelectCMYKInkCoverage(const GOVSelectCMYKInkCoverage& other) = default;

GOVSelectCMYKInkCoverage::~GOVSelectCMYKInkCoverage() = default;

GOVisitorBase* GOVSelectCMYKInkCoverage::Clone() const {
    return new GOVSelectCMYKInkCoverage(*this);
}

int32_t GOVSelectCMYKInkCoverage::GetVersion() const {
    return selectcmykinkcoverage::kVersion;
}

void GOVSelectCMYKInkCoverage::GetName(GString& out) const {
    LookupLocalizedString(selectcmykinkcoverage::kNameMessage, out);
}

void GOVSelectCMYKInkCoverage::GetDescription(GString& out) const {
    LookupLocalizedString(selectcmykinkcoverage::kNameMessage, out);
}

// One list serves both declaring and updating, so the two cannot drift apart in keys or value
// types. A new setting needs an entry here and a matching read in LoadSettings.
void GOVSelectCMYKInkCoverage::Declare(bool declare) {
    using namespace selectcmykinkcoverage;
    const std::pair<const GBuffer*, GSharedObject<GValueImp>> values[] = {
        {&kReferenceCoverageKey, Value<int32_t>(mReferenceCoverage)},
        {&kCompareOperatorKey, Value<int32_t>(mCompareOperator)},
        {&kSelectWholeImageKey, Value<bool>(mSelectWholeImage)},
        {&kWindowWidthKey, Value<double>(mWindowWidth)},
        {&kWindowHeightKey, Value<double>(mWindowHeight)},
    };
    for (const auto& value : values) {
        if (declare)
            DeclareSetting(*value.first, value.second);
        else
            SetSetting(*value.first, value.second);
    }
}

void GOVSelectCMYKInkCoverage::PublishDefaults() {
    Declare(true);
}

void GOVSelectCMYKInkCoverage::PublishValues() {
    Declare(false);
}

void GOVSelectCMYKInkCoverage::LoadSettings() {
    using namespace selectcmykinkcoverage;
    // A setting that yields no value leaves its field as it was. The operator below is the
    // exception.
    if (const int32_t* v = GetValueAs<int32_t>(GetSetting(kReferenceCoverageKey).Get()))
        mReferenceCoverage = *v;
    const int32_t* op = GetValueAs<int32_t>(GetSetting(kCompareOperatorKey).Get());
    // A missing operator becomes 0, which is none of the six codes, so MeetsCoverage then answers
    // false for every colour.
    mCompareOperator = op ? *op : 0;
    if (const bool* v = GetValueAs<bool>(GetSetting(kSelectWholeImageKey).Get()))
        mSelectWholeImage = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kWindowWidthKey).Get()))
        mWindowWidth = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kWindowHeightKey).Get()))
        mWindowHeight = *v;
}

// The record holds half of each window side, and ReadSettings doubles it again: a 10 point width
// is written as 5 and read back as 10. Both methods have to keep the same factor.
void GOVSelectCMYKInkCoverage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kReferenceCoverageTag, mReferenceCoverage);
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteDouble(kWindowWidthTag, mWindowWidth / 2);
    record.WriteDouble(kWindowHeightTag, mWindowHeight / 2);
    record.WriteBool(kSelectWholeImageTag, mSelectWholeImage);
    // For the other operators no versions entry is written here, and ReadSettings does not ask for
    // one.
    if (mCompareOperator == kLess || mCompareOperator == kGreater)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSelectCMYKInkCoverage::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kReferenceCoverageTag, mReferenceCoverage);
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    // The variable is set to 0 before each of the two reads, so the height cannot inherit the
    // width's value.
    double half = 0;
    record.ReadDouble(kWindowWidthTag, half);
    mWindowWidth = half * 2;
    half = 0;
    record.ReadDouble(kWindowHeightTag, half);
    mWindowHeight = half * 2;
    record.ReadBool(kSelectWholeImageTag, mSelectWholeImage);
    // The settings still hold the old values until this call brings them in line with the fields.
    PublishValues();
    return true;
}

// The scanner numbers its comparisons differently from this visitor, so the stored code must be
// translated before it is handed over. For example, kGreater is 2 here and 6 there.
int32_t GOVSelectCMYKInkCoverage::ReportComparatorCode(int32_t compareOperator) {
    switch (compareOperator) {
    case kLess:
        return 1;
    case kGreater:
        return 6;
    case kLessOrEqual:
        return 2;
    case kEqual:
        return 3;
    case kNotEqual:
        return 4;
    case kGreaterOrEqual:
        return 5;
    default:
        return 0;
    }
}

bool GOVSelectCMYKInkCoverage::MeetsCoverage(double percent) const {
    // Rounding comes before the comparison, so fractions count only through the whole number they
    // round to. With reference 300 and kGreater, 300.4 becomes 300 and fails, while 300.5 becomes
    // 301 and passes. The extra 0.00001 lets a half that floating-point arithmetic left slightly
    // low still round up.
    const double whole = std::trunc(percent + 0.50001);
    const double reference = mReferenceCoverage;
    switch (mCompareOperator) {
    case kLess:
        return whole < reference;
    case kGreater:
        return whole > reference;
    case kLessOrEqual:
        return whole <= reference;
    case kEqual:
        return whole == reference;
    case kNotEqual:
        return whole != reference;
    case kGreaterOrEqual:
        return whole >= reference;
    default:
        return false;
    }
}

bool GOVSelectCMYKInkCoverage::SelectColorValue(const GOColorSpec& color) const {
    using namespace selectcmykinkcoverage;
    GOColorSpaceResource* space = color.GetColorSpace();
    if (!space || !color.GetValue())
        return false;
    const int32_t type = space->GetType();
    if (IsPatternSpace(type))
        return false;
    GTable<double> components;
    // For these spaces the tints are read from the colour itself, before any conversion, because
    // the process form would no longer show the amount of each named ink.
    if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
        auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
        if (!special)
            return false;
        GTable<GBuffer> names;
        special->GetColorantNames(names);
        color.GetValue()->GetComponents(components);
        double sum = 0;
        int32_t counted = 0;
        // Names and components run in parallel, and the loop stops at the shorter list.
        for (int32_t i = 0; i < names.GetCount() && i < components.GetCount(); ++i)
            if (CountsAsInk(names[i])) {
                sum += components[i];
                ++counted;
            }
        // A Separation without a counted ink is rejected outright, since a sum of 0 would satisfy
        // a "less than" comparison. A DeviceN colour goes on with the sum it has, even if that is
        // 0.
        if (type == GOColorSpaceResource::kSeparation && counted == 0)
            return false;
        return MeetsCoverage(sum * 100);
    }
    const std::unique_ptr<GOColorSpec> process = color.ToProcessSpace();
    if (!process || !process->GetColorSpace() || !process->GetValue())
        return false;
    process->GetValue()->GetComponents(components);
    switch (process->GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kDeviceCMYK: {
        if (components.GetCount() < 4)
            return false;
        // Components are fractions of 1, so 1, 1, 0.5 and 0.6 add up to 3.1, which is 310 percent.
        const double sum = (components[0] + components[1]) + (components[2] + components[3]);
        return MeetsCoverage(sum * 100);
    }
    case GOColorSpaceResource::kDeviceGray:
        // Gray counts light and not ink, hence the inversion: a gray of 0.25 is 75 percent ink.
        return components.GetCount() >= 1 && MeetsCoverage((1 - components[0]) * 100);
    default:
        return false;
    }
}

bool GOVSelectCMYKInkCoverage::SelectImageByWindows(GOImageInterface& image) const {
    using namespace selectcmykinkcoverage;
    double horizontal = 0;
    double vertical = 0;
    // The two axes can have different resolutions, so a square window in points may be a rectangle
    // in pixels.
    image.GetEffectiveResolution(horizontal, vertical);
    const int32_t w = WindowPixels(horizontal, mWindowWidth);
    const int32_t h = WindowPixels(vertical, mWindowHeight);
    GOVInkCoverageScanner scanner;
    scanner.InitForImage(image, ReportComparatorCode(mCompareOperator), double(mReferenceCoverage));
    return scanner.FindFirst(w, h);
}

bool GOVSelectCMYKInkCoverage::SelectImageInterface(GOImageInterface* image) {
    if (!image)
        return false;
    // A mask is painted in one colour, so that colour is tested directly. It does not depend on
    // mSelectWholeImage and is never scanned by windows.
    if (image->IsImageMask())
        return SelectColorValue(image->GetStencilColor());
    return mSelectWholeImage && SelectImageByWindows(*image);
}

bool GOVSelectCMYKInkCoverage::SelectText(GOText* text) {
    if (!text)
        return false;
    // The colour is looked at only when it is really painted, and a matching fill makes the stroke
    // test unnecessary.
    if (text->IsTextFilled() && SelectColorValue(text->GetFillColor()))
        return true;
    return text->IsTextStroked() && SelectColorValue(text->GetStrokeColor());
}

bool GOVSelectCMYKInkCoverage::SelectPath(GOPath* path) {
    if (!path)
        return false;
    if (path->IsFilled() && SelectColorValue(path->GetFillColor()))
        return true;
    return path->IsStroked() && SelectColorValue(path->GetStrokeColor());
}

void CreateSelectCMYKInkCoverage(GOVisitorRegistration&) {
    Register(new GOVSelectCMYKInkCoverage());
}
