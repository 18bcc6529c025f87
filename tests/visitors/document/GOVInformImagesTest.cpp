/*
 * Checks how the image inventory describes images: how they are placed, of what kind they are,
 * their resolution and the graphics state they are painted with. The placement arithmetic is a
 * static function of two matrices and is tested first, without a document or database. The other
 * tests run the inventory over a PDF file, fetch its records through ImageRows and compare chosen
 * keys as text. Where the order of the records does not matter the lines are sorted first; the
 * placement test keeps the order, since it expects one line after another, page by page.
 */
#include "visitors/document/GOVInformImages.h"
#include "core/geometry/GMatrix.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/visitors/document/InventoryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformimagestest {

using inventoryfixture::Row;

// Builds the matrix that takes the unit square to an image of the given size, turned
// counterclockwise about the origin: the first two numbers are the width axis, the next two the
// height axis. Turned(90, 80, 40) is (0, 80, -40, 0) up to rounding. With width and height 1 it is
// a plain rotation, which serves as a current matrix below.
GMatrix Turned(double degrees, double width, double height) {
    const double r = degrees * M_PI / 180;
    return GMatrix(width * std::cos(r), width * std::sin(r), -height * std::sin(r),
                   height * std::cos(r), 0, 0);
}

// Angles are expected as the distance from the nearest quarter turn, with its sign: 120 - 90 = 30
// and -100 + 90 = -10. An image turned by exactly 90 or 180 degrees therefore counts as upright.
TEST(GOVInformImagesPlacementTest, AnglesFoldByQuarterTurns) {
    // The angle is in degrees, while skew is the cosine of the angle between the two axes, 0 when
    // they are perpendicular. Negating one axis makes an image flipped; a half turn negates both
    // and does not.
    struct Case {
        const char* what;
        GMatrix image;
        GMatrix current;
        double angle;
        bool skewed;
        double skew;
        bool flipped;
    };
    // Serves twice: it places the height axis 80 degrees from the width axis, and it is the skew
    // expected back, since the lengths 80 and 40 cancel out of the cosine.
    const double cos80 = std::cos(80 * M_PI / 180);
    const Case kCases[] = {
        {"upright", GMatrix(80, 0, 0, 40, 5, 5), GMatrix(), 0, false, 0, false},
        {"90", Turned(90, 80, 40), GMatrix(), 0, false, 0, false},
        {"30", Turned(30, 80, 40), GMatrix(), 30, false, 0, false},
        {"120", Turned(120, 80, 40), GMatrix(), 30, false, 0, false},
        {"-100", Turned(-100, 80, 40), GMatrix(), -10, false, 0, false},
        {"180", Turned(180, 80, 40), GMatrix(), 0, false, 0, false},
        {"30 by the current matrix", GMatrix(80, 0, 0, 40, 0, 0), Turned(30, 1, 1), 30, false, 0,
         false},
        {"within 0.005 of upright", Turned(0.004, 80, 40), GMatrix(), 0, false, 0, false},
        {"mirrored", GMatrix(-80, 0, 0, 40, 0, 0), GMatrix(), 0, false, 0, true},
        {"mirrored vertically", GMatrix(80, 0, 0, -40, 0, 0), GMatrix(), 0, false, 0, true},
        {"mirrored by the current matrix", GMatrix(80, 0, 0, 40, 0, 0), GMatrix(1, 0, 0, -1, 0, 0),
         0, false, 0, true},
        {"axes at 80 degrees", GMatrix(80, 0, 40 * cos80, 40 * std::sin(80 * M_PI / 180), 0, 0),
         GMatrix(), 0, true, cos80, false},
        // Less than a degree off a right angle is not skewed.
        {"axes at 89.5 degrees",
         GMatrix(80, 0, 40 * std::cos(89.5 * M_PI / 180), 40 * std::sin(89.5 * M_PI / 180), 0, 0),
         GMatrix(), 0, false, std::cos(89.5 * M_PI / 180), false},
        // An axis without length has no angle to the other.
        {"flat", GMatrix(80, 0, 0, 0, 0, 0), GMatrix(), 0, false, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const GOVInformImages::Placement placement =
            GOVInformImages::PlacementOf(c.image, c.current);
        // The margin only absorbs rounding of sines and cosines. It is far below 0.004, so the
        // nearly upright case passes only if its angle is really set to 0.
        EXPECT_NEAR(placement.angle, c.angle, 1e-9);
        EXPECT_EQ(placement.skewed, c.skewed);
        // Skew is compared even where skewed is false: axes at 89.5 degrees still give about
        // 0.0087.
        EXPECT_NEAR(placement.skew, c.skew, 1e-9);
        EXPECT_EQ(placement.flipped, c.flipped);
    }
}

// The column order of the expected placement lines. Skew is empty text in a record unless the
// image is skewed, unlike the 0 that PlacementOf gives.
const std::vector<std::string> kPlacementKeys = {"Angle", "IsSkewed", "Skew", "IsFlipped"};

class GOVInformImagesTest : public inventoryfixture::InventoryRunTest {
protected:
    // Leaves the rows in the order in which Rows gives them; a test that does not depend on that
    // order sorts its own lines.
    std::vector<Row> ImageRows(GODocument& document, GOVInformImages& inform) {
        const std::vector<Row> rows = Rows(document, inform.GetRecordConfiguration());
        for (const Row& row : rows)
            EXPECT_EQ(row.count("ObjectInfo"), 1u);
        return rows;
    }
};

TEST_F(GOVInformImagesTest, PlacementOfEachPage) {
    const auto document = Open("image_placements.pdf");
    GOVInformImages inform;
    RunInventory(inform, *document);
    // Not sorted: the position of a line is what ties it to its page, and several lines are equal.
    std::vector<std::string> placements;
    for (const Row& row : ImageRows(*document, inform))
        placements.push_back(Pick(row, kPlacementKeys));
    // Page by page: upright, turned by 90, 30, 120 and -100 degrees, mirrored, axes at 80
    // degrees (cos 80 = 0.1736).
    EXPECT_EQ(placements,
              (std::vector<std::string>{"0 | false | '' | false", "0 | false | '' | false",
                                        "30 | false | '' | false", "30 | false | '' | false",
                                        "-10 | false | '' | false", "0 | false | '' | true",
                                        "0 | true | 0.1736 | false"}));
}

TEST_F(GOVInformImagesTest, KindsSizesAndResolutions) {
    const auto document = Open("image_kinds.pdf");
    GOVInformImages inform;
    RunInventory(inform, *document);
    std::vector<std::string> rows;
    for (const Row& row : ImageRows(*document, inform))
        rows.push_back(Pick(row, {"ImageType", "MainColorSpace", "PhysicalResolution",
                                  "EffectiveResolution", "BitsPerChannel"}));
    // Sorting keeps equal lines, so the two grayscale images must both be there; losing one of
    // them would fail the comparison.
    std::sort(rows.begin(), rows.end());
    // 4305015 "Mask", 4305016 "1-bit", 4305017 "Grayscale", 4305018 "Color"; two pixels on
    // 20 units are 7.2 pixels an inch. The stencil mask is painted in the default gray; the
    // inline image counts like the others.
    EXPECT_EQ(rows, (std::vector<std::string>{"#4305015 | DeviceGray | 2x2 | 7.2x7.2 | 1",
                                              "#4305016 | DeviceGray | 2x2 | 7.2x7.2 | 1",
                                              "#4305017 | DeviceGray | 2x2 | 7.2x7.2 | 8",
                                              "#4305017 | DeviceGray | 2x2 | 7.2x7.2 | 8",
                                              "#4305018 | DeviceRGB | 2x2 | 7.2x7.2 | 8"}));
}

TEST_F(GOVInformImagesTest, AnImageInAFormTakesTheFormsPlacement) {
    const auto document = Open("image_in_form.pdf");
    GOVInformImages inform;
    RunInventory(inform, *document);
    const std::vector<Row> rows = ImageRows(*document, inform);
    // Fatal, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    // Four pixels on 3.2 units: 90 an inch.
    EXPECT_EQ(Pick(rows[0], {"PhysicalResolution", "EffectiveResolution", "Angle"}),
              "4x2 | 90x90 | 30");
}

TEST_F(GOVInformImagesTest, OneRecordPerPlacementAndTheGraphicsState) {
    {
        // The block closes the first document before the second is opened.
        const auto document = Open("image_three_pages.pdf");
        GOVInformImages inform;
        RunInventory(inform, *document);
        // Placements are not merged into one record, in contrast to fonts, which are listed once.
        EXPECT_EQ(ImageRows(*document, inform).size(), 3u);
    }
    const auto document = Open("image_graphics_state.pdf");
    GOVInformImages inform;
    RunInventory(inform, *document);
    std::vector<std::string> rows;
    for (const Row& row : ImageRows(*document, inform))
        rows.push_back(Pick(row, {"HasCustomBlackGeneration", "HasCustomUnderColorRemoval",
                                  "HasCustomTransfer", "HasCustomHalftone"}));
    // "false" sorts before "true", so the image with the default state comes first whatever the
    // order on the page.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"false | false | false | false",
                                              "true | true | true | true"}));
}

TEST_F(GOVInformImagesTest, ADocumentWithoutImagesSaysSo) {
    const auto document = Open("colour_none.pdf");
    GOVInformImages inform;
    EXPECT_EQ(inform.NothingFoundMessageID(), 4309873);
    RunInventory(inform, *document);
    // A run that finds nothing must leave no record under the image configuration either, or
    // readers would take the nothing-found message for an image.
    EXPECT_FALSE(inform.HasLogged());
    EXPECT_TRUE(ImageRows(*document, inform).empty());
}

} // namespace govinformimagestest
