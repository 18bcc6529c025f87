// The box-layout rules of GOPage: how media, crop, art, trim and bleed box of a page lie for
// one purpose. They read the page's boxes only and keep nothing.

#include "model/GOPage.h"

#include "core/containers/GTable.h"
#include "core/geometry/GNumericFunctions.h"

namespace {

// The violation codes, in the numbering the layout check's messages follow.
enum : int32_t {
    // The codes leave as plain integers, through the table and as return values; 0 is not among
    // them because it means that nothing was found.
    kMediaBleedTooClose = 1,
    kBleedTrimTooClose = 2,
    kCropNotTrim = 3,
    kCropNotMedia = 4,
    kNoTrim = 5,
    kNoCrop = 6,
    kTrimPresent = 7,
    kArtPresent = 8,
    kBleedPresent = 9,
    kTrimBeyondBleed = 10,
    kTrimBeyondCrop = 11,
    kTrimBeyondMedia = 12,
    kArtBeyondBleed = 13,
    kArtBeyondCrop = 14,
    kArtBeyondMedia = 15,
    kBleedBeyondCrop = 16,
    kBleedBeyondMedia = 17,
    kCropBeyondMedia = 18,
    kTrimAndArt = 19,
    kNeitherTrimNorArt = 20,
};

// Nesting forgives one unit on every edge; press boxes are equal within one unit per edge.
const double kNestingSlack = 1.0;
const double kPressEquality = 1.0;
// Taken off a required distance, so that with a distance of 9 a bleed edge lying 8 units inside
// the media edge still passes.
const double kDistanceSlack = 1.0;

// Tests each edge on its own, with the slack letting the inner box stick out a little: against an
// outer left edge of 0, an inner left edge of -1 passes and one of -1.5 fails.
bool LayoutBoxInside(const GRectBase<double>& inner, const GRectBase<double>& outer) {
    return inner.mX0 >= outer.mX0 - kNestingSlack && inner.mY0 >= outer.mY0 - kNestingSlack &&
           inner.mX1 <= outer.mX1 + kNestingSlack && inner.mY1 <= outer.mY1 + kNestingSlack;
}

bool LayoutPressEqual(const GRectBase<double>& a, const GRectBase<double>& b) {
    return IsNearlyEqualQuad(a.mX0, a.mY0, a.mX1, a.mY1, b.mX0, b.mY0, b.mX1, b.mY1, kPressEquality,
                             false);
}

// The checks return the code appended last, so the order of their tests decides which of several
// violations a caller sees as the result.
int32_t LastLayoutCode(const GTable<int32_t>& codes) {
    return codes.GetCount() > 0 ? codes[codes.GetCount() - 1] : 0;
}

// The box in the page's own coordinates, as stored (with the page's fallbacks).
GRectBase<double> OwnBox(const GOPage& page, int32_t box) {
    return page.GetBox(box, false, 0);
}

// The box clipped to the media box, as the page is displayed.
GRectBase<double> DisplayedBox(const GOPage& page, int32_t box) {
    return page.GetBox(box, true, GOPage::kPageMatrixSpace);
}

} // namespace

// Empties the caller's table before choosing a check, so codes of an earlier call never mix in; an
// unknown purpose gives 0 and an empty table. The two distances and cropChoice count only for
// kLayoutDistances, version only for kLayoutPDFX.
int32_t GOPage::CheckBoxLayout(const GOPage& page, int32_t purpose, double mediaDistance,
                               double trimDistance, int32_t cropChoice, int32_t version,
                               GTable<int32_t>& codes) {
    codes.RemoveAll();
    switch (purpose) {
    case kLayoutNoBoxes:
        return CheckBoxLayoutNoBoxes(page, codes);
    case kLayoutDistances:
        return CheckBoxLayoutDistances(page, mediaDistance, trimDistance, cropChoice, codes);
    case kLayoutPDFX:
        return CheckBoxLayoutPDFX(page, version, codes);
    default:
        return 0;
    }
}

// Runs the same check with a table of its own that is dropped on return, for callers content with
// one code: the one CheckBoxLayout returns.
int32_t GOPage::CheckBoxLayoutFirst(const GOPage& page, int32_t purpose, double mediaDistance,
                                    double trimDistance, int32_t cropChoice, int32_t version) {
    GTable<int32_t> codes;
    return CheckBoxLayout(page, purpose, mediaDistance, trimDistance, cropChoice, version, codes);
}

// Appends two codes at most, one for the crop box and one for the first box found in the order
// trim, art, bleed. A page with both a trim and a bleed box therefore reports kTrimPresent alone.
int32_t GOPage::CheckBoxLayoutNoBoxes(const GOPage& page, GTable<int32_t>& codes) {
    // A crop box that nearly equals the media box cuts nothing away and is let through.
    if (page.HasBox(kCropBox) && !OwnBox(page, kCropBox).IsNearlyEqual(OwnBox(page, kMediaBox)))
        codes.Append(kCropNotMedia);
    if (page.HasBox(kTrimBox))
        codes.Append(kTrimPresent);
    else if (page.HasBox(kArtBox))
        codes.Append(kArtPresent);
    else if (page.HasBox(kBleedBox))
        codes.Append(kBleedPresent);
    return LastLayoutCode(codes);
}

// Works on the displayed boxes, so the distances apply to the edges as the page is shown.
// mediaDistance is the least gap from media to bleed box, trimDistance the one from bleed to trim
// box, on all four sides.
int32_t GOPage::CheckBoxLayoutDistances(const GOPage& page, double mediaDistance,
                                        double trimDistance, int32_t cropChoice,
                                        GTable<int32_t>& codes) {
    const double m = mediaDistance;
    const double t = trimDistance;
    const GRectBase<double> media = DisplayedBox(page, kMediaBox);
    // Read without asking whether the page has a bleed box; a missing one gets no code of its own
    // here, unlike a missing trim box.
    const GRectBase<double> bleed = DisplayedBox(page, kBleedBox);
    // With a media box from 0 to 600 and m = 10, the bleed box may start at 9 or later and end at
    // 591 or earlier. One failing edge is enough, and several still give a single code.
    if (media.mX0 + m - kDistanceSlack > bleed.mX0 || media.mY0 + m - kDistanceSlack > bleed.mY0 ||
        bleed.mX1 > media.mX1 - m + kDistanceSlack || bleed.mY1 > media.mY1 - m + kDistanceSlack)
        codes.Append(kMediaBleedTooClose);
    if (page.HasBox(kTrimBox)) {
        const GRectBase<double> trim = DisplayedBox(page, kTrimBox);
        if (bleed.mX0 + t - kDistanceSlack > trim.mX0 ||
            bleed.mY0 + t - kDistanceSlack > trim.mY0 ||
            trim.mX1 > bleed.mX1 - t + kDistanceSlack || trim.mY1 > bleed.mY1 - t + kDistanceSlack)
            codes.Append(kBleedTrimTooClose);
    } else {
        codes.Append(kNoTrim);
    }
    // A missing crop box counts as a violation only when it has to equal the trim box; where it
    // has to equal the media box, its absence is accepted. Any other cropChoice leaves the crop
    // box free.
    if (page.HasBox(kCropBox)) {
        const GRectBase<double> crop = DisplayedBox(page, kCropBox);
        if (cropChoice == kCropEqualsTrim && !LayoutPressEqual(crop, DisplayedBox(page, kTrimBox)))
            codes.Append(kCropNotTrim);
        else if (cropChoice == kCropEqualsMedia && !LayoutPressEqual(crop, media))
            codes.Append(kCropNotMedia);
    } else if (cropChoice == kCropEqualsTrim) {
        codes.Append(kNoCrop);
    }
    // Independent of the distances and tested last, so this code is the one returned whenever the
    // page has an art box.
    if (page.HasBox(kArtBox))
        codes.Append(kArtPresent);
    return LastLayoutCode(codes);
}

// First settles which box is the finished page, then runs three stages: nesting in the bleed box,
// in the crop box and in the media box. Each stage is an else-if chain and appends one code at
// most.
int32_t GOPage::CheckBoxLayoutPDFX(const GOPage& page, int32_t version, GTable<int32_t>& codes) {
    // X: the versions that require a trim box (PDF/X-6 and X-6p); P: PDF/X-1a:2003, X-3:2003,
    // X-4 and X-4p.
    const bool x = version == 8 || version == 9;
    // Versions in neither group are tested only for the finished box lying inside the bleed and
    // crop boxes; nothing is compared with the media box for them.
    const bool p = version >= 2 && version <= 5;
    const bool hasTrim = page.HasBox(kTrimBox);
    const bool hasArt = page.HasBox(kArtBox);
    if (x && !hasTrim) {
        codes.Append(kNoTrim);
        return LastLayoutCode(codes);
    }
    // With x an art box may stand beside the trim box and is nested as well; otherwise exactly one
    // of the two must exist. These early returns keep the stages below from running without a
    // definite finished box.
    if (!x && hasTrim && hasArt) {
        codes.Append(kTrimAndArt);
        return LastLayoutCode(codes);
    }
    if (!x && !hasTrim && !hasArt) {
        codes.Append(kNeitherTrimNorArt);
        return LastLayoutCode(codes);
    }
    const GRectBase<double> media = OwnBox(page, kMediaBox);
    // hasTrim chooses the box here and also decides, further down, whether the trim or the art
    // code is appended for it.
    const GRectBase<double> finished = OwnBox(page, hasTrim ? kTrimBox : kArtBox);
    const GRectBase<double> art = OwnBox(page, kArtBox);
    const bool hasBleed = page.HasBox(kBleedBox);
    const GRectBase<double> bleed = OwnBox(page, kBleedBox);
    if (hasBleed) {
        if (!LayoutBoxInside(finished, bleed))
            codes.Append(hasTrim ? kTrimBeyondBleed : kArtBeyondBleed);
        else if (x && hasArt && !LayoutBoxInside(art, bleed))
            codes.Append(kArtBeyondBleed);
        else if ((p || x) && !LayoutBoxInside(bleed, media))
            codes.Append(kBleedBeyondMedia);
    }
    if (page.HasBox(kCropBox)) {
        const GRectBase<double> crop = OwnBox(page, kCropBox);
        if (!LayoutBoxInside(finished, crop)) {
            codes.Append(hasTrim ? kTrimBeyondCrop : kArtBeyondCrop);
        } else if (x && hasArt && !LayoutBoxInside(art, crop)) {
            codes.Append(kArtBeyondCrop);
        } else if (!p && !x) {
            return LastLayoutCode(codes);
        } else if (hasBleed && !LayoutBoxInside(bleed, crop)) {
            codes.Append(kBleedBeyondCrop);
        } else if (!LayoutBoxInside(crop, media)) {
            codes.Append(kCropBeyondMedia);
        }
    }
    // Runs even if the stages above found something: a trim box lying outside bleed, crop and
    // media box gives the codes 10, 11 and 12, and 12 is returned.
    if (p || x) {
        if (!LayoutBoxInside(finished, media))
            codes.Append(hasTrim ? kTrimBeyondMedia : kArtBeyondMedia);
        else if (x && hasArt && !LayoutBoxInside(art, media))
            codes.Append(kArtBeyondMedia);
    }
    return LastLayoutCode(codes);
}
