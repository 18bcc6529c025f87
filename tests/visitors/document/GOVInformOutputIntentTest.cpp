#include "visitors/document/GOVInformOutputIntent.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/resources/GOOutputIntent.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/PressInventoryFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformoutputintenttest {

using pressinventory::Finding;
using pressinventory::FindingsOf;

const int32_t kNoOutputIntents = 4309874;

class GOVInformOutputIntentTest : public pressinventory::PressInventoryTest {
protected:
    void SetUp() override {
        PressInventoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartRendering());
    }

    // The findings of the catalog, then those of each page, in list order.
    std::vector<Finding> AllFindings(GODocument& document, GOVInformOutputIntent& inventory) {
        std::vector<Finding> all =
            FindingsOf(DocumentRecord(document, inventory.GetRecordConfiguration()));
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            for (const Finding& f :
                 FindingsOf(PageRecord(document, page, inventory.GetRecordConfiguration())))
                all.push_back(f);
        return all;
    }
};

TEST_F(GOVInformOutputIntentTest, EntriesFoundAndMissingPerIntent) {
    struct Expected {
        const char* subType;
        const char* pageIndex;
        const char* keys;
        const char* values;
        const char* missing;
    };
    struct Case {
        const char* file;
        std::vector<Expected> findings;
    };
    const Case kCases[] = {
        {"intents.pdf",
         {// Every entry, the profile's description among them.
          {"<GTS_PDFX>", "-1", "[id:4309703,id:4309704,id:4309705,id:4309706,id:4309707]",
           "[Offset, coated,FOGRA39,http://www.color.org,Sheet-fed,FOGRA39 coated offset "
           "(icc-profiles-free FOGRA39L data)]",
           ""},
          // No /S and no identifier: both missing, as a table.
          {"", "-1", "[id:4309706]", "[Only information]", "[id:4309702,id:4309704]"},
          // The page's second entry (the first is null): a profile by name and two URLs, the
          // file specification that is no URL left out.
          {"<GTS_PDFX>", "0", "[id:4309704,id:4309717,id:4309718,id:4309718]",
           "[Custom,Coated FOGRA39,http://example.com/a.icc,http://example.com/b.icc]", ""}}},
        {"intent_min.pdf",
         {// Only /S and the identifier: nothing missing.
          {"<GTS_PDFA1>", "-1", "[id:4309704]", "[sRGB]", ""},
          // A profile stream without a usable profile gives no description entry.
          {"<GTS_PDFX>", "-1", "[id:4309704]", "[Broken]", ""}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVInformOutputIntent inventory;
        Run(inventory, document);
        const std::vector<Finding> all = AllFindings(document, inventory);
        ASSERT_EQ(all.size(), c.findings.size());
        for (size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            const Finding& f = all[i];
            EXPECT_EQ(f.at("SubType"), c.findings[i].subType);
            EXPECT_EQ(f.at("PageIndex"), c.findings[i].pageIndex);
            EXPECT_EQ(f.at("Keys"), c.findings[i].keys);
            EXPECT_EQ(f.at("Values"), c.findings[i].values);
            EXPECT_EQ(f.at("RequiredEmptyKeys"), c.findings[i].missing);
        }
        EXPECT_TRUE(inventory.HasLogged());
        // The intents' own record only: no nothing-found finding.
        EXPECT_EQ(DocumentRecordCount(document), 1);
        mDatabase->Clear();
    }
}

TEST_F(GOVInformOutputIntentTest, SerialsTellTheIntentsOfOneListApart) {
    GODocument document(pikepdffixtures::PathOf(Fixture("intents.pdf")));
    GOVInformOutputIntent inventory;
    Run(inventory, document);
    // Two catalog intents in one record, with an instance each per key.
    const GrRecord* record = DocumentRecord(document, inventory.GetRecordConfiguration());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(finding::IDsUnder(record, "PageIndex").size(), 2u);
    EXPECT_EQ(FindingsOf(record).size(), 2u);
    // The page's intent came second in its list.
    EXPECT_EQ(inventory.GetIntentIndex(), 1);
}

TEST_F(GOVInformOutputIntentTest, ADocumentWithoutIntentsSaysSoOnce) {
    GODocument document(pikepdffixtures::PathOf(Fixture("no_intents.pdf")));
    GOVInformOutputIntent inventory;
    Run(inventory, document);
    EXPECT_FALSE(inventory.HasLogged());
    EXPECT_EQ(DocumentRecord(document, inventory.GetRecordConfiguration()), nullptr);
    EXPECT_EQ(DocumentRecordCount(document), 1);
    EXPECT_EQ(inventory.NothingFoundMessageID(), kNoOutputIntents);
}

TEST_F(GOVInformOutputIntentTest, SingleMissingLabelIsAMessageId) {
    // An intent with /S and nothing else, made in memory: only the identifier is missing.
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    GOOutputIntent* intent = document.CreateOutputIntent();
    ASSERT_NE(intent, nullptr);
    intent->SetSubtype(GBuffer("GTS_PDFX"));
    GOVInformOutputIntent inventory;
    Run(inventory, document);
    const std::vector<Finding> all = AllFindings(document, inventory);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].at("RequiredEmptyKeys"), "id:4309704");
    EXPECT_EQ(all[0].at("Keys"), "[]");
}

// Catalog and page intents of the corpus against qpdf, their profile descriptions against
// exiftool.
TEST_F(GOVInformOutputIntentTest, CorpusIntentsMatchQpdfAndExiftool) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "exiftool", pikepdffixtures::kPython);
    std::istringstream probe(
        pressinventory::ProbeOutput("intents", testtools::SmallCorpusPdfs(2000000)));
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
        std::vector<std::string> ours;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            GOVInformOutputIntent inventory;
            Run(inventory, document);
            for (const Finding& f : AllFindings(document, inventory)) {
                std::string subtype = f.at("SubType");
                subtype = subtype.empty() ? "-" : subtype.substr(1, subtype.size() - 2);
                // The labels found, and the description's text where the profile gave one.
                std::string keys = f.at("Keys");
                std::string found, description = "-";
                for (size_t at = keys.find("id:"); at != std::string::npos;
                     at = keys.find("id:", at + 1))
                    found += (found.empty() ? "" : ",") + keys.substr(at + 3, 7);
                // The description is among the texts; the probe writes it with underscores
                // for spaces.
                if (found.find("4309707") != std::string::npos)
                    description = f.at("Values");
                std::string missing = f.at("RequiredEmptyKeys");
                std::string missingList;
                for (size_t at = missing.find("id:"); at != std::string::npos;
                     at = missing.find("id:", at + 1))
                    missingList += (missingList.empty() ? "" : ",") + missing.substr(at + 3, 7);
                ours.push_back(f.at("PageIndex") + " " + subtype + " " +
                               (found.empty() ? "-" : found) + " " +
                               (missingList.empty() ? "-" : missingList) + "|" + description);
            }
        } catch (const GException&) {
            continue;
        }
        mDatabase->Clear();
        ASSERT_EQ(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            std::istringstream fields(theirs[i]);
            std::string page, serial, subtype, found, missing, description;
            fields >> page >> serial >> subtype >> found >> missing >> description;
            const std::string head = ours[i].substr(0, ours[i].find('|'));
            EXPECT_EQ(head, page + " " + subtype + " " + found + " " + missing);
            if (description != "-") {
                for (char& ch : description)
                    if (ch == '_')
                        ch = ' ';
                EXPECT_NE(ours[i].find(description), std::string::npos) << ours[i];
            }
            ++compared;
        }
    }
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 0);
    }
}

} // namespace govinformoutputintenttest
