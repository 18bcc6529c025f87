#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/document/GAVGetFilterFormatCompr.h"
#include "visitors/document/GOVInformFilterFormatCompr.h"
#include "visitors/document/GOVInformPages.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentinventoriestest {

using finding::IDsUnder;
using finding::ValuesUnder;

// The message ids of a table value of message ids, in order.
std::vector<int32_t> MessageIdsOf(const GrValueRef& value) {
    std::vector<int32_t> ids;
    const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
    if (!table)
        return ids;
    for (int32_t i = 0; i < table->GetCount(); ++i)
        if (const auto* id = dynamic_cast<const GrValueStringID*>(table->GetAt(i)))
            ids.push_back(id->GetID());
    return ids;
}

class GOVDocumentInventoriesTest : public documentrun::DocumentRunTest {};

TEST_F(GOVDocumentInventoriesTest, FilterInventoryOfTheFixtures) {
    struct Case {
        const char* fixture;
        std::vector<int32_t> filterTypes;
        int32_t dataFormat;
        bool compressed;
    };
    const Case kCases[] = {
        // Flate is not ASCII; the unfiltered metadata stream does not count.
        {"flate_only.pdf", {4300513}, 4300501, true},
        // Code order, not order of appearance.
        {"ascii85_flate.pdf", {4300511, 4300513}, 4300502, true},
        {"plain_ascii.pdf", {}, 4300502, false},
        {"plain_high.pdf", {}, 4300501, false},
        // The LZW filter of the metadata stream is not listed.
        {"metadata_lzw.pdf", {4300510}, 4300502, true},
        // An image without its geometry is listed as JPEG; a made-up name beginning like
        // FlateDecode is an unknown filter.
        {"image_no_geometry.pdf", {4300516, 4300513, 4300517}, 4300501, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        GOVInformFilterFormatCompr inform;
        Run(inform, document);
        const GrRecord* record = RecordOf(document, inform.GetRecordConfiguration());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(IDsUnder(record, "Instances").size(), 3u);
        const auto types = ValuesUnder(record, "FilterTypes");
        ASSERT_EQ(types.size(), 1u);
        EXPECT_EQ(MessageIdsOf(types[0]), c.filterTypes);
        const auto format = ValuesUnder(record, "DataFormat");
        ASSERT_EQ(format.size(), 1u);
        EXPECT_TRUE(format[0]->Equals(GrValueStringID(c.dataFormat)));
        const auto compressed = ValuesUnder(record, "IsCompressed");
        ASSERT_EQ(compressed.size(), 1u);
        EXPECT_TRUE(compressed[0]->Equals(*GrValueBool::Get(c.compressed)));
    }
}

TEST_F(GOVDocumentInventoriesTest, DataFormatSelectAgreesWithTheInventory) {
    struct Case {
        const char* fixture;
        bool ascii;
    };
    const Case kCases[] = {{"flate_only.pdf", false},
                           {"ascii85_flate.pdf", true},
                           {"plain_ascii.pdf", true},
                           {"plain_high.pdf", false},
                           {"metadata_lzw.pdf", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        // 1 selects binary documents; 2 and any other value ASCII ones.
        for (int32_t format : {1, 2, 7}) {
            SCOPED_TRACE(format);
            GOVSelectByDocDataFormat select(format);
            EXPECT_EQ(select.SelectDocument(&document), format == 1 ? !c.ascii : c.ascii);
            EXPECT_EQ(select.WasSelected(), format == 1 ? !c.ascii : c.ascii);
        }
    }
}

// The filter names of the streams of a file that qpdf lists, each once, as kind codes; the
// metadata streams left out the way the inventory leaves them out cannot be told apart by qpdf,
// so only files without a Metadata entry in the catalog are compared. The file is one of the
// corpus: qpdf's answer comes from the reference cache.
std::set<int32_t> QpdfFilterKinds(const std::string& file) {
    static const struct {
        const char* name;
        int32_t kind;
    } kNames[] = {{"/ASCIIHexDecode", 0},  {"/AHx", 0}, {"/ASCII85Decode", 1}, {"/A85", 1},
                  {"/CCITTFaxDecode", 2},  {"/CCF", 2}, {"/DCTDecode", 3},     {"/DCT", 3},
                  {"/FlateDecode", 4},     {"/Fl", 4},  {"/LZWDecode", 5},     {"/LZW", 5},
                  {"/RunLengthDecode", 6}, {"/RL", 6},  {"/JBIG2Decode", 7},   {"/JPXDecode", 8}};
    std::set<int32_t> kinds;
    std::istringstream lines(structurefixtures::QpdfStreamFilters(file, true));
    for (std::string line; std::getline(lines, line);) {
        const std::string filters = line.substr(line.find(':') + 1);
        for (size_t at = 0; at < filters.size();) {
            const size_t next = filters.find('/', at + 1);
            const std::string name = filters.substr(at, next - at);
            int32_t kind = 9;
            for (const auto& n : kNames)
                if (name == n.name)
                    kind = n.kind;
            // Crypt layers are not filters of the data.
            if (name != "/Crypt")
                kinds.insert(kind);
            at = next == std::string::npos ? filters.size() : next;
        }
    }
    return kinds;
}

TEST_F(GOVDocumentInventoriesTest, FilterKindsOfTheCorpusMatchQpdf) {
    QZV_NEED_CORPUS();
    const std::string folder = testtools::CorpusPath("qpdf");
    DIR* dir = opendir(folder.c_str());
    QZV_NEED(dir != nullptr, folder);
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf")
            files.push_back(folder + "/" + name);
    }
    closedir(dir);
    // In name order, so that the corpus shards share the files out alike.
    std::sort(files.begin(), files.end());
    corpusshard::KeepShare(files);
    int compared = 0;
    for (const std::string& file : files) {
        // Only files qpdf reads cleanly, unencrypted, without metadata in the catalog (qpdf
        // cannot tell which streams only Metadata reaches).
        std::string check;
        if (!structurefixtures::QpdfChecks(file, check, true) ||
            check.find("File is not encrypted") == std::string::npos)
            continue;
        const std::string trailer =
            structurefixtures::QpdfOutput("--show-object=trailer", file, true);
        const size_t at = trailer.find("/Root ");
        if (at == std::string::npos)
            continue;
        const int rootNumber = std::atoi(trailer.c_str() + at + 6);
        if (structurefixtures::QpdfOutput("--show-object=" + std::to_string(rootNumber), file, true)
                .find("/Metadata") != std::string::npos)
            continue;
        SCOPED_TRACE(file);
        GAVGetFilterFormatCompr filters(false);
        try {
            GODocument document(structurefixtures::PathOf(file));
            GAPartialProcessingStrategy strategy(false, false);
            strategy.AddKey(GName("Metadata"));
            document.GetPDFDoc().Process(filters, strategy);
        } catch (const GException&) {
            continue;
        }
        GTable<int32_t> seen;
        filters.GetSeenKinds(seen);
        std::set<int32_t> ours;
        for (int32_t i = 0; i < seen.GetCount(); ++i)
            ours.insert(seen[i]);
        // qpdf lists every stream object, also those no walk from the document reaches.
        const std::set<int32_t> theirs = QpdfFilterKinds(file);
        for (int32_t kind : ours)
            EXPECT_EQ(theirs.count(kind), 1u) << "kind " << kind;
        ++compared;
    }
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 20);
    }
}

TEST_F(GOVDocumentInventoriesTest, PagesReachedAndPageCount) {
    struct Case {
        std::vector<int32_t> reached;
        const char* range;
    };
    const Case kCases[] = {
        {{0, 1, 2, 4, 6, 7, 8}, "1-3,5,7-9"},
        {{}, ""},
        {{9}, "10"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "1-10"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.range);
        GODocument document(structurefixtures::PathOf(Fixture("ten_pages.pdf")));
        GOVInformPages inform;
        inform.SetSeverity(GrDefaultLogging::kWarning);
        inform.PrepareRun();
        inform.PrepareRecordConfiguration();
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (int32_t index : c.reached)
            inform.InformPage(document.GetPage(index).Get());
        inform.EndOfDocument(&document);
        const GrRecord* record = RecordOf(document, inform.GetRecordConfiguration());
        ASSERT_NE(record, nullptr);
        const auto pages = ValuesUnder(record, "NumberOfPages");
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pages[0]->Equals(GrValueNumber(10)));
        const auto range = ValuesUnder(record, "PageRange");
        ASSERT_EQ(range.size(), 1u);
        EXPECT_TRUE(range[0]->Equals(GrValueString(GString(c.range))));
    }
}

} // namespace govdocumentinventoriestest
