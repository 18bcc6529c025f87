// The box-layout rules of a page: the violation codes of each purpose in the order found, for
// pages built with the boxes each case names.
#include "model/GOPage.h"

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gopageboxlayouttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using LayoutRect = GRectBase<double>;

// A box the case leaves out is all zero.
struct Boxes {
    // Given to the page when it is inserted, so every case must fill it; the other boxes are set
    // only if present.
    LayoutRect media;
    LayoutRect crop;
    LayoutRect trim;
    LayoutRect art;
    LayoutRect bleed;
    // In degrees; 0 leaves the rotation of the new page alone.
    int32_t rotate;
    // A factor on the size of a unit. 1 is the PDF default and is not set on the page.
    double userUnit;
};

// One coordinate other than zero is enough, so the media box from 0, 0 to 600, 800 counts as
// given. A case cannot ask for an explicit box of four zeros, since that reads as left out.
bool Given(const LayoutRect& r) {
    return r.mX0 != 0 || r.mY0 != 0 || r.mX1 != 0 || r.mY1 != 0;
}

GSharedObject<GOPage> MakePage(GODocument& doc, const Boxes& boxes) {
    doc.InsertNewPage(0, boxes.media);
    GSharedObject<GOPage> page = doc.GetPage(0);
    // The table refers to the boxes of the caller instead of copying them, which is fine as long
    // as it stays local to this function.
    const struct {
        int32_t code;
        const LayoutRect& box;
    } kBoxes[] = {{GOPage::kCropBox, boxes.crop},
                  {GOPage::kTrimBox, boxes.trim},
                  {GOPage::kArtBox, boxes.art},
                  {GOPage::kBleedBox, boxes.bleed}};
    for (const auto& b : kBoxes)
        if (Given(b.box))
            page->SetBox(b.code, b.box, false);
    if (boxes.rotate != 0)
        page->SetRotate(boxes.rotate);
    if (boxes.userUnit != 1)
        page->SetUserUnit(boxes.userUnit);
    return page;
}

// Copied into a vector so that the codes can be compared in order with those of a case and printed
// on a mismatch.
std::vector<int32_t> Codes(const GTable<int32_t>& codes) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < codes.GetCount(); ++i)
        out.push_back(codes[i]);
    return out;
}

// Relies on a default rectangle being all zero, which is what Given takes for a missing box.
const LayoutRect kNone;
const LayoutRect kMedia(0, 0, 600, 800);

struct Case {
    const char* name;
    Boxes boxes;
    // Selects the set of rules: 777 objects to production boxes, 778 checks distances and the crop
    // box, 779 checks nesting by version. Other values check nothing.
    int32_t purpose;
    // The distance asked between the media box and the bleed box, used with purpose 778. A
    // shortfall of up to one unit is forgiven.
    double mediaDistance;
    // The distance asked between the bleed box and the trim box inside it, also for purpose 778.
    double trimDistance;
    // 7777 wants the crop box to equal the trim box, 7778 wants it to equal the media box, and 0
    // applies neither rule.
    int32_t cropChoice;
    // Matters for purpose 779, where the same boxes can pass under one version and fail under
    // another.
    int32_t version;
    // In the order in which they are found, because the last one is also the expected return
    // value.
    std::vector<int32_t> codes;
};

// Runs each case on a new document, so no box carries over from the case before. Both functions
// are held to the same answer, the last code found or 0 for none: codes 4 and 9 make both return
// 9.
void RunCases(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Declared before the page handle, so the handle is released first and the document goes
        // after it.
        GODocument doc(true);
        const GSharedObject<GOPage> page = MakePage(doc, c.boxes);
        GTable<int32_t> codes;
        // Whatever the list held before is gone.
        codes.Append(99);
        const int32_t last = GOPage::CheckBoxLayout(*page, c.purpose, c.mediaDistance,
                                                    c.trimDistance, c.cropChoice, c.version, codes);
        EXPECT_EQ(Codes(codes), c.codes);
        const int32_t expectedLast = c.codes.empty() ? 0 : c.codes.back();
        EXPECT_EQ(last, expectedLast);
        EXPECT_EQ(GOPage::CheckBoxLayoutFirst(*page, c.purpose, c.mediaDistance, c.trimDistance,
                                              c.cropChoice, c.version),
                  expectedLast);
    }
}

TEST(GOPageBoxLayoutTest, WithoutProductionBoxes) {
    // A crop box that differs from the media box gives 4; an edge off by 0.00001 still counts as
    // equal, one off by 0.001 does not. Of the production boxes only the first present is named,
    // in the order trim 7, art 8, bleed 9. The crop rule is separate and comes first, hence 4 and
    // 9 together.
    const Case cases[] = {
        {"only a media box", {kMedia, kNone, kNone, kNone, kNone, 0, 1}, 777, 0, 0, 0, 0, {}},
        {"a crop box equal to the media box",
         {kMedia, kMedia, kNone, kNone, kNone, 0, 1},
         777,
         0,
         0,
         0,
         0,
         {}},
        {"a crop box within the global tolerance",
         {kMedia, LayoutRect(0, 0, 600.00001, 800), kNone, kNone, kNone, 0, 1},
         777,
         0,
         0,
         0,
         0,
         {}},
        {"a crop box 0.001 smaller",
         {kMedia, LayoutRect(0, 0, 599.999, 800), kNone, kNone, kNone, 0, 1},
         777,
         0,
         0,
         0,
         0,
         {4}},
        {"trim, art and bleed box name only the trim box",
         {kMedia, kNone, LayoutRect(10, 10, 590, 790), LayoutRect(20, 20, 580, 780),
          LayoutRect(5, 5, 595, 795), 0, 1},
         777,
         0,
         0,
         0,
         0,
         {7}},
        {"art and bleed box name the art box",
         {kMedia, kNone, kNone, LayoutRect(20, 20, 580, 780), LayoutRect(5, 5, 595, 795), 0, 1},
         777,
         0,
         0,
         0,
         0,
         {8}},
        {"a crop box and a bleed box",
         {kMedia, LayoutRect(5, 5, 595, 795), kNone, kNone, LayoutRect(5, 5, 595, 795), 0, 1},
         777,
         0,
         0,
         0,
         0,
         {4, 9}},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(GOPageBoxLayoutTest, DistancesBetweenMediaBleedAndTrimBox) {
    // Lies 5 units inside the media box on each side, and 15 units outside trim20.
    const LayoutRect bleed5(5, 5, 595, 795);
    const LayoutRect trim20(20, 20, 580, 780);
    // Code 1 is a bleed box too near the media box, 2 a trim box too near the bleed box. With 10
    // asked, 9 passes, but a top edge at 791.1 leaves 800 - 791.1 = 8.9 and fails. For the crop
    // box, 3 means it is not the trim box, 4 not the media box, 6 that it is missing where the
    // trim box is wanted. A missing trim box gives 5, an art box 8.
    const Case cases[] = {
        {"a media distance of 1 forgives a bleed box equal to the media box",
         {kMedia, kNone, trim20, kNone, kMedia, 0, 1},
         778,
         1,
         0,
         0,
         0,
         {}},
        {"no trim box", {kMedia, kNone, kNone, kNone, bleed5, 0, 1}, 778, 5, 0, 0, 0, {5}},
        {"bleed 5 from the media box where 10 are asked",
         {kMedia, kNone, trim20, kNone, bleed5, 0, 1},
         778,
         10,
         5,
         0,
         0,
         {1}},
        {"bleed 9 from the media box is within one unit of 10",
         {kMedia, kNone, trim20, kNone, LayoutRect(9, 9, 591, 791), 0, 1},
         778,
         10,
         5,
         0,
         0,
         {}},
        {"bleed 8.9 from the media box is not",
         {kMedia, kNone, trim20, kNone, LayoutRect(9, 9, 591, 791.1), 0, 1},
         778,
         10,
         5,
         0,
         0,
         {1}},
        {"trim 3 inside the bleed box where 5 are asked",
         {kMedia, kNone, LayoutRect(8, 8, 592, 792), kNone, bleed5, 0, 1},
         778,
         5,
         5,
         0,
         0,
         {2}},
        {"a bleed box beyond the media box counts as clipped to it",
         {kMedia, kNone, LayoutRect(3, 3, 597, 797), kNone, LayoutRect(-10, -10, 610, 810), 0, 1},
         778,
         1,
         3,
         0,
         0,
         {}},
        {"a crop box within one unit of the trim box",
         {kMedia, LayoutRect(20.9, 19.1, 580, 780), trim20, kNone, bleed5, 0, 1},
         778,
         5,
         5,
         7777,
         0,
         {}},
        {"a crop box 2 units off the trim box",
         {kMedia, LayoutRect(22, 20, 580, 780), trim20, kNone, bleed5, 0, 1},
         778,
         5,
         5,
         7777,
         0,
         {3}},
        {"no crop box where it must equal the trim box",
         {kMedia, kNone, trim20, kNone, bleed5, 0, 1},
         778,
         5,
         5,
         7777,
         0,
         {6}},
        {"no crop box where it must equal the media box",
         {kMedia, kNone, trim20, kNone, bleed5, 0, 1},
         778,
         5,
         5,
         7778,
         0,
         {}},
        {"a crop box that is not the media box",
         {kMedia, trim20, trim20, kNone, bleed5, 0, 1},
         778,
         5,
         5,
         7778,
         0,
         {4}},
        {"another crop choice applies no crop rule",
         {kMedia, LayoutRect(22, 20, 580, 780), trim20, kNone, bleed5, 0, 1},
         778,
         5,
         5,
         0,
         0,
         {}},
        {"an art box is named last",
         {kMedia, kNone, kNone, trim20, bleed5, 0, 1},
         778,
         10,
         5,
         7777,
         0,
         {1, 5, 6, 8}},
        {"the user unit doubles the displayed distances",
         {LayoutRect(0, 0, 300, 400), kNone, LayoutRect(10, 10, 290, 390), kNone,
          LayoutRect(5, 5, 295, 395), 0, 2},
         778,
         10,
         10,
         0,
         0,
         {}},
        {"without it the same boxes are too close",
         {LayoutRect(0, 0, 300, 400), kNone, LayoutRect(10, 10, 290, 390), kNone,
          LayoutRect(5, 5, 295, 395), 0, 1},
         778,
         10,
         10,
         0,
         0,
         {1, 2}},
        {"a turned page keeps its distances",
         {kMedia, kNone, trim20, kNone, LayoutRect(5, 10, 590, 795), 90, 1},
         778,
         10,
         5,
         0,
         0,
         {1}},
    };
    // The user unit cases share their boxes: 5 units at user unit 2 display as 10 and satisfy both
    // distances, while at 1 they remain 5 and give 1 and 2. In the turned case the margins are 5,
    // 10, 10 and 5, so the two short sides are still found after the rotation.
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(GOPageBoxLayoutTest, NestingByVersion) {
    // Ten units outside trim20, so a case that uses both unchanged is properly nested and any code
    // must come from its other boxes or its version.
    const LayoutRect bleed10(10, 10, 590, 790);
    const LayoutRect trim20(20, 20, 580, 780);
    // Codes 10, 11 and 12 are a trim box beyond the bleed, crop and media box; 13, 14 and 15 the
    // same for an art box; 16 and 17 a bleed box beyond the crop and media box; 18 a crop box
    // beyond the media box. One unit of overhang is allowed: a left edge at -1 passes, at -2 it
    // gives 12. Having both trim and art box gives 19 under version 10, but versions 8 and 9
    // accept the pair.
    const Case cases[] = {
        {"version 10 follows the rules outside the PDF/X-4 and X-6 groups",
         {kMedia, kNone, trim20, trim20, kNone, 0, 1},
         779,
         0,
         0,
         0,
         10,
         {19}},
        {"neither trim nor art box",
         {kMedia, kNone, kNone, kNone, kNone, 0, 1},
         779,
         0,
         0,
         0,
         0,
         {20}},
        {"version 8 without a trim box",
         {kMedia, kNone, kNone, trim20, kNone, 0, 1},
         779,
         0,
         0,
         0,
         8,
         {5}},
        {"version 0 lets a trim box stick out of the media box",
         {kMedia, kNone, LayoutRect(-2, 20, 580, 780), kNone, kNone, 0, 1},
         779,
         0,
         0,
         0,
         0,
         {}},
        {"version 4 does not",
         {kMedia, kNone, LayoutRect(-2, 20, 580, 780), kNone, kNone, 0, 1},
         779,
         0,
         0,
         0,
         4,
         {12}},
        {"one unit out is still inside",
         {kMedia, kNone, LayoutRect(-1, 20, 580, 780), kNone, kNone, 0, 1},
         779,
         0,
         0,
         0,
         4,
         {}},
        {"a trim box beyond the bleed box",
         {kMedia, kNone, LayoutRect(20, 20, 592, 780), kNone, bleed10, 0, 1},
         779,
         0,
         0,
         0,
         0,
         {10}},
        {"an art box beyond the bleed box",
         {kMedia, kNone, kNone, LayoutRect(20, 8, 580, 780), bleed10, 0, 1},
         779,
         0,
         0,
         0,
         1,
         {13}},
        {"version 8 also holds an art box to the bleed box",
         {kMedia, kNone, trim20, LayoutRect(5, 5, 595, 795), bleed10, 0, 1},
         779,
         0,
         0,
         0,
         8,
         {13}},
        {"a bleed box beyond the media box under version 0",
         {kMedia, kNone, trim20, kNone, LayoutRect(10, 10, 610, 790), 0, 1},
         779,
         0,
         0,
         0,
         0,
         {}},
        {"and under version 3",
         {kMedia, kNone, trim20, kNone, LayoutRect(10, 10, 610, 790), 0, 1},
         779,
         0,
         0,
         0,
         3,
         {17}},
        {"an art box beyond the crop box",
         {kMedia, LayoutRect(30, 30, 570, 770), kNone, trim20, kNone, 0, 1},
         779,
         0,
         0,
         0,
         1,
         {14}},
        {"a bleed box beyond the crop box under version 4",
         {kMedia, LayoutRect(15, 15, 585, 785), trim20, kNone, bleed10, 0, 1},
         779,
         0,
         0,
         0,
         4,
         {16}},
        {"the same under version 0 stops at the crop box",
         {kMedia, LayoutRect(15, 15, 585, 785), trim20, kNone, bleed10, 0, 1},
         779,
         0,
         0,
         0,
         0,
         {}},
        {"a crop box beyond the media box under version 5",
         {kMedia, LayoutRect(0, 0, 600, 805), trim20, kNone, kNone, 0, 1},
         779,
         0,
         0,
         0,
         5,
         {18}},
        {"a trim box beyond bleed, crop and media box",
         {kMedia, LayoutRect(10, 10, 590, 790), LayoutRect(20, 20, 620, 780), kNone, bleed10, 0, 1},
         779,
         0,
         0,
         0,
         4,
         {10, 11, 12}},
        {"version 9 holds the art box to the media box",
         {kMedia, kNone, trim20, LayoutRect(20, 20, 580, 810), kNone, 0, 1},
         779,
         0,
         0,
         0,
         9,
         {15}},
    };
    // The case with three codes fixes the order bleed, crop, media: a right edge at 620 passes
    // 590, 590 and 600, which gives 10, 11, 12 and a return value of 12. Version 0 is the lenient
    // one, letting boxes pass the media box, but it still holds the trim box to the bleed box.
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(GOPageBoxLayoutTest, AnUnknownPurposeFindsNothing) {
    // Both cases have a crop box smaller than the media box, which purpose 777 would report as 4.
    // An empty result therefore shows that the purpose was not recognised, not that the boxes were
    // acceptable.
    const Case cases[] = {
        {"776",
         {kMedia, LayoutRect(5, 5, 595, 795), LayoutRect(20, 20, 580, 780), kNone, kNone, 0, 1},
         776,
         0,
         0,
         0,
         0,
         {}},
        {"0", {kMedia, LayoutRect(5, 5, 595, 795), kNone, kNone, kNone, 0, 1}, 0, 0, 0, 0, 0, {}},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

} // namespace gopageboxlayouttest
