/*
 * Decides from a 72 dpi rendering whether a page carries a noticeable amount of any ink besides
 * black. SelectPage checks the box size, renders the page and has an ink coverage scanner look for
 * a window that reaches the reference coverage; a find means the page is not selected. The answer
 * is kept in mAnswer for SelectObject and cleared by SelectOnLeavePage, so the calls must come in
 * page order. The three settings pass between members, published values and records without any
 * scaling.
 */
#include "visitors/ink/GOVSelectPageByNonBlackInkCoverage.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOInkChannelSelection.h"
#include "visitors/services/GOVInkCoverageScanner.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
namespace selectpagebynonblack {

const int32_t kNameMessage = 406030;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kSubID = 3;
const double kResolution = 72.0;
const int32_t kAntiAliasing = 1;
const int32_t kGreaterOrEqual = 5;
// Pages of more pixels than this (a square of about 3 m at 72 dpi) are refused.
const double kPixelLimit = 64.0 * 1024 * 1024;

const GBuffer kReferenceCoverageKey("ReferenceCoverage");
const GBuffer kWindowSideKey("WindowSide");
const GBuffer kPageBoxTypeKey("PageBoxType");

template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Maps an out-of-range box type to the media box at the moment of rendering, leaving the setting
// itself alone.
int32_t RenderedBox(int32_t box) {
    return box >= GOPage::kMediaBox && box <= 5 ? box : int32_t(GOPage::kMediaBox);
}

// At 72 dpi one point is one pixel, so the product of the sides estimates the pixel count. A
// square of 8192 points meets the limit exactly and passes. Each side counts as at least 1, so a
// strip 0.001 wide and 1e9 high is refused, although its area is only 1e6.
void RequireRenderable(const GRectBase<double>& box) {
    const double width = box.mX1 - box.mX0;
    const double height = box.mY1 - box.mY0;
    if (!std::isfinite(width) || !std::isfinite(height) ||
        std::max(width, 1.0) * std::max(height, 1.0) > kPixelLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
}

} // namespace selectpagebynonblack
} // namespace

GOVSelectPageByNonBlackInkCoverage::GOVSelectPageByNonBlackInkCoverage()
    : GOVSelectPageByNonBlackInkCoverage(5, 0, GOPage::kTrimBox) {}

GOVSelectPageByNonBlackInkCoverage::GOVSelectPageByNonBlackInkCoverage(int32_t referenceCoverage,
                                                                       double windowSide,
                                                                       int32_t pageBoxType)
    : mReferenceCoverage(referenceCoverage), mWindowSide(windowSide), mPageBoxType(pageBoxType) {
    SetID(kVisitorID);
    SetSubID(selectpagebynonblack::kSubID);
    SetFlags(selectpagebynonblack::kWorkflowFlags);
    // Publishes what the members hold, so they have to be initialised by now.
    PublishDefaults();
}

GOVSelectPageByNonBlackInkCoverage::GOVSelectPageByNonBlackInkCoverage(
    const GOVSelectPageByNonBlackInkCoverage& other) = default;

GOVSelectPageByNonBlackInkCoverage::~GOVSelectPageByNonBlackInkCoverage() = default;

GOVisitorBase* GOVSelectPageByNonBlackInkCoverage::Clone() const {
    return new GOVSelectPageByNonBlackInkCoverage(*this);
}

void GOVSelectPageByNonBlackInkCoverage::GetName(GString& out) const {
    LookupLocalizedString(selectpagebynonblack::kNameMessage, out);
}

void GOVSelectPageByNonBlackInkCoverage::GetDescription(GString& out) const {
    LookupLocalizedString(selectpagebynonblack::kNameMessage, out);
}

// Serves both first declaration and later updates, which keeps keys and types the same in the two
// cases. LoadSettings has to ask for exactly these types.
void GOVSelectPageByNonBlackInkCoverage::Declare(bool declare) {
    using namespace selectpagebynonblack;
    const std::pair<const GBuffer*, GSharedObject<GValueImp>> values[] = {
        {&kReferenceCoverageKey, Value<int32_t>(mReferenceCoverage)},
        {&kWindowSideKey, Value<double>(mWindowSide)},
        {&kPageBoxTypeKey, Value<GOPage::PageBoxType>(GOPage::PageBoxType(mPageBoxType))},
    };
    for (const auto& value : values) {
        if (declare)
            DeclareSetting(*value.first, value.second);
        else
            SetSetting(*value.first, value.second);
    }
}

void GOVSelectPageByNonBlackInkCoverage::PublishDefaults() {
    Declare(true);
}

void GOVSelectPageByNonBlackInkCoverage::PublishValues() {
    Declare(false);
}

// Each member changes only if its setting holds a value of the expected type.
void GOVSelectPageByNonBlackInkCoverage::LoadSettings() {
    using namespace selectpagebynonblack;
    if (const int32_t* v = GetValueAs<int32_t>(GetSetting(kReferenceCoverageKey).Get()))
        mReferenceCoverage = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kWindowSideKey).Get()))
        mWindowSide = *v;
    if (const auto* v = GetValueAs<GOPage::PageBoxType>(GetSetting(kPageBoxTypeKey).Get()))
        mPageBoxType = *v;
}

void GOVSelectPageByNonBlackInkCoverage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kReferenceCoverageTag, mReferenceCoverage);
    record.WriteDouble(kWindowSideTag, mWindowSide);
    record.WriteLong(kPageBoxTypeTag, mPageBoxType);
}

bool GOVSelectPageByNonBlackInkCoverage::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kReferenceCoverageTag, mReferenceCoverage);
    record.ReadDouble(kWindowSideTag, mWindowSide);
    // The read goes through a local that starts at 0, so if nothing is read the box type becomes 0
    // and does not keep its earlier value, unlike the two members above.
    int32_t box = 0;
    record.ReadLong(kPageBoxTypeTag, box);
    mPageBoxType = box;
    // Without this the published settings would still show the values from before the record.
    PublishValues();
    return true;
}

// Turns the side into a pixel count of at least 1: 0, 1.9 and 2 give 1, 5.7 gives 4 and 10 gives
// 9. NaN and infinity also give 1. The cap of 1e9 keeps the conversion within the range of
// int32_t.
int32_t GOVSelectPageByNonBlackInkCoverage::WindowPixels(double windowSide) {
    const double whole = std::isfinite(windowSide) ? std::trunc(windowSide) : 1;
    if (!(whole >= 2))
        return 1;
    return int32_t(std::min(whole, 1e9)) - 1;
}

bool GOVSelectPageByNonBlackInkCoverage::SelectPage(GOPage* page) {
    using namespace selectpagebynonblack;
    // Reset first, so the answer is false even when the size check below throws.
    mAnswer = false;
    if (page == nullptr)
        return false;
    const GRectBase<double> box =
        page->GetBox(RenderedBox(mPageBoxType), true, GOPage::kPageMatrixSpace);
    // Must precede the rendering, since it is what keeps an oversized or infinite box from being
    // rendered. It leaves by exception and not by returning false.
    RequireRenderable(box);
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = new GOVRenderingGuardForOptionalContent(page, 0);
    guard.mOwned = true;
    GprRenderedImage image(page, box, GprResolutionSettings(kResolution), kAntiAliasing, nullptr,
                           guard);
    GOVInkCoverageScanner scanner;
    // The scanner looks for coverage at or above the reference, in each ink but black.
    scanner.InitForRenderedImage(image, kGreaterOrEqual, double(mReferenceCoverage),
                                 kInkModeEachButBlack, false);
    const int32_t window = WindowPixels(mWindowSide);
    // The sense is inverted: a window that is found holds too much of another ink, so only an
    // unsuccessful search selects the page.
    mAnswer = !scanner.FindFirst(window, window);
    return mAnswer;
}

// Gives each object the verdict of its page, without looking at the object.
bool GOVSelectPageByNonBlackInkCoverage::SelectObject(GOObject*) {
    return mAnswer;
}

// Ends the validity of the answer with the page.
bool GOVSelectPageByNonBlackInkCoverage::SelectOnLeavePage(GOPage*) {
    mAnswer = false;
    return false;
}

void CreateSelectPageByNonBlackInkCoverage(GOVisitorRegistration&) {
    // Registered with a reference coverage of 5, the trim box and a window side of 0, which
    // WindowPixels turns into a single pixel.
    Register(new GOVSelectPageByNonBlackInkCoverage());
}
