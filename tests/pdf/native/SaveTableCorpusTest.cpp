// Gathering, renumbering and cross-reference entries over every file of the corpus: the walk
// must survive real (and damaged) files, and a full save's numbering must come out dense.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GASaveXRefEntry.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(SaveTableCorpusTest, FullSaveNumberingIsDenseForEveryFile) {
    QZV_NEED_CORPUS();
    const std::string corpus = testtools::CorpusDir();
    const std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, false);
    if (files.empty())
        GTEST_SKIP() << "the corpus at " << corpus << " has no PDF files";

    int gathered = 0;
    int refused = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        GADoc doc;
        try {
            doc =
                GADocFactory::GetDefault()->OpenDocument(GPathName(file.c_str()), GBuffer(), false);
        } catch (const GException&) {
            ++refused;
            continue;
        }
        GANativeObjectFactory* factory =
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
        GASaveInfoTable table;
        try {
            factory->GatherSaveInfo(table, false, true, false, 0);
        } catch (const GException&) {
            // Damaged objects may refuse to load; that is the loader's verdict, not ours.
            ++refused;
            continue;
        }
        factory->RenumberObjects(table);
        // Output generations follow the file's free entries here (the save driver lowers
        // them to 0); numbers are dense from 1 whatever the file used.
        std::set<uint32_t> numbers;
        for (GASaveInfoTable::Iteration it(table); it.Next();)
            numbers.insert(it.GetInfo().mNewId.GetNumber());
        ASSERT_EQ(static_cast<int32_t>(numbers.size()), table.Count());
        if (!numbers.empty()) {
            EXPECT_GE(*numbers.begin(), 1u);
            EXPECT_LE(*numbers.rbegin(), table.GetNumberCounter());
        }
        GTable<GASaveXRefEntry> entries;
        factory->FillXRefEntries(table, entries, false, false);
        int32_t inUse = 0;
        for (int32_t i = 0; i < entries.GetCount(); ++i)
            inUse += entries[i].IsInUse() ? 1 : 0;
        EXPECT_EQ(inUse, table.Count());
        ASSERT_GT(entries.GetCount(), 0);
        EXPECT_FALSE(entries[0].IsInUse());
        ++gathered;
    }
    std::printf("save table gathered for %d files, %d refused\n", gathered, refused);
}

} // namespace
