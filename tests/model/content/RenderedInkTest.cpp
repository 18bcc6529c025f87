// The ink box read from grey images as pdftoppm writes them, from a stream and from memory alike:
// the extremes of the non-white samples over all rows, and refusal of images that are not whole
// 8-bit grey maps.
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
        for (const bool inMemory : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? ", in memory" : ", from a stream"));
            const std::string image = Image(c.rows);
            std::istringstream in(image);
            renderedink::InkBox box;
            ASSERT_TRUE(inMemory ? renderedink::ReadInk(image.data(), image.size(), box)
                                 : renderedink::ReadInk(in, box));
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
}

// Whether both readers take the image, and with the same box when they do.
bool ReadAlike(const std::string& image, bool& taken) {
    std::istringstream in(image);
    renderedink::InkBox fromStream, fromMemory;
    taken = renderedink::ReadInk(in, fromStream);
    if (renderedink::ReadInk(image.data(), image.size(), fromMemory) != taken)
        return false;
    return !taken ||
           (fromStream.width == fromMemory.width && fromStream.height == fromMemory.height &&
            fromStream.inked == fromMemory.inked && fromStream.left == fromMemory.left &&
            fromStream.top == fromMemory.top && fromStream.right == fromMemory.right &&
            fromStream.bottom == fromMemory.bottom);
}

TEST(RenderedInkTest, ImagesThatAreNotWholeGreyMapsAreRefused) {
    const std::string whole = Image({"..#", "#.."});
    const char* const refused[] = {"P6\n3 2\n255\n", "P5\n3 2\n65535\n", "P5\n0 2\n255\n",
                                   "P5\n-3 2\n255\n", ""};
    std::vector<std::string> images;
    for (const char* header : refused)
        images.push_back(std::string(header) + whole.substr(whole.size() - 6));
    // A row cut short, and the samples missing after the header.
    images.push_back(whole.substr(0, whole.size() - 1));
    images.push_back(whole.substr(0, whole.size() - 6));
    images.push_back("P5\n3 2\n255");
    for (const std::string& image : images) {
        SCOPED_TRACE(image);
        bool taken = true;
        EXPECT_TRUE(ReadAlike(image, taken));
        EXPECT_FALSE(taken);
    }
}

// The header's blanks may be any whitespace, and what follows the last row is not read.
TEST(RenderedInkTest, BothReadersTakeTheSameImages) {
    const std::string samples = Image({"..#", "#.."}).substr(11);
    const char* const headers[] = {"P5\n3 2\n255\n", "P5 3 2 255 ", "P5\t3\n\n2 255\n",
                                   "P5\r\n3 2\r\n255\n"};
    for (const char* header : headers) {
        for (const char* after : {"", "\n", "trailing bytes"}) {
            const std::string image = header + samples + after;
            SCOPED_TRACE(image);
            bool taken = false;
            EXPECT_TRUE(ReadAlike(image, taken));
            EXPECT_TRUE(taken);
        }
    }
}

} // namespace renderedinktest
