/*
 * Logs the properties of every image it is given, without looking for duplicates: kind, colour
 * space, resolutions, bit depth, placement on the page and custom print settings.
 * InformImageInterface catches failures around ReportImage, which writes the values in a fixed
 * order. PlacementOf is pure arithmetic on two matrices and supplies angle, skew and flip; its
 * result depends on the page matrix on top of GOContextStack at the time of the call, so an image
 * has to be reported while its context is current.
 */
#include "visitors/document/GOVInformImages.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <utility>

namespace {
namespace informimages {

const int32_t kGOVInformImagesNameMessage = 400215;
const int32_t kGOVInformImagesRecordMessage = 4309906;
const int32_t kNothingFoundMessage = 4309873;
// The image kind is added to this, so kind 1 gives 4305015.
const int32_t kImageTypeMessageBase = 4305014;
const int32_t kGOVInformImagesVersion = 1;
const int32_t kCategory = 7;
// 180 divided by pi.
const double kDegreesPerRadian = 57.29577951308232;
// Slightly below 90, so that a right angle blurred by rounding is still folded away. It pairs with
// kUprightLimit: 90 - 89.995 = 0.005, the most that such an angle can fall short of zero after
// folding.
const double kFoldLimit = 89.995;
const double kUprightLimit = 0.005;
// The cosine of one degree's departure from a right angle.
const double kSkewLimit = 0.01745;

} // namespace informimages
} // namespace

GOVInformImages::GOVInformImages() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
}

GOVInformImages::GOVInformImages(const GOVInformImages& other) = default;

GOVInformImages::~GOVInformImages() = default;

// Measures how the image lies on the page from the directions of its two axes; the offsets of the
// matrices play no part.
GOVInformImages::Placement GOVInformImages::PlacementOf(const GMatrix& image,
                                                        const GMatrix& current) {
    using namespace informimages;
    // The image matrix is applied first, then the current one. (xx, xy) is where the image's
    // horizontal axis ends up, (yx, yy) its vertical one.
    const double xx = image.mA * current.mA + image.mB * current.mC;
    const double xy = image.mA * current.mB + image.mB * current.mD;
    const double yx = image.mC * current.mA + image.mD * current.mC;
    const double yy = image.mC * current.mB + image.mD * current.mD;
    Placement placement{};
    double angle = std::atan2(xy, xx) * kDegreesPerRadian;
    // atan2 answers within [-180, 180]: at most two quarter turns to fold.
    if (angle >= kFoldLimit) {
        // Quarter turns are removed, so a page turned sideways does not count as a slant: 120
        // becomes 30, and 180 passes through 90 to 0.
        while (angle >= kFoldLimit)
            angle -= 90;
    } else {
        // The mirror case: -120 becomes -30. The sign is kept, so the result tells the direction
        // of the slant.
        while (angle <= -kFoldLimit)
            angle += 90;
    }
    // Remainders of rounding become a plain zero: 89.996 folds to about -0.004 and is reported as
    // 0.
    placement.angle = std::fabs(angle) <= kUprightLimit ? 0.0 : angle;
    // The product of both axis lengths turns the dot product below into the cosine of the angle
    // between them. Perpendicular axes give 0; axes along (1, 0) and (1, 1) give about 0.707.
    const double lengths = std::hypot(xx, xy) * std::hypot(yx, yy);
    // An axis of no length has no angle to the other: such an image counts as unskewed.
    placement.skew = lengths > 0 && std::isfinite(lengths) ? (xx * yx + xy * yy) / lengths : 0.0;
    if (!std::isfinite(placement.skew))
        placement.skew = 0.0;
    // The sign of the cosine tells which way the axes lean; only its size decides.
    placement.skewed = std::fabs(placement.skew) > kSkewLimit;
    // A negative determinant means the axes have changed their sense of rotation: scaling by 1 and
    // -1 gives -1, a mirrored image, while a half turn gives +1 and is not flipped.
    placement.flipped = xx * yy - xy * yx < 0;
    return placement;
}

GOVisitorBase* GOVInformImages::Clone() const {
    return new GOVInformImages(*this);
}

int32_t GOVInformImages::GetVersion() const {
    return informimages::kGOVInformImagesVersion;
}

void GOVInformImages::GetName(GString& out) const {
    LookupLocalizedString(informimages::kGOVInformImagesNameMessage, out);
}

void GOVInformImages::GetDescription(GString& out) const {
    GetName(out);
}

void GOVInformImages::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformImages::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformImages::InformImageInterface(GOImageInterface* image) {
    try {
        ReportImage(*image);
    } catch (const GException&) {
        // What was reported before the failure stays in the record.
        GetExceptionHandler().HandleException();
    }
}

// Values are written as they are obtained, so an operation that raises leaves the earlier ones
// logged and skips the rest, including MarkLogged.
void GOVInformImages::ReportImage(GOImageInterface& image) {
    static const GName kImageType("ImageType");
    static const GName kMainColorSpace("MainColorSpace");
    static const GName kPhysicalResolution("PhysicalResolution");
    static const GName kEffectiveResolution("EffectiveResolution");
    static const GName kBitsPerChannel("BitsPerChannel");
    static const GName kAngle("Angle");
    static const GName kIsSkewed("IsSkewed");
    static const GName kSkew("Skew");
    static const GName kIsFlipped("IsFlipped");
    static const GName kBlackGeneration("HasCustomBlackGeneration");
    static const GName kUnderColorRemoval("HasCustomUnderColorRemoval");
    static const GName kTransfer("HasCustomTransfer");
    static const GName kHalftone("HasCustomHalftone");
    if (!HasRecordConfiguration())
        return;
    LogOwnStringID(kImageType, informimages::kImageTypeMessageBase + image.GetImageKind());
    LogOwnColorSpace(kMainColorSpace, image.GetColorSpace());
    const std::pair<int32_t, int32_t> size = image.GetSize();
    GrRecordConfiguration* own = GetRecordConfiguration();
    LogSizeInRecord(own, kPhysicalResolution, size.first, size.second);
    double horizontal = 0;
    double vertical = 0;
    image.GetEffectiveResolution(horizontal, vertical);
    LogRealSizeInRecord(own, kEffectiveResolution, horizontal, vertical);
    LogOwnNumber(kBitsPerChannel, image.GetBitsPerComponent());
    const Placement placement = PlacementOf(image.GetMatrix(), GOContextStack::TopPageMatrix());
    LogOwnNumber(kAngle, placement.angle);
    LogValueInRecord(own, kIsSkewed, GrValueBool::Get(placement.skewed));
    // The key is filled in either case: an image within the limit gets an empty text in place of a
    // number.
    if (placement.skewed)
        LogOwnNumber(kSkew, placement.skew);
    else
        LogOwnString(kSkew, GString());
    LogValueInRecord(own, kIsFlipped, GrValueBool::Get(placement.flipped));
    // An image may come without an element. The four settings below are then all reported as
    // false.
    const GOElement* element = image.GetElement();
    GTable<GSharedObject<GOFunction>> transfer;
    if (element)
        element->GetTransferFunctions(transfer);
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // method.
    const GAObject& halftone = element ? element->GetHalftone() : GAObject();
    LogValueInRecord(own, kBlackGeneration,
                     GrValueBool::Get(element && element->GetBlackGeneration() != nullptr));
    LogValueInRecord(own, kUnderColorRemoval,
                     GrValueBool::Get(element && element->GetUndercolorRemoval() != nullptr));
    LogValueInRecord(own, kTransfer, GrValueBool::Get(transfer.GetCount() > 0));
    // A halftone that is present but null counts as none.
    LogValueInRecord(own, kHalftone, GrValueBool::Get(halftone.IsValid() && !halftone.IsNull()));
    AddOwnObjectInfo();
    MarkLogged();
}

int32_t GOVInformImages::NothingFoundMessageID() const {
    return informimages::kNothingFoundMessage;
}

void GOVInformImages::ConfigurationCreated() {
    SetMessage(informimages::kGOVInformImagesRecordMessage);
}

int32_t GOVInformImages::GetCategory() const {
    return informimages::kCategory;
}

void CreateInformImages(GOVisitorRegistration&) {
    Register(new GOVInformImages());
}
