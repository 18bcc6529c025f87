/*
 * Cuts an image down to the samples that can show and changes its matrix so that they stay in
 * place. ChangeImageInterface drives the work: FindCropRect turns the clip's box and the page box
 * into sample bounds and narrows them by FindContentRect's non-white bounds, then CropMasks cuts
 * the mask before the image itself is cut. The size has to be read before that cut, because the
 * bounds count uncropped samples. The settings exist both as members and as named settings, which
 * the publishing and loading methods keep in step.
 */
#include "visitors/editing/GOVChangeCropImageToClip.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOImageCropFilter.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace changecropimagetoclip {

const int32_t kNameMessage = 473520;
const int32_t kClipMaskMessage = 473523;
// First of a run of messages in box order: the box number is added to it, so box 1 is named by
// message 473525.
const int32_t kPageBoxNames = 473524;
const uint32_t kWorkflowFlags = 16384;
const int32_t kVersion = 2;
const GBuffer kUseClipKey("UseClip");
const GBuffer kUsePageBoxKey("UsePageBox");
const GBuffer kPageBoxKey("PageBox");
const GBuffer kWhiteBorderKey("ClipWhiteBorder");
// [UseClip][UsePageBox][ClipWhiteBorder]
const int32_t kRecordMessages[2][2][2] = {{{4311481, 4311481}, {4310627, 4311480}},
                                          {{4310625, 4310628}, {4310626, 4310629}}};

// Numbers outside the media to bleed range become the media box, so a bad stored value can reach
// neither the message run nor GetBox. The member itself keeps the raw number.
int32_t ValidPageBox(int32_t box) {
    return box >= GOPage::kMediaBox && box <= GOPage::kBleedBox ? box : GOPage::kMediaBox;
}

// Whether every value is the space's white: 1 in an additive space, else 0.
bool IsWhite(const double* values, int32_t count, double white) {
    // The comparison is exact: in an additive space a component of 0.999 already makes the sample
    // content.
    for (int32_t i = 0; i < count; ++i)
        if (values[i] != white)
            return false;
    return true;
}

// Rows of the content rectangle found so far.
struct ContentScan {
    // -1 stands for no sample yet; FindContentRect tests left for it to learn whether anything was
    // found.
    int32_t left = -1;
    int32_t right = -1;
    int32_t top = -1;
    int32_t bottom = -1;
    void Add(int32_t x, int32_t y) {
        // The starting -1 would win every minimum, so the first x is taken as it is. The maximum
        // below needs no such case.
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x);
        // The first y stays, which is right only while rows are added from the top down.
        top = top < 0 ? y : top;
        bottom = std::max(bottom, y);
    }
};

} // namespace changecropimagetoclip

GOVChangeCropImageToClip::GOVChangeCropImageToClip() {
    // The removal has to come first, or it could take away the page and form contents added next.
    mStrategy.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
    SetID(kVisitorID);
    SetFlags(changecropimagetoclip::kWorkflowFlags);
    // Declares the in-class member values as defaults: clip on, page box off, box 1, white border
    // off.
    PublishDefaults();
}

// Clone depends on this list, so a new setting has to be added here as well or clones fall back to
// its default.
GOVChangeCropImageToClip::GOVChangeCropImageToClip(const GOVChangeCropImageToClip& other)
    : GOVDefaultChange(other),
      mUseClip(other.mUseClip),
      mUsePageBox(other.mUsePageBox),
      mPageBox(other.mPageBox),
      mClipWhiteBorder(other.mClipWhiteBorder) {}

GOVChangeCropImageToClip::~GOVChangeCropImageToClip() = default;

GOVisitorBase* GOVChangeCropImageToClip::Clone() const {
    return new GOVChangeCropImageToClip(*this);
}

void GOVChangeCropImageToClip::GetName(GString& out) const {
    LookupLocalizedString(changecropimagetoclip::kNameMessage, out);
}

void GOVChangeCropImageToClip::GetDescription(GString& out) const {
    LookupLocalizedString(changecropimagetoclip::kNameMessage, out);
    GString clipMask;
    LookupLocalizedString(changecropimagetoclip::kClipMaskMessage, clipMask);
    GString box;
    LookupLocalizedString(changecropimagetoclip::kPageBoxNames +
                              changecropimagetoclip::ValidPageBox(mPageBox),
                          box);
    // With both sources on, the text reads as the name, " to the ", the clip mask, " and the " and
    // the box name; with one on, it stops after that source.
    if (mUseClip && mUsePageBox) {
        out += GString(" to the ");
        out += clipMask;
        out += GString(" and the ");
        out += box;
    } else if (mUseClip || mUsePageBox) {
        out += GString(" to the ");
        out += mUseClip ? clipMask : box;
    }
    if (mClipWhiteBorder)
        out += GString(", taking white border into account");
}

int32_t GOVChangeCropImageToClip::GetVersion() const {
    return changecropimagetoclip::kVersion;
}

bool GOVChangeCropImageToClip::Validate(GString&) const {
    return true;
}

void GOVChangeCropImageToClip::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kUseClipTag, mUseClip);
    record.WriteBool(kUsePageBoxTag, mUsePageBox);
    record.WriteLong(kPageBoxTag, mPageBox);
    // The tag is left out when the flag is off; version 1 then tells the reader that the flag is
    // false.
    if (mClipWhiteBorder)
        record.WriteBool(kWhiteBorderTag, true);
    // Records without the white border stay readable as version 1.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{mClipWhiteBorder ? 2 : 1});
}

bool GOVChangeCropImageToClip::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kUseClipTag, mUseClip);
    record.ReadBool(kUsePageBoxTag, mUsePageBox);
    record.ReadLong(kPageBoxTag, mPageBox);
    const int32_t version = ReadVersions(record);
    // A version 1 record says nothing about the white border, so the flag is cleared here;
    // otherwise a true from before the read would survive.
    if (version == 1)
        mClipWhiteBorder = false;
    else if (version == 2)
        record.ReadBool(kWhiteBorderTag, mClipWhiteBorder);
    // LoadSettings overwrites the members from the named settings, so these must take the values
    // just read.
    PublishValues();
    return true;
}

void GOVChangeCropImageToClip::PublishDefaults() {
    DeclareSetting(changecropimagetoclip::kUseClipKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUseClip)));
    DeclareSetting(changecropimagetoclip::kUsePageBoxKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUsePageBox)));
    DeclareSetting(changecropimagetoclip::kPageBoxKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPageBox)));
    DeclareSetting(changecropimagetoclip::kWhiteBorderKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mClipWhiteBorder)));
}

void GOVChangeCropImageToClip::PublishValues() {
    SetSetting(changecropimagetoclip::kUseClipKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUseClip)));
    SetSetting(changecropimagetoclip::kUsePageBoxKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUsePageBox)));
    SetSetting(changecropimagetoclip::kPageBoxKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPageBox)));
    SetSetting(changecropimagetoclip::kWhiteBorderKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mClipWhiteBorder)));
}

// A flag keeps its present value when its setting yields no bool, whereas the page box falls back
// to 1.
void GOVChangeCropImageToClip::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(changecropimagetoclip::kUseClipKey).Get()))
        mUseClip = *on;
    if (const bool* on =
            GetValueAs<bool>(GetSetting(changecropimagetoclip::kUsePageBoxKey).Get()))
        mUsePageBox = *on;
    if (const bool* on =
            GetValueAs<bool>(GetSetting(changecropimagetoclip::kWhiteBorderKey).Get()))
        mClipWhiteBorder = *on;
    const int32_t* box =
        GetValueAs<int32_t>(GetSetting(changecropimagetoclip::kPageBoxKey).Get());
    mPageBox = box ? *box : 1;
}

// The three flags select the message; with clip and white border on and the page box off, it is
// kRecordMessages[1][0][1], 4310628. The box name is logged just when the page box takes part.
void GOVChangeCropImageToClip::ConfigurationCreated() {
    SetMessage(changecropimagetoclip::kRecordMessages[mUseClip ? 1 : 0][mUsePageBox ? 1 : 0]
                                                     [mClipWhiteBorder ? 1 : 0]);
    if (mUsePageBox)
        LogOwnStringIDNoInstance(GName("PageBox"),
                                 changecropimagetoclip::kPageBoxNames +
                                     changecropimagetoclip::ValidPageBox(mPageBox));
}

GMatrix GOVChangeCropImageToClip::CropMatrix(const SampleRect& rect, int32_t w, int32_t h) {
    // The kept samples' edges stay where they were: column x0 starts at x0 / w, the last row
    // kept ends (y1 + 1) / h below the top.
    const double a = double(rect.x1 - rect.x0 + 1) / w;
    // Bounds are inclusive, hence the + 1. Columns 10 to 59 and rows 0 to 24 of a 100 x 50 image
    // give a = 0.5, d = 0.5, e = 0.1 and f = 1 - 25 / 50 = 0.5, the upper half of the unit square,
    // whose y runs upwards.
    const double d = double(rect.y1 - rect.y0 + 1) / h;
    const double e = double(rect.x0) / w;
    const double f = 1.0 - double(rect.y1 + 1) / h;
    return GMatrix(a, 0, 0, d, e, f);
}

// Reads the samples row by row and widens the bounds with each one that is neither masked out nor
// white. When no content is found, out is left alone; when the content fills the image, out is
// filled although the result is false.
bool GOVChangeCropImageToClip::FindContentRect(GOImageInterface& image, SampleRect& out) {
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int32_t w = size.first;
    const int32_t h = size.second;
    if (w <= 0 || h <= 0)
        return false;
    GOImageFilterSource source(image, true);
    const int32_t components = source.GetComponentCount();
    if (components <= 0)
        return false;
    GOColorSpaceResource* space = source.GetColorSpace();
    // An image without a colour space is treated as additive. In a subtractive space such as CMYK,
    // white means no ink, so each component must be 0.
    const double white = space == nullptr || space->IsAdditive() ? 1.0 : 0.0;
    // With a colour key mask the last component of a sample is not a colour: four components mean
    // three colours, and a 0 at index 3 marks a sample that is keyed out.
    const bool keyed = components > 1 && dynamic_cast<GOImage*>(&image) != nullptr &&
                       static_cast<GOImage&>(image).HasColorKeyMask();
    const int32_t colours = keyed ? components - 1 : components;

    // A soft mask of the image's size makes its fully transparent samples white.
    std::unique_ptr<GOImage> maskImage;
    // Declared after maskImage so that it is destroyed first, as it reads from that image.
    std::unique_ptr<GOImageFilterSource> maskSource;
    auto* xobject = dynamic_cast<GOImage*>(&image);
    if (xobject != nullptr && !xobject->IsImageMask() && xobject->HasSoftMask()) {
        GOColorSpec matte;
        xobject->GetMatteColor(matte);
        // Without a matte value this stays true. A matte that is not white switches the mask off
        // for the scan, and transparent samples are then judged by their own colour.
        bool matteWhite = true;
        if (GOColorValue* value = matte.GetValue()) {
            GTable<double> parts;
            value->GetComponents(parts);
            for (int32_t i = 0; i < parts.GetCount(); ++i)
                matteWhite = matteWhite && parts[i] == white;
        }
        if (matteWhite && xobject->GetSoftMask() != nullptr) {
            maskImage = std::make_unique<GOImage>(xobject->GetSoftMask());
            // Mask and image are compared sample by sample, so a mask of another size is not used.
            if (maskImage->GetSize() == size)
                maskSource = std::make_unique<GOImageFilterSource>(*maskImage, true);
        }
    }

    changecropimagetoclip::ContentScan scan;
    GTable<double> row;
    GTable<double> maskRow;
    for (int32_t y = 0; y < h; ++y) {
        // Image and mask advance together, one row each per turn, so maskRow[x] belongs to the
        // same sample as the pixel at x. A short row counts as unreadable.
        bool read = source.ReadPixels(row, w) && row.GetCount() >= w * components;
        if (read && maskSource)
            read = maskSource->ReadPixels(maskRow, w) && maskRow.GetCount() >= w;
        if (!read) {
            // A row that cannot be read widens the rectangle to the whole width and down to the
            // last row.
            scan.Add(0, y);
            scan.Add(w - 1, h - 1);
            break;
        }
        for (int32_t x = 0; x < w; ++x) {
            const double* pixel = &row[x * components];
            if (maskSource && maskRow[x] == 0.0)
                continue;
            if (keyed && pixel[colours] == 0.0)
                continue;
            if (!changecropimagetoclip::IsWhite(pixel, colours, white))
                scan.Add(x, y);
        }
    }
    // An image that is white or transparent throughout has no content rectangle; false keeps the
    // white border from cropping it to nothing.
    if (scan.left < 0)
        return false;
    out.x0 = scan.left;
    out.x1 = scan.right;
    out.y0 = scan.top;
    out.y1 = scan.bottom;
    return !(out == SampleRect{0, 0, w - 1, h - 1});
}

// Gathers the target box in the content's coordinates, carries it into the image's unit square and
// from there into samples. Sets out only when it returns true.
bool GOVChangeCropImageToClip::FindCropRect(GOImageInterface& image, SampleRect& out) const {
    if (!mUseClip && !mUsePageBox && !mClipWhiteBorder)
        return false;
    const std::pair<int32_t, int32_t> size = image.GetSize();
    const int32_t w = size.first;
    const int32_t h = size.second;
    if (w <= 0 || h <= 0)
        return false;
    const SampleRect whole{0, 0, w - 1, h - 1};

    bool hasTarget = false;
    GRectBase<double> target;
    if (mUseClip) {
        // An element without a clip gives no target, so the clip then sets no bound at all.
        GOElement* element = image.GetElement();
        if (GOClippingObject* clip = element ? element->GetClipState() : nullptr) {
            clip->GetBBox(target, 0);
            hasTarget = true;
        }
    }
    if (mUsePageBox) {
        if (const GOPage* page = GOContextStack::TopPage()) {
            GRectBase<double> box =
                page->GetBox(changecropimagetoclip::ValidPageBox(mPageBox), true, 0);
            // From the page's user space into the current content's.
            GMatrix fromUser;
            // The clip's box is in the content's coordinates, so the page box has to be brought
            // there before the two can be intersected.
            GOContextStack::TopContentMatrix().Inverted(fromUser);
            box.Transform(fromUser);
            if (hasTarget) {
                GRectBase<double> both;
                both.mX0 = std::max(target.mX0, box.mX0);
                both.mY0 = std::max(target.mY0, box.mY0);
                both.mX1 = std::min(target.mX1, box.mX1);
                both.mY1 = std::min(target.mY1, box.mY1);
                // Boxes that do not overlap would leave crossed or touching sides; the default
                // rectangle takes their place.
                if (both.mX0 >= both.mX1 || both.mY0 >= both.mY1)
                    both = GRectBase<double>();
                target = both;
            } else {
                target = box;
            }
            hasTarget = true;
        }
    }

    SampleRect rect = whole;
    if (hasTarget) {
        GMatrix inverse;
        // The image's matrix maps the unit square into the content, so its inverse expresses the
        // target as fractions of the image's width and height.
        image.GetMatrix().Inverted(inverse);
        target.Transform(inverse);
        const double sl = target.mX0, sb = target.mY0, sr = target.mX1, st = target.mY1;
        // A target that lies beside the unit square, or has a side that is not finite, leaves rect
        // at the whole image. For the others this test also ensures x0 <= x1 and y0 <= y1 below.
        if (sr >= 0 && sl <= 1 && st >= 0 && sb <= 1 && std::isfinite(sl) &&
            std::isfinite(sr) && std::isfinite(sb) && std::isfinite(st)) {
            // Two samples of margin on each side; far-off sides are bounded before truncation.
            const auto clamp = [](double v) { return std::max(-1e9, std::min(1e9, v)); };
            // With w = 100, sides at 0.25 and 0.5 become columns 25 - 2 = 23 and 50 + 2 = 52. Rows
            // count from the top, so the target's upper side st gives y0 and its lower side sb
            // gives y1.
            rect.x0 = std::max(0, int32_t(std::trunc(clamp(sl * w))) - 2);
            rect.x1 = std::min(int32_t(std::trunc(clamp(sr * w))) + 2, w - 1);
            rect.y0 = std::max(0, int32_t(std::trunc(clamp((1 - st) * h))) - 2);
            rect.y1 = std::min(int32_t(std::trunc(clamp((1 - sb) * h))) + 2, h - 1);
        }
    }
    if (mClipWhiteBorder) {
        SampleRect content;
        if (FindContentRect(image, content)) {
            if (hasTarget) {
                SampleRect both{std::max(rect.x0, content.x0), std::max(rect.y0, content.y0),
                                std::min(rect.x1, content.x1), std::min(rect.y1, content.y1)};
                // Inclusive bounds cannot express an empty rectangle, so when the two do not meet
                // one sample, the top left, is kept.
                if (both.x0 > both.x1 || both.y0 > both.y1)
                    both = SampleRect{0, 0, 0, 0};
                rect = both;
            } else {
                rect = content;
            }
        }
    }
    // Nothing would be cut off, so the caller is told to leave the image untouched.
    if (rect == whole)
        return false;
    out = rect;
    return true;
}

// Cuts the soft mask, or the stencil mask when there is no soft one, to the same part as the
// image. The bounds refer to the w x h samples of the uncropped image. Images that are not a
// GOImage are skipped.
void GOVChangeCropImageToClip::CropMasks(GOImageInterface& image, const SampleRect& rect,
                                         int32_t w, int32_t h) const {
    auto* xobject = dynamic_cast<GOImage*>(&image);
    if (xobject == nullptr)
        return;
    GOImageResource* source = nullptr;
    const bool soft = xobject->HasSoftMask();
    if (soft)
        source = xobject->GetSoftMask();
    else if (xobject->HasStencilMask())
        source = xobject->GetStencilMask();
    if (source == nullptr)
        return;
    GOImage mask(source);
    // A PDF stencil mask has no colour space of its own, so it is given DeviceGray before the
    // filter is applied.
    if (!soft)
        if (GOObjectFactory* factory = GOObjectFactory::Instance())
            mask.SetColorSpace(factory->GetDeviceGraySpace());
    const std::pair<int32_t, int32_t> size = mask.GetSize();
    GOImageCropFilter::Rect crop;
    crop.mLeft = rect.x0;
    crop.mTop = rect.y0;
    crop.mRight = rect.x1;
    crop.mBottom = rect.y1;
    // A mask may have a resolution of its own, so the bounds are scaled by the ratio of the sizes
    // and truncated: in a mask half as wide as the image, column 59 becomes 29.
    if (size.first != w || size.second != h) {
        const double sx = double(size.first) / w;
        const double sy = double(size.second) / h;
        crop.mLeft = int32_t(std::trunc(rect.x0 * sx));
        crop.mRight = int32_t(std::trunc(rect.x1 * sx));
        crop.mTop = int32_t(std::trunc(rect.y0 * sy));
        crop.mBottom = int32_t(std::trunc(rect.y1 * sy));
    }
    mask.ApplyFilter(std::make_unique<GOImageCropFilter>(nullptr, crop));
    // The filter worked on the local GOImage, so its resource has to be set on the image again, in
    // the slot it came from.
    if (soft)
        xobject->SetSoftMask(mask.GetImageResource());
    else
        xobject->SetStencilMask(mask.GetImageResource());
}

int32_t GOVChangeCropImageToClip::ChangeImageInterface(GOImageInterface* image) {
    if (image == nullptr)
        return 0;
    SampleRect rect;
    if (!FindCropRect(*image, rect))
        return 0;
    const std::pair<int32_t, int32_t> size = image->GetSize();
    CropMasks(*image, rect, size.first, size.second);
    GOImageCropFilter::Rect crop;
    crop.mLeft = rect.x0;
    crop.mTop = rect.y0;
    crop.mRight = rect.x1;
    crop.mBottom = rect.y1;
    if (!image->ApplyFilter(std::make_unique<GOImageCropFilter>(nullptr, crop)))
        return 0;
    GMatrix matrix = CropMatrix(rect, size.first, size.second);
    // The crop matrix acts first and the old matrix second: the unit square shrinks to the kept
    // part, which is then placed as before. The other order would scale and shift in the content's
    // coordinates.
    matrix.Concat(image->GetMatrix());
    image->SetMatrix(matrix);
    // Counted at the end, so images left as they were do not appear as changed.
    AddOwnInstance();
    return 3;
}

void CreateChangeCropImageToClip(GOVisitorRegistration&) {
    Register(new GOVChangeCropImageToClip());
}
