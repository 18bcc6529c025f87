/*
 * Finds empty pages in one of two ways. By default SelectPage assumes the page is empty,
 * SelectElement withdraws that for an element that counts, and SelectOnLeavePage gives the
 * verdict, so the three must run in this order for each page. With mIgnoreWhite set, SelectPage
 * renders the page box at once and the elements are no longer consulted. ExpandInto surrounds the
 * select with the further visitors that extend the result to the objects of the selected pages.
 */
#include "visitors/document/GOVSelectEmptyPageObj.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVOwnColorManagementLevel.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
namespace selectemptypageobj {

const int32_t kNameMessage = 473491;
const uint32_t kFlags = 0xC01F0A0;
const int32_t kSubID = 2;
const int32_t kVersion = 2;
const double kResolution = 72.0;
// Pages of more pixels than this (a square of about 3 m at 72 dpi) are refused rather than
// rendered: a hostile box would otherwise keep the scan going for hours.
const int64_t kPixelLimit = 64 * 1024 * 1024;
const int32_t kAntiAliasing = 1;
// Bytes of rendered channels read at a time.
const int32_t kBlockBytes = 65536;

const GBuffer kIgnoreOutsideKey("IgnoreObjectsOutsidePageBox");
const GBuffer kPageBoxKey("PageBox");
const GBuffer kIgnoreWhiteKey("IgnoreWhiteAndInvisibleObjects");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> BoxValue(int32_t box) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(static_cast<GOPage::PageBoxType>(box)));
}

// Throws for a box that cannot be rendered within the pixel limit.
void RequireRenderable(const GRectBase<double>& box) {
    const double width = box.mX1 - box.mX0;
    const double height = box.mY1 - box.mY0;
    // The product is tested as well, since two finite sides such as 1e200 and 1e200 still multiply
    // to infinity. This has to come before PixelSize, which delivers the extents as 32-bit
    // integers.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(width * height))
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    GprRenderedImage::PixelSize(box, GprResolutionSettings(kResolution), pixelWidth, pixelHeight);
    // The product is formed in 64 bits because 65536 x 65536 would not fit in 32. A side of 0
    // pixels counts as 1, so an extremely long box without width is still refused. 8192 x 8192 is
    // exactly the limit and passes.
    if (int64_t(std::max(pixelWidth, 1)) * std::max(pixelHeight, 1) > kPixelLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
}

} // namespace selectemptypageobj
} // namespace

namespace sepo = selectemptypageobj;

GOVSelectEmptyPageObj::GOVSelectEmptyPageObj(bool ignoreObjectsOutsidePageBox, int32_t pageBox,
                                             bool ignoreWhiteAndInvisibleObjects)
    : mIgnoreOutside(ignoreObjectsOutsidePageBox), mPageBox(pageBox),
      mIgnoreWhite(ignoreWhiteAndInvisibleObjects), mEmpty(false) {
    SetID(kVisitorID);
    SetFlags(sepo::kFlags);
    SetSubID(sepo::kSubID);
    // A virtual call inside a constructor runs this class's own version, and the members it
    // publishes are already set by the initializer list.
    PublishDefaults();
}

GOVSelectEmptyPageObj::GOVSelectEmptyPageObj(const GOVSelectEmptyPageObj& other)
    : GOVDefaultSelect(other), mIgnoreOutside(other.mIgnoreOutside), mPageBox(other.mPageBox),
      mIgnoreWhite(other.mIgnoreWhite), mEmpty(false) {}

GOVSelectEmptyPageObj::~GOVSelectEmptyPageObj() = default;

GOVisitorBase* GOVSelectEmptyPageObj::Clone() const {
    return new GOVSelectEmptyPageObj(*this);
}

int32_t GOVSelectEmptyPageObj::GetVersion() const {
    return sepo::kVersion;
}

void GOVSelectEmptyPageObj::GetName(GString& out) const {
    LookupLocalizedString(sepo::kNameMessage, out);
}

void GOVSelectEmptyPageObj::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectEmptyPageObj::WriteSettings(const GOTaggedRecord& record) const {
    // The version table tells the reader which tags to expect: 2 when the white flag follows,
    // otherwise 1. A select without that flag is thus stored in the version 1 layout, although
    // GetVersion reports 2.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mIgnoreWhite ? 2 : 1});
    record.WriteBool(kIgnoreOutsideTag, mIgnoreOutside);
    record.WriteLong(kPageBoxTag, mPageBox);
    if (mIgnoreWhite)
        record.WriteBool(kIgnoreWhiteTag, mIgnoreWhite);
}

bool GOVSelectEmptyPageObj::ReadSettings(const GOTaggedRecord& record) {
    // The members are reset first, so a tag that a version 1 record does not carry, or a version
    // other than 1 and 2, ends in the defaults and not in values left from earlier use.
    mIgnoreOutside = false;
    mIgnoreWhite = false;
    mPageBox = GOPage::kMediaBox;
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2) {
        if (version == 2)
            record.ReadBool(kIgnoreWhiteTag, mIgnoreWhite);
        record.ReadBool(kIgnoreOutsideTag, mIgnoreOutside);
        record.ReadLong(kPageBoxTag, mPageBox);
    }
    PublishValues();
    return true;
}

void GOVSelectEmptyPageObj::PublishDefaults() {
    DeclareSetting(sepo::kIgnoreOutsideKey, sepo::BoolValue(mIgnoreOutside));
    DeclareSetting(sepo::kPageBoxKey, sepo::BoxValue(mPageBox));
    DeclareSetting(sepo::kIgnoreWhiteKey, sepo::BoolValue(mIgnoreWhite));
}

void GOVSelectEmptyPageObj::PublishValues() {
    SetSetting(sepo::kIgnoreOutsideKey, sepo::BoolValue(mIgnoreOutside));
    SetSetting(sepo::kPageBoxKey, sepo::BoxValue(mPageBox));
    SetSetting(sepo::kIgnoreWhiteKey, sepo::BoolValue(mIgnoreWhite));
}

void GOVSelectEmptyPageObj::LoadSettings() {
    // Each setting is taken over on its own; one that is missing or of another type leaves its
    // member unchanged.
    if (const bool* value = GetValueAs<bool>(GetSetting(sepo::kIgnoreOutsideKey).Get()))
        mIgnoreOutside = *value;
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(GetSetting(sepo::kPageBoxKey).Get()))
        mPageBox = *box;
    if (const bool* value = GetValueAs<bool>(GetSetting(sepo::kIgnoreWhiteKey).Get()))
        mIgnoreWhite = *value;
}

void GOVSelectEmptyPageObj::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // Opening and closing the colour-management level hang on the same flag and must stay paired
    // around the visitors between them.
    if (mIgnoreWhite)
        GOVAppendOwnColorManagementLevel(runList);
    runList.Append(Clone());
    GOVSelectObjIfPageSel().ExpandInto(runList);
    // The operator comes after its two operands, this select and the one for objects on selected
    // pages, and combines their results. Moving it forward would leave it without the second
    // operand.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    if (mIgnoreWhite)
        GOVAppendEndOfOwnColorManagementLevel(runList);
}

bool GOVSelectEmptyPageObj::RendersInk(GOPage& page, int32_t pageBox) {
    const GRectBase<double> box = page.GetBox(pageBox, false, GOPage::kPageMatrixSpace);
    sepo::RequireRenderable(box);
    // Borrowed by the image, which it outlives.
    GOVRenderingGuardForOptionalContent optionalContent(&page, 0);
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = &optionalContent;
    GprRenderedImage image(&page, box, GprResolutionSettings(sepo::kResolution),
                           sepo::kAntiAliasing, nullptr, guard);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    GBuffer block;
    // Reads until a block comes back short or empty. For 150000 bytes the reads give 65536, 65536
    // and 18928, and the last one ends the loop without a further call.
    for (;;) {
        const int32_t read = stream.Read(block, sepo::kBlockBytes);
        if (read <= 0)
            break;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block.Data());
        for (int32_t i = 0; i < read; ++i)
            if (bytes[i] != 0)
                return true;
        if (read < sepo::kBlockBytes)
            break;
    }
    // Objects the rendering had to leave out (a colour no profile converts, a damaged image)
    // may carry ink: a page rendered without them is not known to be empty.
    return !image.GetOmissions().empty();
}

bool GOVSelectEmptyPageObj::SelectPage(GOPage* page) {
    // Drops the hit test of the previous page, whose target was that page's box.
    mHit.reset();
    if (mIgnoreWhite) {
        // A page that cannot be rendered is not taken for empty.
        mEmpty = false;
        mEmpty = !RendersInk(*page, mPageBox);
        return false;
    }
    mEmpty = true;
    if (mIgnoreOutside) {
        // The three false arguments mean: do not stop after the first hit, accept a partial
        // overlap, and leave annotations out.
        mHit = std::make_unique<GOVSelectHitElement>(
            page->GetBox(mPageBox, false, GOPage::kPageMatrixSpace), false, false, false);
    }
    return false;
}

bool GOVSelectEmptyPageObj::SelectElement(GOElement* element) {
    // Once one element has counted, mEmpty is false and the hit test is skipped for the remaining
    // elements. Without mHit every element counts, wherever it lies.
    if (!mIgnoreWhite && mEmpty && (!mHit || mHit->SelectElement(element)))
        mEmpty = false;
    return false;
}

bool GOVSelectEmptyPageObj::SelectOnLeavePage(GOPage*) {
    // The verdict can only be given here, after the elements have been seen; SelectPage therefore
    // returns false in both modes.
    return mEmpty;
}

void CreateSelectEmptyPageObj(GOVisitorRegistration&) {
    Register(new GOVSelectEmptyPageObj(false, GOPage::kMediaBox, false));
}
