// The ink box read from grey images as pdftoppm writes them: the extremes of the non-white
// samples over all rows, and refusal of images that are not whole 8-bit grey maps.
#include "tests/model/content/RenderedInk.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace renderedinktest {

// A P5 image of the rows, each a string of '.' (white) and other characters (inked, level 0).
std::string Image(const std::vector<std::string>& rows) {
    std::string image = "P5\n" + std::to_string(rows.empty() ? 0 : rows[0].size()) + " " +
                        std::to_string(rows.size()) + "\n255\n";
    for (const std::string& row : rows)
        for (const char c : row)
            image += c == '.' ? char(255) : c == '~' ? char(254) : char(0);
    return image;
}

TEST(RenderedInkTest, BoxSpansTheOuterInkedSamplesOfAllRows) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool inked;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"blank", {"....", "....", "...."}, false, 0, 0, 0, 0},
        {"one sample", {"....", "..#.", "...."}, true, 2, 1, 2, 1},
        {"corners", {"#...", "....", "...#"}, true, 0, 0, 3, 2},
        {"rows narrow and wide", {"..#...", ".#..#.", "...#..", "......"}, true, 1, 0, 4, 2},
        {"inked in a later row further left", {"...#.", "#....", "....."}, true, 0, 0, 3, 1},
        {"almost white counts", {".....", "....~", "....."}, true, 4, 1, 4, 1},
        {"whole row", {"###", "...", "..."}, true, 0, 0, 2, 0},
        {"one column", {"#", ".", "#"}, true, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(Image(c.rows));
        renderedink::InkBox box;
        ASSERT_TRUE(renderedink::ReadInk(in, box));
        EXPECT_EQ(box.width, int(c.rows[0].size()));
        EXPECT_EQ(box.height, int(c.rows.size()));
        EXPECT_EQ(box.inked, c.inked);
        if (!c.inked)
            continue;
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, c.top);
        EXPECT_EQ(box.right, c.right);
        EXPECT_EQ(box.bottom, c.bottom);
    }
}

TEST(RenderedInkTest, ImagesThatAreNotWholeGreyMapsAreRefused) {
    const std::string whole = Image({"..#", "#.."});
    const char* const refused[] = {"P6\n3 2\n255\n", "P5\n3 2\n65535\n", "P5\n0 2\n255\n",
                                   "P5\n-3 2\n255\n", ""};
    for (const char* header : refused) {
        SCOPED_TRACE(header);
        std::istringstream in(std::string(header) + whole.substr(whole.size() - 6));
        renderedink::InkBox box;
        EXPECT_FALSE(renderedink::ReadInk(in, box));
    }
    // A row cut short.
    std::istringstream cut(whole.substr(0, whole.size() - 1));
    renderedink::InkBox box;
    EXPECT_FALSE(renderedink::ReadInk(cut, box));
}

} // namespace renderedinktest
