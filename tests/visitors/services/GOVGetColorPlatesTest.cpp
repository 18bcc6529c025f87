// The colour plates gathered over each page of a file pikepdf wrote are the plates Ghostscript's
// tiffsep device puts ink on.
#include "visitors/services/GOVGetColorPlates.h"

#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govgetcolorplatestest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Names = std::vector<std::string>;

// Compares the plates the visitor collects from the pages of one pikepdf-written file with the
// separations Ghostscript inks. SetUp writes the fixtures into mFolder, which also receives the
// separation files Ghostscript renders. InkedPlates turns those files into one sorted name list
// per page, while Collected walks a page and keeps the visitor's own order. The test therefore
// checks twice: the order against a literal table, and the set of names against Ghostscript.
class GOVGetColorPlatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_color_plate_fixtures.py", mFolder));
    }

    // The plates Ghostscript inks on each page, sorted: a separation file with a pixel below
    // 255 (no ink).
    std::vector<Names> InkedPlates(const std::string& file, int32_t pages) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("gs -q -dNOPAUSE -dBATCH -sDEVICE=tiffsep -r36 -o '" +
                                               mFolder->Path("sep%d.tif") + "' '" + file +
                                               "' 2>&1",
                                           &output),
                  0)
            << output;
        std::vector<Names> plates;
        for (int32_t page = 1; page <= pages; ++page) {
            // The parentheses are literal to glob, so page 1 matches "sep1(Cyan).tif" but neither
            // the composite "sep1.tif" nor a file of page 10.
            const std::string pattern = mFolder->Path("sep" + std::to_string(page) + "(*).tif");
            std::string list;
            // getextrema()[0] is the lowest sample of the plate, so a single pixel below 255 is
            // enough to count it as inked. The regular expression then takes the plate's name from
            // between the parentheses.
            EXPECT_EQ(shellcommand::RunCommand(
                          std::string(pikepdffixtures::kPython) +
                              " -c \"import glob,re,sys\nfrom PIL import Image\n"
                              "for f in sorted(glob.glob(sys.argv[1])):\n"
                              "  if Image.open(f).getextrema()[0] < 255:\n"
                              "    print(re.search(r'\\((.*)\\)\\.tif$', f).group(1))\" '" +
                              pattern + "' 2>&1",
                          &list),
                      0)
                << list;
            std::istringstream lines(list);
            Names names;
            for (std::string line; std::getline(lines, line);)
                if (!line.empty())
                    names.push_back(line);
            // Python sorted whole paths, where the closing parenthesis follows the name and can
            // change the order: "A B" comes before "A" there, since a space sorts below ")".
            // Sorting the bare names gives the order std::sort gives the collected ones.
            std::sort(names.begin(), names.end());
            plates.push_back(names);
        }
        return plates;
    }

    static Names Collected(GODocument& document, int32_t index) {
        GOColorantNameList list;
        GOVGetColorPlates plates(list);
        colorinfotest::WalkPage(document, index, plates);
        Names names;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            names.emplace_back(list[i].Data(), size_t(list[i].Length()));
        return names;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOVGetColorPlatesTest, EachPageGivesThePlatesGhostscriptInks) {
    const std::string file = mFolder->Path("plates.pdf");
    GODocument document(pikepdffixtures::PathOf(file));
    const int32_t pages = document.GetPageCount();
    // Fatal, because the loop below indexes the five entries of the ordered table by page.
    ASSERT_EQ(pages, 5);
    const std::vector<Names> inked = InkedPlates(file, pages);
    // In the order first met.
    const std::vector<Names> ordered = {{"Gold", "Magenta"},
                                        {"Cyan", "Yellow", "Black"},
                                        {"Cyan", "Black"},
                                        {"Silver"},
                                        {"Cyan", "Black"}};
    for (int32_t page = 0; page < pages; ++page) {
        SCOPED_TRACE(page + 1);
        const Names collected = Collected(document, page);
        EXPECT_EQ(collected, ordered[size_t(page)]);
        // Sorted in a copy, since the check above needs the order of first meeting, which
        // Ghostscript's files do not give.
        Names sorted = collected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, inked[size_t(page)]);
    }
}

} // namespace govgetcolorplatestest
