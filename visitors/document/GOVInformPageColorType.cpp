/*
 * Renders each page at low resolution and reads the pixels back to classify the page as coloured,
 * black only or empty. InformPage calls ScanPage, which refuses oversized boxes, renders the media
 * box and examines the ink bytes row by row. The result is kept in mColorType and logged with the
 * page index. When a run list is built, ExpandInto places the visitor between the start and the
 * end of its own colour management level.
 */
#include "visitors/document/GOVInformPageColorType.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GOVOwnColorManagementLevel.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
namespace informpagecolortype {

const int32_t kNameMessage = 400235;
const int32_t kColorTypeRecordMessage = 4311820;
const int32_t kNothingFoundMessage = 4309876;
const int32_t kCategory = 19;
const int32_t kSubID = 3;
const double kResolution = 72.0;
// Pages of more pixels than this (a square of about 3 m at 72 dpi) are refused rather than
// rendered: a hostile box would otherwise keep the scan going for hours.
const int64_t kPixelLimit = 64 * 1024 * 1024;
const int32_t kAntiAliasing = 1;
const int32_t kColorTypePageKind = 3;

// Throws for a box that cannot be rendered within the pixel limit.
void RequireRenderable(const GRectBase<double>& box) {
    const double width = box.mX1 - box.mX0;
    const double height = box.mY1 - box.mY0;
    // The product is tested as well because two finite sides can still overflow: 1e200 by 1e200 is
    // infinite. This comes before PixelSize, which has to produce whole numbers.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(width * height))
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    GprRenderedImage::PixelSize(box, GprResolutionSettings(kResolution), pixelWidth, pixelHeight);
    // Widening to 64 bits before multiplying matters: 65536 by 65536 pixels would overflow 32
    // bits. A side of zero counts as one pixel. Exactly 8192 by 8192 equals the limit and is still
    // accepted.
    if (int64_t(std::max(pixelWidth, 1)) * std::max(pixelHeight, 1) > kPixelLimit)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
}

} // namespace informpagecolortype
} // namespace

GOVInformPageColorType::GOVInformPageColorType() : mColorType(kNothing) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                                  GOObjectKindSet(informpagecolortype::kColorTypePageKind));
    SetID(kVisitorID);
    SetSubID(informpagecolortype::kSubID);
}

GOVInformPageColorType::GOVInformPageColorType(const GOVInformPageColorType& other) = default;

GOVInformPageColorType::~GOVInformPageColorType() = default;

GOVisitorBase* GOVInformPageColorType::Clone() const {
    return new GOVInformPageColorType(*this);
}

// The order is essential: the clone has to sit between the two level entries to run inside that
// level. The list receives a copy, not this object.
void GOVInformPageColorType::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVAppendOwnColorManagementLevel(runList);
    runList.Append(Clone());
    GOVAppendEndOfOwnColorManagementLevel(runList);
}

void GOVInformPageColorType::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformPageColorType::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVInformPageColorType::ScanPage(GOPage& page) {
    using namespace informpagecolortype;
    const GRectBase<double> box = page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
    // Checked before the image is constructed, so an oversized page throws without any rendering.
    informpagecolortype::RequireRenderable(box);
    // Borrowed by the image, which it outlives.
    GOVRenderingGuardForOptionalContent optionalContent(&page, 0);
    // Locals are destroyed in reverse order, so the stream goes before the image it reads and the
    // image before the guard it borrows. Keep the declarations in this sequence.
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = &optionalContent;
    GprRenderedImage image(&page, box, GprResolutionSettings(kResolution), kAntiAliasing, nullptr,
                           guard);
    GprRenderedImageOutputPreviewStream stream(&image);
    const int32_t bytesPerPixel = stream.GetBytesPerPixel();
    const int32_t width = image.GetWidth();
    // The loop below reads four bytes from each pixel, so a narrower format cannot be examined.
    if (width <= 0 || image.GetHeight() <= 0 || bytesPerPixel < 4)
        return kNothing;
    const int32_t rowBytes = width * bytesPerPixel;
    int32_t type = kNothing;
    GBuffer row;
    // A short read ends the scan, and the type found up to that row is returned.
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        const int32_t read = stream.Read(row, rowBytes);
        if (read < rowBytes)
            break;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row.Data());
        for (int32_t x = 0; x < rowBytes; x += bytesPerPixel) {
            // Any amount in the first three components settles the answer at once. The fourth
            // alone only marks the page as black, and the scan goes on, since a later pixel may be
            // coloured: 0,0,0,255 followed by 0,12,0,0 ends as kColor.
            if (bytes[x] != 0 || bytes[x + 1] != 0 || bytes[x + 2] != 0)
                return kColor;
            if (bytes[x + 3] != 0)
                type = kBlackOnly;
        }
    }
    return type;
}

void GOVInformPageColorType::InformPage(GOPage* page) {
    static const GName kPageNumber("PageNumber");
    static const GName kColorType("ColorType");
    // Reset first because ScanPage can throw; the field then holds kNothing and not the type of
    // the previous page.
    mColorType = kNothing;
    mColorType = ScanPage(*page);
    if (HasRecordConfiguration()) {
        GrRecordConfiguration* configuration = GetRecordConfiguration();
        LogValueInRecord(configuration, kPageNumber, new GrValueNumber(page->GetPageIndex()));
        LogValueInRecord(configuration, kColorType, new GrValueNumber(mColorType));
    }
    // Reached for every page scanned without an exception, including those of type kNothing and
    // those with no record configuration.
    MarkLogged();
}

int32_t GOVInformPageColorType::NothingFoundMessageID() const {
    return informpagecolortype::kNothingFoundMessage;
}

void GOVInformPageColorType::GetName(GString& out) const {
    LookupLocalizedString(informpagecolortype::kNameMessage, out);
}

void GOVInformPageColorType::ConfigurationCreated() {
    SetMessage(informpagecolortype::kColorTypeRecordMessage);
}

int32_t GOVInformPageColorType::GetCategory() const {
    return informpagecolortype::kCategory;
}

void CreateInformPageColorType(GOVisitorRegistration&) {
    Register(new GOVInformPageColorType());
}
