// The removal of non-printing meta information over pikepdf fixtures, one category bit at a time:
// what remains is read back with qpdf's JSON, fixes pass qpdf --check and render as the input
// did; the stored record with its version lists and the 0x40 form, and the settings.
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangeremovemetainfotest {

using Meta = GOVChangeRemoveMetaInfo;

std::vector<int32_t> VecOf(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

std::string Readback(const std::string& file) {
    std::string output;
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                 " " QZV_SOURCE_DIR "/tests/visitors/structure/"
                                 "qpdf_meta_info.py '" +
                                 file + "' 2>&1",
                             &output);
    return output;
}

// The tokens of a readback line without those named.
std::string Without(const std::string& line, const std::set<std::string>& removed) {
    std::istringstream in(line);
    std::string token;
    std::string out;
    while (in >> token) {
        if (removed.count(token))
            continue;
        out += (out.empty() ? "" : " ") + token;
    }
    return out + "\n";
}

std::string Rendered(const std::string& file, const std::string& stem) {
    shellcommand::RunCommand("pdftoppm -r 36 '" + file + "' '" + stem + "' 2>&1");
    std::ifstream in(stem + "-1.ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GOVChangeRemoveMetaInfoTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_meta_info_fixtures.py", mFixtures));
    }

    std::string In(const std::string& name) const { return mFixtures->Path() + "/" + name; }

    void Save(GODocument& document, const std::string& target) {
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    }

    // The action expanded behind a select-all, each entry over the document and then its page
    // (with its contents), as a run goes; the page's content is written back. Answers the
    // message ids filed under "MetaInfoType" in the document's and the page's records, in order.
    std::vector<int32_t> RunExpanded(Meta& action, GODocument& document) {
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        const GSharedObject<GOPage> page = document.GetPage(0);
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
                entry->PrepareRun();
                entry->PrepareRecordConfiguration();
                document.Process(*entry);
                page->Process(*entry);
            }
            for (const std::unique_ptr<GOVisitorBase>& entry : entries)
                entry->FinishRun();
        }
        page->CommitContent(true);
        std::vector<int32_t> ids;
        Meta* run = runlistfixture::EntryOf<Meta>(entries);
        EXPECT_NE(run, nullptr);
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!run || !slice || !run->GetRecordConfiguration())
            return ids;
        std::vector<const GrRecord*> records;
        if (slice->GetRecordCollection())
            records.push_back(
                slice->GetRecordCollection()->FindRecord(run->GetRecordConfiguration()));
        const GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(page.Get());
        if (!pageSlice.IsNull())
            records.push_back(pageSlice->GetRecord(run->GetRecordConfiguration()));
        mInstances = 0;
        for (const GrRecord* record : records)
            mInstances += int(finding::IDsUnder(record, "Instances").size());
        for (const GrRecord* record : records)
            for (const GrValueRef& value : finding::ValuesUnder(record, "MetaInfoType")) {
                if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get())) {
                    for (int32_t i = 0; i < table->GetCount(); ++i)
                        if (const auto* id = dynamic_cast<const GrValueStringID*>(table->GetAt(i)))
                            ids.push_back(id->GetID());
                } else if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get())) {
                    ids.push_back(id->GetID());
                }
            }
        return ids;
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    // The instances the last RunExpanded found.
    int mInstances = 0;
};

TEST_F(GOVChangeRemoveMetaInfoTest, EachCategoryTakesItsOwnEntries) {
    const std::string all =
        "SpiderInfo Threads Outlines PageLabels JT StructTreeRoot MarkInfo Dests Names.IDS "
        "Names.URLS Names.Dests OriginalPacket Thumb StructParents PieceInfo Metadata Annots=1 "
        "AnnotStructParent FormStructParents FormMetadata ImageStructParent /Span_BDC\n";
    ASSERT_EQ(Readback(In("meta-all.pdf")), all);
    // Each removal on the document or the page is one finding listing its categories; each
    // content object that loses structure information is one more.
    struct Case {
        uint32_t word;
        std::set<std::string> removed;
        std::set<int32_t> reported;
        int instances;
    };
    const Case kCases[] = {
        {Meta::kAnnotations, {"Annots=1", "AnnotStructParent"}, {4308211}, 1},
        {Meta::kThumbnails, {"Thumb"}, {4308212}, 1},
        {Meta::kArticleThreads, {"Threads"}, {4308214}, 1},
        {Meta::kPageLabels, {"PageLabels"}, {4308215}, 1},
        {Meta::kWebCapture, {"SpiderInfo", "Names.IDS", "Names.URLS"}, {4308216}, 1},
        {Meta::kBookmarks, {"Outlines"}, {4308217}, 1},
        {Meta::kJobTicket, {"JT"}, {4308219}, 1},
        {Meta::kNamedDestinations, {"Dests", "Names.Dests"}, {4308220}, 1},
        {Meta::kMetadataStreams, {"OriginalPacket", "Metadata", "FormMetadata"}, {4308221}, 1},
        {Meta::kPieceInfo, {"PieceInfo"}, {4308222}, 1},
        // The document's entries, the page's and its link's, then the three objects inside the
        // marked sequence: the drawing, and the form and the image, each reported once for its
        // marks and its structure entry together.
        {Meta::kStructureInfo,
         {"StructTreeRoot", "MarkInfo", "StructParents", "AnnotStructParent", "FormStructParents",
          "ImageStructParent", "/Span_BDC"},
         {4308218},
         5},
        // The stored form alone stands for piece and structure information.
        {Meta::kPieceAndStructureStored,
         {"StructTreeRoot", "MarkInfo", "StructParents", "AnnotStructParent", "FormStructParents",
          "ImageStructParent", "/Span_BDC", "PieceInfo"},
         {4308218, 4308222},
         5},
        // Annotations go first, so no StructParent of an annotation is left to report.
        {Meta::kAnnotations | Meta::kThumbnails | Meta::kStructureInfo,
         {"Annots=1", "AnnotStructParent", "Thumb", "StructTreeRoot", "MarkInfo", "StructParents",
          "FormStructParents", "ImageStructParent", "/Span_BDC"},
         {4308211, 4308212, 4308218},
         5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.word);
        const std::string target = In("removed.pdf");
        std::vector<int32_t> reported;
        {
            GODocument document(structurefixtures::PathOf(In("meta-all.pdf")));
            Meta remove(c.word);
            reported = RunExpanded(remove, document);
            Save(document, target);
        }
        EXPECT_EQ(std::set<int32_t>(reported.begin(), reported.end()), c.reported);
        EXPECT_EQ(mInstances, c.instances);
        EXPECT_EQ(Readback(target), Without(all, c.removed));
        // Only the annotation case changes what is drawn, and the link has no border.
        const std::string before = Rendered(In("meta-all.pdf"), In("before"));
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(before, Rendered(target, In("after")));
    }
}

TEST_F(GOVChangeRemoveMetaInfoTest, NothingPresentIsNothingChangedExceptMetadataStreams) {
    GODocument document(structurefixtures::PathOf(In("meta-bare.pdf")));
    Meta everything(0xFBF);
    EXPECT_EQ(everything.ChangePage(document.GetPage(0).Get()), 0);
    Meta noMetadata(0xFBF & ~uint32_t(Meta::kMetadataStreams));
    EXPECT_EQ(noMetadata.ChangeDocument(&document), 0);
    // Metadata streams are reported even where there were none.
    EXPECT_EQ(everything.ChangeDocument(&document), 3);
    EXPECT_EQ(Meta(0).ChangeDocument(&document), 0);
}

TEST_F(GOVChangeRemoveMetaInfoTest, OptionalContentMarksStayOnlyWhereThereAreLayers) {
    struct Case {
        const char* file;
        const char* remaining;
        size_t reports;
    };
    const Case kCases[] = {{"meta-layers.pdf", "/OC_BDC\n", 0}, {"meta-oc-nolayers.pdf", "\n", 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string target = In("removed.pdf");
        {
            GODocument document(structurefixtures::PathOf(In(c.file)));
            Meta remove(Meta::kStructureInfo);
            EXPECT_EQ(RunExpanded(remove, document).size(), c.reports);
            Save(document, target);
        }
        EXPECT_EQ(Readback(target), c.remaining);
        EXPECT_EQ(Rendered(In(c.file), In("before")), Rendered(target, In("after")));
    }
}

TEST(GOVChangeRemoveMetaInfoRecordsTest, VersionListsAndTheStoredForm) {
    struct Case {
        const char* name;
        uint32_t word;
        std::vector<int32_t> versions;
        int32_t stored;
        // Read back under these versions alone, the word becomes.
        std::vector<std::pair<int32_t, uint32_t>> readings;
    };
    const Case kCases[] = {
        {"metadata streams alone", 0x200, {1, 2}, 0x200, {{2, 0x200}, {1, 0}, {3, 0x200}}},
        {"piece and structure", 0xC00, {1}, 0x40, {{1, 0xC00}, {2, 0xC00}}},
        {"structure alone", 0x800, {1, 3}, 0x800, {{1, 0}, {3, 0x800}}},
        {"piece alone with metadata", 0x601, {1, 2, 3}, 0x601, {{2, 0x201}, {3, 0x601}}},
        {"both with metadata", 0xE01, {1, 2}, 0x241, {{2, 0xE01}}},
        {"nothing", 0, {1}, 0, {{1, 0}}},
        {"a version no reader knows", 0x1, {1}, 0x1, {{4, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Meta remove(c.word);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        remove.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(VecOf(versions), c.versions);
        int32_t stored = -1;
        ASSERT_TRUE(record.ReadLong(Meta::kWordTag, stored));
        EXPECT_EQ(stored, c.stored);
        Meta read(0);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCategories(), c.word);
        for (const auto& [version, word] : c.readings) {
            SCOPED_TRACE(version);
            recordfile::RecordDocument old;
            const GOTaggedRecord oldRecord(old.Record(), false, false);
            oldRecord.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
            oldRecord.WriteLong(Meta::kWordTag, c.stored);
            Meta reader(0xFFF);
            reader.ReadSettings(oldRecord);
            EXPECT_EQ(reader.GetCategories(), word);
        }
    }
    // Without the word the record stands for nothing.
    recordfile::RecordDocument empty;
    const GOTaggedRecord emptyRecord(empty.Record(), false, false);
    emptyRecord.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    Meta reader(0xFFF);
    reader.ReadSettings(emptyRecord);
    EXPECT_EQ(reader.GetCategories(), 0u);
}

TEST(GOVChangeRemoveMetaInfoRecordsTest, ModificationFlagsFollowTheWord) {
    struct Case {
        uint32_t word;
        int32_t flags;
    };
    const Case kCases[] = {{0, 0},     {0x1, 8},   {0x2, 0x20}, {0x20, 0x20}, {0x4, 4},
                           {0x8, 4},   {0x10, 4},  {0x80, 4},   {0x100, 4},   {0x200, 4},
                           {0x400, 4}, {0x800, 4}, {0x40, 4},   {0x23, 0x28}, {0xFBF, 0x2C}};
    for (const Case& c : kCases)
        EXPECT_EQ(Meta(c.word).ModificationFlags(), c.flags) << std::hex << c.word;
}

TEST(GOVChangeRemoveMetaInfoRecordsTest, SettingsAreOneBoolPerCategory) {
    EXPECT_EQ(Meta::SettingCount(), 11);
    const Meta published(0x40 | Meta::kAnnotations);
    EXPECT_EQ(published.GetCategories(), 0xC01u);
    for (int32_t i = 0; i < Meta::SettingCount(); ++i) {
        uint32_t bit = 0;
        const char* key = Meta::SettingKeyAt(i, bit);
        SCOPED_TRACE(key);
        const bool* value = GetValueAs<bool>(published.GetSetting(GBuffer(key)).Get());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, (published.GetCategories() & bit) != 0);
    }
    Meta load(0);
    load.SetSetting(GBuffer("Bookmarks"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    load.SetSetting(GBuffer("PieceInfo"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    // A value of another kind counts as false.
    load.SetSetting(GBuffer("Thumbnails"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    load.LoadSettings();
    EXPECT_EQ(load.GetCategories(), uint32_t(Meta::kBookmarks | Meta::kPieceInfo));
    EXPECT_EQ(Meta(0).GetID(), 2050);
    EXPECT_EQ(Meta(0).GetVersion(), 3);
    GString description;
    Meta(0).GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), "Remove metadata");
}

} // namespace govchangeremovemetainfotest
