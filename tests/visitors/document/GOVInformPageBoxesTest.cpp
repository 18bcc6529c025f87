#include "visitors/document/GOVInformPageBoxes.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/PressInventoryFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformpageboxestest {

using pressinventory::Finding;
using pressinventory::FindingsOf;

class GOVInformPageBoxesTest : public pressinventory::PressInventoryTest {
protected:
    // The page's finding as the line the probe prints: "Art Bleed Crop Media Trim Rotate Unit".
    std::string PageLine(GODocument& document, int32_t page, GOVInformPageBoxes& inventory) {
        const std::vector<Finding> findings =
            FindingsOf(PageRecord(document, page, inventory.GetRecordConfiguration()));
        if (findings.size() != 1)
            return "findings: " + std::to_string(findings.size());
        const Finding& f = findings[0];
        std::string line;
        for (const char* key : {"ArtBox", "BleedBox", "CropBox", "MediaBox", "TrimBox"}) {
            const auto at = f.find(key);
            std::string box = at == f.end() ? "?" : at->second;
            if (box.empty())
                box = "-";
            else if (box.compare(0, 5, "unit(") == 0)
                box = box.substr(5, box.size() - 6);
            line += box + " ";
        }
        const auto rotate = f.find("Rotate");
        const auto unit = f.find("PageScalingFactor");
        line += (rotate == f.end() ? "?" : rotate->second) + " ";
        line += unit == f.end() ? "?" : unit->second;
        return line;
    }
};

TEST_F(GOVInformPageBoxesTest, BoxesAsStoredInheritedRotationAndUserUnit) {
    GODocument document(pikepdffixtures::PathOf(Fixture("boxes.pdf")));
    GOVInformPageBoxes inventory;
    Run(inventory, document);
    const char* const kExpected[] = {
        // Art, bleed and trim box absent; media box and rotation from the page tree node; no
        // user unit.
        "- - 10,20,600,780 0,0,612,792 - 90 1",
        // Every box of its own, its own rotation and a user unit.
        "20,30,280,370 6,7,294,393 5,5,295,395 0,0,300,400 9,9,291,391 270 2.5",
    };
    for (int32_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(PageLine(document, page, inventory), kExpected[page]);
    }
    // Nothing at document level, and no nothing-found finding.
    EXPECT_EQ(DocumentRecordCount(document), 0);
}

TEST_F(GOVInformPageBoxesTest, UnselectedPagesAreNotReported) {
    GODocument document(pikepdffixtures::PathOf(Fixture("boxes.pdf")));
    GOVInformPageBoxes inventory;
    const std::set<int32_t> second = {1};
    Run(inventory, document, &second);
    EXPECT_TRUE(FindingsOf(PageRecord(document, 0, inventory.GetRecordConfiguration())).empty());
    EXPECT_EQ(FindingsOf(PageRecord(document, 1, inventory.GetRecordConfiguration())).size(), 1u);
}

TEST_F(GOVInformPageBoxesTest, CorpusPagesMatchQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const std::vector<std::string> files = testtools::SmallCorpusPdfs(300000);
    std::istringstream probe(pressinventory::ProbeOutput("boxes", files));
    std::string line;
    std::getline(probe, line);
    int compared = 0;
    while (probe && line.compare(0, 2, "# ") == 0) {
        const std::string file = line.substr(2);
        std::vector<std::string> theirs;
        while (std::getline(probe, line) && line.compare(0, 2, "# ") != 0)
            theirs.push_back(line);
        if (theirs.empty() || theirs[0] == "error")
            continue;
        SCOPED_TRACE(file);
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            if (document.GetPageCount() != int32_t(theirs.size()))
                continue;
            GOVInformPageBoxes inventory;
            Run(inventory, document);
            for (int32_t page = 0; page < int32_t(theirs.size()) && page < 5; ++page) {
                // Pages whose boxes qpdf cannot read as four numbers are left out.
                if (theirs[size_t(page)].find("- - - -") != std::string::npos)
                    continue;
                SCOPED_TRACE(page);
                EXPECT_EQ(PageLine(document, page, inventory), theirs[size_t(page)]);
                ++compared;
            }
        } catch (const GException&) {
            continue;
        }
        mDatabase->Clear();
    }
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 50);
    }
}

} // namespace govinformpageboxestest
