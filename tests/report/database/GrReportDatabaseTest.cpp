// The report database: the stack of current databases and the current page slice, document
// slices found by their file identifiers (also after a save gave new ones), the links into a
// previous run's database, and the backing document.

#include "report/database/GrReportDatabase.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/QpdfFileIds.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Identifiers as qpdf --show-object=trailer reports them. The second file is a rewrite of the
// first: same first identifier, another second one. minimal.pdf has none.
const char* const kOriginalFile = "qpdf/annotation-no-resources.pdf";
const char* const kRewrittenFile = "qpdf/annotation-no-resources-out.pdf";
const char* const kOtherFile = "qpdf/appearances-1.pdf";
const char* const kUnidentifiedFile = "qpdf/minimal.pdf";
const char* const kOriginalFirstID = "976442cb303b8d5e88a36a127de2a19f";

GPathName GrReportDatabasePathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

std::string NativeOf(const GPathName& path) {
    return GString::ToStdString(path.GetPathString(), GUtf8EncodingGet());
}

std::string GrReportDatabaseHex(const GBuffer& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.Data()[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

void GrReportDatabaseReport(GrRecord* record, int32_t object) {
    record->AddValue(GName("Instances"), new GrValueNumber(1),
                     GrObjectIDPtr(new GrAnyObjectID(object)));
}

// The two file identifiers of a saved file as qpdf reads its trailer; empty when it has none.
// qpdf prints an identifier whose bytes look like text as a literal string: the pair is read
// in either form.
void QpdfFileIDs(const std::string& file, std::string& first, std::string& second) {
    std::string trailer;
    qpdffileids::ReadFileIds(file, first, second, &trailer);
    ASSERT_FALSE(first.empty() && second.empty()) << trailer;
}

// Stand-ins for page slices: the stack only stores and compares them.
GrRDBSlicePage* FakePageSlice(int32_t n) {
    static char storage[4];
    return reinterpret_cast<GrRDBSlicePage*>(&storage[n]);
}

class ReportDatabaseTest : public ::testing::Test {
protected:
    // A copy of a corpus file at a path of the test's own, opened writable.
    GADoc OpenCopy(const char* source, const std::string& name) {
        const std::string path = mFolder.Path(name);
        std::ifstream in(testtools::CorpusPath(source), std::ios::binary);
        std::ofstream(path, std::ios::binary) << in.rdbuf();
        return Open(path);
    }
    GADoc Open(const std::string& path) {
        GADoc document =
            GADocFactory::GetDefault()->OpenDocument(GrReportDatabasePathOf(path), GBuffer(), true);
        mOpened.push_back(document);
        return document;
    }
    // A new document with an empty page tree, so that it can be saved; no file identifiers yet.
    GADoc NewDocument() {
        GADoc document;
        document.CreateNew();
        const GADict pages(document, GAObjectImp::kCreateIndirect);
        pages.Put("Type", GAName(document, GBuffer("Pages"), GAObjectImp::kCreateDirect));
        pages.Put("Kids", GAArray(document, GAObjectImp::kCreateDirect));
        pages.Put("Count", GANumber(document, 0, GAObjectImp::kCreateDirect));
        document.GetRoot().Put("Pages", pages);
        mOpened.push_back(document);
        return document;
    }
    void TearDown() override {
        for (const GADoc& document : mOpened)
            document.Close();
    }

    scratch::ScratchFolder mFolder;
    std::vector<GADoc> mOpened;
};

TEST(ReportDatabaseStackTest, TheCurrentDatabaseIsTheTopOfTheStack) {
    GrReportDatabase a;
    GrReportDatabase b;
    GrReportDatabaseScope scopes[3];
    enum Op { kPush, kEnd };
    const struct {
        Op op;
        int32_t scope;
        GrReportDatabase* database;
        GrReportDatabase* current;
    } kSteps[] = {
        {kPush, 0, &a, &a},
        {kPush, 1, &b, &b},
        // The same database twice: ending the inner push leaves it current.
        {kPush, 2, &a, &a},
        {kEnd, 2, nullptr, &b},
        // Ending a scope twice ends nothing more.
        {kEnd, 2, nullptr, &b},
        // Out of order: the outer scope takes its own entry, not the top.
        {kEnd, 0, nullptr, &b},
        {kEnd, 1, nullptr, nullptr},
        {kEnd, 1, nullptr, nullptr},
    };
    EXPECT_EQ(GrReportDatabase::Current(), nullptr);
    for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
        const auto& step = kSteps[i];
        SCOPED_TRACE(i);
        if (step.op == kPush)
            GrReportDatabase::Push(step.database, scopes[step.scope]);
        else
            scopes[step.scope].End();
        EXPECT_EQ(GrReportDatabase::Current(), step.current);
    }
    {
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&b, scope);
        EXPECT_EQ(GrReportDatabase::Current(), &b);
    }
    EXPECT_EQ(GrReportDatabase::Current(), nullptr) << "a scope ends when it goes out of scope";
}

// A stored page slice read in the middle of a finding enters its own slice; when that ends the
// finding's slice must be current again, not none.
TEST(ReportDatabaseStackTest, APageSliceScopeGivesBackTheSliceItReplaced) {
    GrRDBSlicePage* const outer = FakePageSlice(0);
    GrRDBSlicePage* const inner = FakePageSlice(1);
    EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), nullptr);
    {
        GrReportDatabaseScope outerScope;
        GrReportDatabase::EnterPageSlice(outer, outerScope);
        EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), outer);
        {
            GrReportDatabaseScope innerScope;
            GrReportDatabase::EnterPageSlice(inner, innerScope);
            EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), inner);
        }
        EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), outer);
    }
    EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), nullptr);

    // A scope holds one thing: pushing through a scope that entered a slice ends the slice.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::EnterPageSlice(outer, scope);
    GrReportDatabase::Push(&database, scope);
    EXPECT_EQ(GrReportDatabase::CurrentPageSlice(), nullptr);
    EXPECT_EQ(GrReportDatabase::Current(), &database);
    scope.End();
    EXPECT_EQ(GrReportDatabase::Current(), nullptr);
}

TEST_F(ReportDatabaseTest, EveryOwnerAnswersItsDatabase) {
    QZV_NEED_CORPUS();
    GrReportDatabase database;
    GrRDBSliceDoc* slice = database.FindDocSlice(OpenCopy(kOriginalFile, "owner.pdf"));
    // A collection owner below the document slice, as a page slice is.
    reportconfig::PoolOwner below(database.GetConfigurationPool(), slice);
    reportconfig::PoolOwner outside(database.GetConfigurationPool());
    EXPECT_EQ(database.GetDatabase(), &database);
    EXPECT_EQ(slice->GetDatabase(), &database);
    EXPECT_EQ(below.GetDatabase(), &database);
    EXPECT_EQ(outside.GetDatabase(), nullptr);
    EXPECT_EQ(database.GetConfigurationPool().GetDatabase(), &database);
    EXPECT_EQ(&slice->GetConfigurationPool(), &database.GetConfigurationPool());
}

TEST_F(ReportDatabaseTest, SlicesAreFoundByFileIdentifiers) {
    QZV_NEED_CORPUS();
    const std::map<std::string, GADoc> documents = {
        {"original", OpenCopy(kOriginalFile, "original.pdf")},
        {"original again", OpenCopy(kOriginalFile, "original-again.pdf")},
        {"rewritten", OpenCopy(kRewrittenFile, "rewritten.pdf")},
        {"other", OpenCopy(kOtherFile, "other.pdf")},
        {"unidentified", OpenCopy(kUnidentifiedFile, "unidentified.pdf")},
        {"new", NewDocument()},
    };
    GBuffer first;
    GBuffer second;
    documents.at("new").GetFileIDs(first, second);
    ASSERT_TRUE(first.IsEmpty() && second.IsEmpty()) << "a new document has no identifiers yet";

    GrReportDatabase database;
    const struct {
        const char* document;
        // Slices are named by the document that made them.
        const char* slice;
        int32_t slices;
    } kSteps[] = {
        {"original", "original", 1},
        {"original", "original", 1}, // the cache
        {"other", "other", 2},
        {"original again", "original", 2}, // both identifiers
        {"rewritten", "original", 2},      // the first identifier
        {"unidentified", "unidentified", 3},
        {"new", "unidentified", 3}, // documents without identifiers share one slice
        {"original", "original", 3},
    };
    std::map<std::string, GrRDBSliceDoc*> made;
    for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
        const auto& step = kSteps[i];
        SCOPED_TRACE(i);
        GrRDBSliceDoc* slice = database.FindDocSlice(documents.at(step.document));
        if (!made.count(step.slice))
            made[step.slice] = slice;
        EXPECT_EQ(slice, made[step.slice]);
        EXPECT_EQ(database.GetDocSliceCount(), step.slices);
        if (std::string(step.slice) != "unidentified") {
            EXPECT_TRUE(slice->GetDocument() == documents.at(step.document))
                << "a slice found again follows the document it was found for";
        }
    }
    EXPECT_EQ(database.GetUnidentifiedSlice(), made["unidentified"]);
}

// Closing detaches a slice from its document; opening the same handle again and asking twice in
// a row must not leave the findings in a detached slice.
TEST_F(ReportDatabaseTest, ADocumentOpenedAgainGetsItsSliceAttachedAgain) {
    QZV_NEED_CORPUS();
    GADoc document = OpenCopy(kOriginalFile, "reopened.pdf");
    GrReportDatabase database;
    GrRDBSliceDoc* slice = database.FindDocSlice(document);
    document.Close();
    ASSERT_FALSE(slice->GetDocument().IsValid());
    document.CreateNew();
    EXPECT_EQ(database.FindDocSlice(document), slice);
    EXPECT_TRUE(slice->GetDocument() == document);
    EXPECT_TRUE(slice->IsConnected(GrRDBSliceDoc::kClosedMessage));
}

TEST_F(ReportDatabaseTest, ASavedDocumentKeepsItsSliceUnderItsNewIdentifiers) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const struct {
        const char* name;
        const char* source; // null: a new document
    } kCases[] = {{"identified", kOriginalFile}, {"unidentified", nullptr}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GrReportDatabase database;
        GrConfigurationPool& pool = database.GetConfigurationPool();
        GrRecordConfiguration* configuration = pool.CreateConfiguration(3, false);
        const GADoc document =
            c.source ? OpenCopy(c.source, std::string(c.name) + ".pdf") : NewDocument();
        GrRDBSliceDoc* slice = database.FindDocSlice(document);
        GrReportDatabaseReport(slice->GetRecord(configuration), 4);
        EXPECT_EQ(database.GetUnidentifiedSlice() == slice, c.source == nullptr);

        const std::string saved = mFolder.Path(std::string(c.name) + "-saved.pdf");
        document.Save(GADocSaveParams(GrReportDatabasePathOf(saved), 0, 0, 0));
        std::string first;
        std::string second;
        QpdfFileIDs(saved, first, second);
        ASSERT_EQ(first.size(), 32u);
        if (c.source) {
            EXPECT_EQ(first, kOriginalFirstID);
        }
        GBuffer sliceFirst;
        GBuffer sliceSecond;
        slice->GetFileIDs(sliceFirst, sliceSecond);
        EXPECT_EQ(GrReportDatabaseHex(sliceFirst), first);
        EXPECT_EQ(GrReportDatabaseHex(sliceSecond), second);
        EXPECT_EQ(database.GetUnidentifiedSlice(), nullptr)
            << "a document that has identifiers now no longer shares the slice";

        // The saved file, opened by another handle, is found by its new identifiers.
        EXPECT_EQ(database.FindDocSlice(Open(saved)), slice);
        // A document without identifiers gets a slice of its own.
        GrRDBSliceDoc* fresh = database.FindDocSlice(NewDocument());
        EXPECT_NE(fresh, slice);
        EXPECT_EQ(database.GetUnidentifiedSlice(), fresh);
    }
}

TEST_F(ReportDatabaseTest, APreviousDatabaseLinksSlicesConfigurationsAndDocumentLessRecords) {
    QZV_NEED_CORPUS();
    const GADoc original = OpenCopy(kOriginalFile, "original.pdf");
    const GADoc unidentified = OpenCopy(kUnidentifiedFile, "unidentified.pdf");
    GrReportDatabase previous;
    GrRDBSliceDoc* previousOriginal = previous.FindDocSlice(original);
    GrRDBSliceDoc* previousUnidentified = previous.FindDocSlice(unidentified);
    GrRecordConfiguration* previousConfiguration =
        previous.GetConfigurationPool().CreateConfiguration(3, false);
    GrRecord* previousRecord = previous.GetRecords(previousConfiguration);
    GrReportDatabaseReport(previousRecord, 4);

    GrReportDatabase database;
    database.SetPrevious(&previous);
    EXPECT_EQ(database.GetPrevious(), &previous);
    const struct {
        const char* name;
        GADoc document;
        GrRDBSliceDoc* linked;
    } kCases[] = {
        {"same identifiers", OpenCopy(kOriginalFile, "again.pdf"), previousOriginal},
        {"same first identifier", OpenCopy(kRewrittenFile, "rewritten.pdf"), previousOriginal},
        {"unknown identifiers", OpenCopy(kOtherFile, "other.pdf"), previousUnidentified},
        {"no identifiers", NewDocument(), previousUnidentified},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GrReportDatabase current;
        current.SetPrevious(&previous);
        EXPECT_EQ(current.FindDocSlice(c.document)->GetLinkedSlice(), c.linked);
    }

    GrRecordConfiguration* configuration =
        database.GetConfigurationPool().CreateConfiguration(3, false);
    GTable<GrRecordConfiguration*> counterparts;
    ASSERT_TRUE(configuration->GetCounterparts(counterparts));
    ASSERT_EQ(counterparts.GetCount(), 1);
    EXPECT_EQ(counterparts[0], previousConfiguration);
    const GTable<GrRecord*>& base = database.GetRecords(configuration)->GetBaseRecords();
    ASSERT_EQ(base.GetCount(), 1);
    EXPECT_EQ(base[0], previousRecord);

    // Without a previous database nothing is linked.
    GrReportDatabase alone;
    EXPECT_EQ(alone.FindDocSlice(original)->GetLinkedSlice(), nullptr);
}

TEST_F(ReportDatabaseTest, ClearForgetsSlicesConfigurationsAndTheLastLookup) {
    QZV_NEED_CORPUS();
    const GADoc original = OpenCopy(kOriginalFile, "original.pdf");
    GrReportDatabase database;
    GrRecordConfiguration* configuration =
        database.GetConfigurationPool().CreateConfiguration(3, false);
    GrReportDatabaseReport(database.FindDocSlice(original)->GetRecord(configuration), 4);
    GrReportDatabaseReport(database.GetRecords(configuration), 5);
    database.FindDocSlice(OpenCopy(kUnidentifiedFile, "unidentified.pdf"));
    database.FindDocSlice(original);

    database.Clear();
    EXPECT_EQ(database.GetDocSliceCount(), 0);
    EXPECT_EQ(database.GetUnidentifiedSlice(), nullptr);
    EXPECT_EQ(database.GetConfigurationPool().GetConfigurationCount(), 0);
    // The last lookup pointed at a deleted slice: the same document gets a new one.
    GrRDBSliceDoc* slice = database.FindDocSlice(original);
    EXPECT_EQ(database.GetDocSliceCount(), 1);
    EXPECT_EQ(slice->GetRecordCollection()->GetRecordCount(), 0);
    GrRecordConfiguration* again = database.GetConfigurationPool().CreateConfiguration(3, false);
    EXPECT_NE(database.GetRecords(again), nullptr);
}

// The backing document lives in the private temporary folder, and its file goes with the
// database, however the database ends.
TEST_F(ReportDatabaseTest, TheBackingFileIsPrivateAndGoesWithTheDatabase) {
    GPathName path;
    {
        GrReportDatabase database;
        path = database.GetBackingDocument().GetPathName();
        ASSERT_TRUE(path.IsFileNoThrow());
        EXPECT_EQ(path.GetParent(), GPathName(-2));
        struct stat folder {};
        ASSERT_EQ(::stat(NativeOf(path.GetParent()).c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 077, 0u) << "nobody else may read stored findings";
        GrReportDatabase other;
        EXPECT_NE(other.GetBackingDocument().GetPathName(), path);
        EXPECT_NE(other.GetDatabaseID(), database.GetDatabaseID());
        EXPECT_EQ(database.GetDatabaseID().Length(), 32);
    }
    EXPECT_FALSE(path.IsFileNoThrow());
}

// Findings written into the backing document and saved make a file qpdf accepts, with the one
// page the database gave it; the saved file is the test's and outlives the database.
TEST_F(ReportDatabaseTest, TheSavedBackingDocumentPassesQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdfinfo", "/usr/bin/python3");
    const std::string file = mFolder.Path("backing.pdf");
    {
        GrReportDatabase database;
        GrRecordConfiguration* configuration =
            database.GetConfigurationPool().CreateConfiguration(3, false);
        GrRDBSliceDoc* slice = database.FindDocSlice(OpenCopy(kOriginalFile, "original.pdf"));
        GrReportDatabaseReport(slice->GetRecord(configuration), 4);
        const GADoc& backing = database.GetBackingDocument();
        const GAArray slices(backing, GAObjectImp::kCreateDirect);
        slices.Append(slice->Write(backing));
        backing.GetRoot().Put("DocSlices", slices);
        backing.Save(GADocSaveParams(GrReportDatabasePathOf(file), 0, 0, 0));
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand("pdfinfo -box '" + file + "' 2>&1", &output), 0) << output;
    EXPECT_NE(output.find("Pages:           1\n"), std::string::npos) << output;
    // pdfinfo pads the box with spaces; the numbers are what counts.
    const size_t box = output.find("MediaBox:");
    ASSERT_NE(box, std::string::npos) << output;
    std::istringstream boxLine(output.substr(box + 9, output.find('\n', box) - box - 9));
    std::vector<std::string> numbers;
    for (std::string number; boxLine >> number;)
        numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"0.00", "0.00", "100.00", "100.00"}));

    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_report_objects.py '" +
                                           file + "' DocSlices",
                                       &output),
              0)
        << output;
    EXPECT_EQ(output.rfind("ref <</FileInfo <</OrigDocID [bytes <" + std::string(kOriginalFirstID) +
                               ">, bytes <",
                           0),
              0u)
        << output;
    EXPECT_NE(output.find("/Records [ref <<"), std::string::npos) << output;
    EXPECT_NE(output.find("/Type name /DocSlice>>\n"), std::string::npos) << output;
    EXPECT_TRUE(GrReportDatabasePathOf(file).IsFileNoThrow())
        << "the database deletes no path of its own";
}

} // namespace
