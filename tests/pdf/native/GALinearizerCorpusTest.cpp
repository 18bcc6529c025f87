// Linearization placement over every file of the corpus: the page list must be the one qpdf
// reads (qpdf --show-pages, on files qpdf reads without warnings and we read without repair),
// and every record of the save table must land in exactly one section, with each page opening
// its own place. Damaged files may be refused with an exception, never with a crash or a hang.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GALinearizer.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The page objects' numbers in page order as qpdf lists them (its answer about a corpus file
// from the reference cache); false when qpdf warns or refuses.
bool QpdfPages(const std::string& path, std::vector<uint32_t>& pages) {
    const std::string command = "qpdf --show-pages '" + path + "' 2>/dev/null";
    std::string output;
    if (referencecache::Run(command, {path}, "qpdf --version", &output) != 0)
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned index = 0;
        unsigned number = 0;
        unsigned generation = 0;
        if (std::sscanf(line.c_str(), "page %u: %u %u R", &index, &number, &generation) == 3)
            pages.push_back(number);
    }
    return true;
}

TEST(GALinearizerCorpusTest, PlacementCoversEveryRecordAndKeepsQpdfsPageOrder) {
    QZV_NEED_CORPUS();
    const std::string corpus = testtools::CorpusDir();
    const std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, false);
    if (files.empty())
        GTEST_SKIP() << "the corpus at " << corpus << " has no PDF files";

    int placed = 0;
    int compared = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        GADoc doc;
        GASaveInfoTable table;
        std::unique_ptr<GALinearizer> linearizer;
        try {
            doc =
                GADocFactory::GetDefault()->OpenDocument(GPathName(file.c_str()), GBuffer(), false);
            GANativeObjectFactory* factory =
                static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
            factory->GatherSaveInfo(table, false, false, true, 0);
            linearizer = std::make_unique<GALinearizer>(factory, doc);
            linearizer->PlaceObjects(table, 0);
        } catch (const GException&) {
            continue;
        }
        ++placed;
        const GALinearizer& lin = *linearizer;

        // Every record that is written lies in one of the five sections, and only once.
        int32_t unmerged = 0;
        for (GASaveInfoTable::Iteration it(table); it.Next();) {
            if (it.GetInfo().mMerged)
                continue;
            ++unmerged;
            const int32_t section = it.GetInfo().mSection;
            EXPECT_TRUE(section == 4 || (section >= 6 && section <= 9))
                << it.GetId().GetNumber() << " in " << section;
        }
        int32_t inSections = 0;
        for (int32_t s = 0; s < GALinearizer::kSectionCount; ++s)
            inSections += lin.GetSection(s).GetCount();
        EXPECT_EQ(inSections, unmerged);

        const GTable<GAObject>& pages = lin.GetPages();
        if (pages.GetCount() > 1) {
            EXPECT_EQ(lin.GetSection(7).GetGroupCount(), pages.GetCount() - 1);
        }

        std::vector<uint32_t> expected;
        if (doc.WasRepaired() || !QpdfPages(file, expected))
            continue;
        ++compared;
        std::vector<uint32_t> ours;
        for (int32_t i = 0; i < pages.GetCount(); ++i)
            ours.push_back(pages[i].GetObjNum());
        EXPECT_EQ(ours, expected);
    }
    EXPECT_GT(placed, 0);
    std::printf("placed %d files, page order compared with qpdf on %d\n", placed, compared);
}

} // namespace
