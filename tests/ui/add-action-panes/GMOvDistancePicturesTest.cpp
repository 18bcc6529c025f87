/*
 * Paints each distance picture into an off-screen image and compares its pixels with tables of
 * expected colours. The render helper yields the image, the ink helpers classify or count its
 * pixels, and the one test takes four pane variants through two sizes each. The same coordinates
 * must hold at both sizes, so the picture has to keep its place and scale when its widget grows.
 */
#include "ui/add-action-panes/GMOvDistancePictures.h"
#include "core/localization/GStringTable.h"
#include "ui/paneframework/GMOvModuleTexts.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Inks stand for exact colours, so a blended shade from smoothing is kOther and fails a check for
// black or gray.
enum DistancePicturesInk { kBlack, kGray, kWhite, kOther };

struct DistancePicturesPixel {
    int x;
    int y;
    DistancePicturesInk ink;
};

QImage DistancePicturesRender(QWidget& picture, const QSize& size) {
    picture.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // DrawChildren leaves out the window background, so pixels that no drawing touches keep the
    // white fill the tests look for. The empty region means the whole widget.
    picture.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

DistancePicturesInk DistancePicturesInkAt(const QImage& image, int x, int y) {
    const QColor color = image.pixelColor(x, y);
    if (color == QColor(Qt::black))
        return kBlack;
    if (color == QColor(Qt::darkGray))
        return kGray;
    // A coordinate outside the image gives an invalid colour, which ends up here as kOther and so
    // matches no table entry.
    return color == QColor(Qt::white) ? kWhite : kOther;
}

// How many pixels of the span carry the ink.
int DistancePicturesCount(const QImage& image, const QRect& span, DistancePicturesInk ink) {
    int count = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both
    // loops.
    for (int y = span.top(); y <= span.bottom(); ++y) {
        for (int x = span.left(); x <= span.right(); ++x)
            count += DistancePicturesInkAt(image, x, y) == ink ? 1 : 0;
    }
    return count;
}

// Dark text pixels (of the bold letter, whatever its smoothing) in the span.
int DistancePicturesDark(const QImage& image, const QRect& span) {
    int count = 0;
    for (int y = span.top(); y <= span.bottom(); ++y) {
        // Dark gray has lightness 128, so dashed lines and arrows stay out of the count. A solid
        // black line would be counted, so a letter's span must not touch one.
        for (int x = span.left(); x <= span.right(); ++x)
            count += image.pixelColor(x, y).lightness() < 64 ? 1 : 0;
    }
    return count;
}

class GMOvDistancePicturesTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite builds a pane.
    static void SetUpTestSuite() {
        int32_t count = 0;
        const GStringTableBuiltInEntry* texts = GetPaneTexts(count);
        RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", texts, count, false);
    }
};

// Box edges, arrow heads and shafts at their pixels; solid boxes black, the dashed box and the
// arrows dark gray.
const DistancePicturesPixel kInwardOuterSolid[] = {
    {12, 30, kBlack}, {84, 30, kBlack}, {30, 5, kBlack},  {30, 84, kBlack}, // outer box
    {48, 10, kGray},  {48, 17, kGray},                                      // top arrow
    {48, 80, kGray},  {48, 73, kGray},                                      // bottom arrow
    {17, 45, kGray},  {24, 45, kGray},                                      // left arrow
    {80, 45, kGray},  {73, 45, kGray},                                      // right arrow
    {40, 40, kWhite}, {95, 45, kWhite}, {50, 88, kWhite}, {5, 60, kWhite},
};
// The boxes are those of the inward table, but each arrow sample lies two pixels further out: the
// top arrow moves from 10 to 8, the right one from 80 to 82.
const DistancePicturesPixel kOutwardOuterSolid[] = {
    {12, 30, kBlack}, {84, 30, kBlack}, {30, 5, kBlack}, {30, 84, kBlack},
    {48, 8, kGray},   {48, 15, kGray},  {48, 82, kGray}, {48, 75, kGray},
    {15, 45, kGray},  {22, 45, kGray},  {82, 45, kGray}, {75, 45, kGray},
};
// Here the inner box is the solid one. The white sample right of the box is at x 88, not 95,
// because this pane is only 90 pixels wide at its minimum.
const DistancePicturesPixel kOutwardInnerSolid[] = {
    {27, 40, kBlack}, {69, 40, kBlack}, {40, 20, kBlack}, {40, 69, kBlack}, // inner box
    {48, 8, kGray},   {48, 15, kGray},  {48, 82, kGray},  {48, 75, kGray},  {15, 45, kGray},
    {22, 45, kGray},  {82, 45, kGray},  {75, 45, kGray},  {40, 40, kWhite}, {88, 45, kWhite},
};

TEST_F(GMOvDistancePicturesTest, DrawBoxesArrowsAndLetterAtTheirPixels) {
    struct Case {
        const char* name;
        // A factory rather than a widget, so that each size starts from a newly built pane.
        std::function<std::unique_ptr<QWidget>()> make;
        QSize minimum;
        const DistancePicturesPixel* pixels;
        size_t pixelCount;
        // One pixel wide, which makes its height the number of pixels on the edge.
        QRect dashedEdge;
        // Must hold no black but the letter: {0, 3, 12, 13} covers x 0 to 11 and stops just before
        // the solid edge at x 12.
        QRect letter;
    };
    const Case cases[] = {
        {"to trim",
         [] { return std::make_unique<GMOvDistanceToTrimPane>(); },
         {102, 90},
         kInwardOuterSolid,
         std::size(kInwardOuterSolid),
         {27, 21, 1, 47},
         {0, 3, 12, 13}},
        {"to bleed",
         [] { return std::make_unique<GMOvDistanceToBleedPane>(nullptr, false); },
         {110, 90},
         kInwardOuterSolid,
         std::size(kInwardOuterSolid),
         {27, 21, 1, 47},
         {0, 3, 12, 13}},
        {"to bleed, outward",
         [] { return std::make_unique<GMOvDistanceToBleedPane>(nullptr, true); },
         {110, 90},
         kOutwardOuterSolid,
         std::size(kOutwardOuterSolid),
         {27, 21, 1, 47},
         {0, 3, 12, 13}},
        {"beyond trim",
         [] { return std::make_unique<GMOvDistanceBeyondTrimPane>(); },
         {90, 90},
         kOutwardInnerSolid,
         std::size(kOutwardInnerSolid),
         {12, 6, 1, 37},
         {30, 5, 12, 13}},
    };
    for (const Case& c : cases) {
        for (const QSize size : {c.minimum, QSize(200, 160)}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
            std::unique_ptr<QWidget> picture = c.make();
            EXPECT_EQ(picture->minimumSize(), c.minimum);
            const QImage image = DistancePicturesRender(*picture, size);
            for (size_t i = 0; i < c.pixelCount; ++i) {
                const DistancePicturesPixel& pixel = c.pixels[i];
                EXPECT_EQ(DistancePicturesInkAt(image, pixel.x, pixel.y), pixel.ink)
                    << pixel.x << "," << pixel.y;
            }
            // A dashed edge: gray and white pixels alternate along it.
            const int gray = DistancePicturesCount(image, c.dashedEdge, kGray);
            const int white = DistancePicturesCount(image, c.dashedEdge, kWhite);
            EXPECT_GT(gray, 5);
            EXPECT_GT(white, 5);
            // Rules out a third colour on the edge: {27, 21, 1, 47} runs from y 21 to 67, and all
            // 47 pixels must be gray or white.
            EXPECT_EQ(gray + white, c.dashedEdge.height());
            EXPECT_GT(DistancePicturesDark(image, c.letter), 5) << "the letter";
            // Nothing drawn past the picture.
            EXPECT_EQ(DistancePicturesCount(image, QRect(86, 0, 4, 90), kWhite), 4 * 90);
        }
    }
}

} // namespace
