// The ink rows of image XObjects written by pikepdf (make_ink_image_fixtures.py): the channels
// each colour space gives to an ink-coverage test (gray as lightness, a Separation colorant, the
// DeviceN colorants but "None" and "All", an Indexed space by its base), the summed values of
// each row against the sums the script takes of the samples, and the pixels the scanner finds
// at 50 % or more, gray through 1 - value.
#include "visitors/services/GOVImageInksRowIteratorForGOImage.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/services/GOInkChannelSelection.h"
#include "visitors/services/GOVInkCoverageScanner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govimageinksrowiteratorforgoimagetest {

namespace {

// Checks how image samples become ink rows, and how the coverage scanner reads the same images,
// against values a script computed from the samples. SetUp opens the generated PDF and loads a
// table from image name to object number. Image uses that table to build a GOImage, and Read loads
// the matching ".expected" file. For each case the test selects the channels of the colour space,
// compares the summed rows, and then paints the scanner's regions into a grid of 0 and 1 to
// compare with the script's grid.
const int32_t kAtLeast = 5;

// One image's expected results. The rows stay empty when no channel counts; passing holds one
// string per image row with a '0' or '1' per pixel.
struct Expected {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::vector<double>> rows;
    std::vector<std::string> passing;
};

class GOVImageInksRowIteratorForGOImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_ink_image_fixtures.py", mFolder));
        mDoc = GADocFactory::GetDefault()->OpenDocument(
            pikepdffixtures::PathOf(mFolder->Path("ink-images.pdf")), GBuffer(), true);
        std::ifstream names(mFolder->Path("names.txt"));
        std::string name;
        uint32_t number = 0;
        // Each entry is a name followed by an object number, and the loop ends at the first pair
        // that does not parse. A name absent from the file makes the at() in Image throw.
        while (names >> name >> number)
            mNumbers[name] = number;
    }
    // The images go first because they were built on resources the factory made for this document;
    // the factory then drops its entries while the document is still open, and closing comes last.
    // The validity test covers a SetUp that stopped before opening the document.
    void TearDown() override {
        mImages.clear();
        if (mDoc.IsValid()) {
            GOObjectFactory::Instance()->ForgetDocument(mDoc);
            mDoc.Close();
        }
    }

    GOImage& Image(const std::string& name) {
        auto* resource = dynamic_cast<GOImageResource*>(
            GOObjectFactory::Instance()->GetXObjectResource(mDoc.GetObject(mNumbers.at(name))));
        EXPECT_NE(resource, nullptr) << name;
        // The images are held by pointer, so a reference returned earlier stays good when the
        // vector grows. They live until TearDown.
        mImages.push_back(std::make_unique<GOImage>(resource));
        return *mImages.back();
    }

    // The script's sums (when any channel counts) and passing pixels of the image.
    Expected Read(const std::string& name, bool counted) {
        std::ifstream in(mFolder->Path(name + ".expected"));
        Expected expected;
        in >> expected.width >> expected.height;
        // The sums are present in the file only for an image with counted channels, so the flag
        // must agree with the script; otherwise sums would be read as pass bits, or the reverse.
        for (int32_t y = 0; counted && y < expected.height; ++y) {
            expected.rows.emplace_back(size_t(expected.width));
            for (double& v : expected.rows.back())
                in >> v;
        }
        for (int32_t y = 0; y < expected.height; ++y) {
            std::string row;
            for (int32_t x = 0; x < expected.width; ++x) {
                std::string bit;
                in >> bit;
                row += bit;
            }
            expected.passing.push_back(row);
        }
        // A failed extraction makes the later ones fail too, so this one check at the end notices
        // a file that is absent, too short or malformed.
        EXPECT_TRUE(bool(in)) << name;
        return expected;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    std::map<std::string, uint32_t> mNumbers;
    std::vector<std::unique_ptr<GOImage>> mImages;
};

TEST_F(GOVImageInksRowIteratorForGOImageTest, RowsSumTheInkChannelsOfTheImageSpace) {
    const struct {
        const char* name;
        int32_t channels;
        int32_t mode;
        std::vector<bool> mask;
        bool additive;
    } cases[] = {
        {"gray", 1, GOInkChannelSelection::kAllChannels, {}, true},
        {"separation", 1, GOInkChannelSelection::kAllChannels, {true}, false},
        {"separation-none", 1, GOInkChannelSelection::kNoChannel, {false}, false},
        {"separation-all", 1, GOInkChannelSelection::kNoChannel, {false}, false},
        {"devicen", 4, GOInkChannelSelection::kMaskedChannels, {true, false, false, true}, false},
        {"devicen-none-all", 2, GOInkChannelSelection::kNoChannel, {false, false}, false},
        // Judged by the base space.
        {"indexed-cmyk", 4, GOInkChannelSelection::kAllChannels, {}, false},
        {"indexed-rgb", 0, GOInkChannelSelection::kNoChannel, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOImage& image = Image(c.name);
        GOInkChannelSelection selection;
        // Starts as the opposite of the expected value, so the check below passes only if the
        // selection really writes the flag.
        bool additive = !c.additive;
        SelectImageInkChannels(image.GetColorSpace(), selection, additive);
        EXPECT_EQ(selection.mChannelCount, c.channels);
        EXPECT_EQ(selection.mMode, c.mode);
        EXPECT_EQ(additive, c.additive);
        EXPECT_TRUE(selection.mSum);
        // A case with an empty mask skips this loop, leaving just the channel count and mode to be
        // checked.
        for (size_t i = 0; i < c.mask.size(); ++i)
            EXPECT_EQ(selection.IsCounted(int32_t(i)), c.mask[i]) << i;

        const bool counted = c.mode != GOInkChannelSelection::kNoChannel;
        const Expected expected = Read(c.name, counted);
        GOVImageInksRowIteratorForGOImage rows(image, selection);
        EXPECT_EQ(rows.RowLength(), expected.width);
        EXPECT_EQ(rows.RowCount(), expected.height);
        // Without counted channels there are no expected rows, so NextRow is not called at all.
        // Otherwise a row has one value per pixel, since the channels are summed: for "devicen"
        // that is channels 0 and 3 of the four.
        for (size_t y = 0; y < expected.rows.size(); ++y) {
            SCOPED_TRACE(y);
            GTable<double> row;
            ASSERT_TRUE(rows.NextRow(row));
            ASSERT_EQ(row.GetCount(), expected.width);
            for (int32_t x = 0; x < row.GetCount(); ++x)
                EXPECT_NEAR(row[x], expected.rows[y][size_t(x)], 1e-9) << x;
        }
        if (counted) {
            // Past the last row NextRow must return false and leave the table empty. The same
            // table is then filled again after the rewind.
            GTable<double> end;
            EXPECT_FALSE(rows.NextRow(end));
            EXPECT_EQ(end.GetCount(), 0);
            // Read again from the first row.
            rows.Rewind();
            ASSERT_TRUE(rows.NextRow(end));
            EXPECT_NEAR(end[0], expected.rows[0][0], 1e-9);
        }

        GOVInkCoverageScanner scanner;
        // The scanner is given the image itself, not the selection made above, so it has to arrive
        // at the channels and the gray inversion on its own.
        scanner.InitForImage(image, kAtLeast, 50);
        GTable<GOVInkCoverageScanner::Region> regions;
        scanner.FindAll(1, 1, regions);
        std::vector<std::string> passing(size_t(expected.height),
                                         std::string(size_t(expected.width), '0'));
        for (int32_t i = 0; i < regions.GetCount(); ++i)
            for (int32_t j = 0; j < regions[i].GetCount(); ++j) {
                const GOVInkCoverageScanner::Rect& r = regions[i][j];
                // The ends are exclusive: a rectangle 1 0 3 1 marks columns 1 and 2 of row 0. The
                // limits to the expected size keep the writes inside the grid.
                for (int32_t y = r.mY0; y < r.mY1 && y < expected.height; ++y)
                    for (int32_t x = r.mX0; x < r.mX1 && x < expected.width; ++x)
                        passing[size_t(y)][size_t(x)] = '1';
            }
        EXPECT_EQ(passing, expected.passing);
        // FindFirst must be true exactly when the expected grid has at least one '1', hence the
        // comparison with an all-zero grid. It runs on the scanner that FindAll has already used.
        EXPECT_EQ(scanner.FindFirst(1, 1),
                  expected.passing !=
                      std::vector<std::string>(size_t(expected.height),
                                               std::string(size_t(expected.width), '0')));
    }
}

} // namespace

} // namespace govimageinksrowiteratorforgoimagetest
