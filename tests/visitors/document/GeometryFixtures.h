#pragma once

// The fixtures of the page-box rule, page-box selection, bounding-box, clip and selection
// relation tests, written once per test binary by pikepdf, and the boxes pdfinfo reads from them.

#include "core/geometry/GRectBase.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace geometryfixtures {

inline void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdfinfo", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_geometry_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// One page as pdfinfo -box prints it: its five boxes by name ("MediaBox", "CropBox", "BleedBox",
// "TrimBox", "ArtBox"; a missing box as pdfinfo fills it in) and its rotation.
struct PdfinfoPage {
    std::map<std::string, GRectBase<double>> boxes;
    int rotation = 0;
};

inline std::vector<PdfinfoPage> PdfinfoPages(const std::string& file) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("pdfinfo -box -f 1 -l 9999 '" + file + "'", &output), 0);
    std::vector<PdfinfoPage> pages;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, what;
        size_t number = 0;
        if (!(words >> first >> number >> what) || first != "Page" || number == 0)
            continue;
        if (pages.size() < number)
            pages.resize(number);
        PdfinfoPage& page = pages[number - 1];
        if (what == "rot:") {
            words >> page.rotation;
        } else if (what.size() > 4 && what.compare(what.size() - 4, 4, "Box:") == 0) {
            GRectBase<double> box;
            words >> box.mX0 >> box.mY0 >> box.mX1 >> box.mY1;
            page.boxes[what.substr(0, what.size() - 1)] = box;
        }
    }
    return pages;
}

} // namespace geometryfixtures
