// Document slices: what they remember of their document across its close, and their stored form
// as qpdf reads it.

#include "report/database/GrRDBSliceDoc.h"

#include "core/encodings/GEncoding.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using reportconfig::ConfigurationTest;

// A file whose two identifiers differ; the identifiers as qpdf --json reports them.
const char* const kSourceFile = "qpdf/annotation-no-resources.pdf";
const char* const kFirstID = "976442cb303b8d5e88a36a127de2a19f";
const char* const kSecondID = "ad9b3712a3de3e1f77381c0ef1d15737";

// Reads the native path as UTF-8, the encoding in which the stored OrigDocPath is turned back into
// a std::string for comparison.
GPathName GrRDBSliceDocPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Two lowercase digits per byte, high half first, so the byte 0x97 gives "97". The result can be
// compared directly with kFirstID and kSecondID.
std::string Hex(const GBuffer& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Where char is signed, a byte of 0x80 or more would be negative, and so would its shifted
        // value used as an index into kDigits.
        const auto byte = static_cast<unsigned char>(bytes.Data()[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// Files the value 1 under "Instances" for the given object number, which is enough to make a
// record that is not empty.
void Report(GrRecord* record, int32_t object) {
    record->AddValue(GName("Instances"), new GrValueNumber(1),
                     GrObjectIDPtr(new GrAnyObjectID(object)));
}

class DocSliceTest : public ConfigurationTest {
protected:
    // A copy of the source file at a path of the test's own.
    GADoc OpenCopy(const std::string& name) {
        const std::string path = mFolder.Path(name);
        std::ifstream in(testtools::CorpusPath(kSourceFile), std::ios::binary);
        // The output stream is a temporary that ends with this statement, so the copy is flushed
        // and closed before OpenDocument reads it.
        std::ofstream(path, std::ios::binary) << in.rdbuf();
        return GADocFactory::GetDefault()->OpenDocument(GrRDBSliceDocPathOf(path), GBuffer(),
                                                        false);
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(DocSliceTest, AClosedDocumentIsStillDescribedByWhatTheSliceRemembered) {
    QZV_NEED_CORPUS();
    GrReportDatabase database;
    const struct {
        const char* name;
        bool close;
    } kCases[] = {{"open", false}, {"closed", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case name goes into the file name, so the two rounds work on separate files,
        // open.pdf and closed.pdf.
        const GADoc document = OpenCopy(std::string(c.name) + ".pdf");
        GrRDBSliceDoc slice(document, &database);
        // Checked before the close as well, so that a false result afterwards can only come from
        // the close.
        EXPECT_TRUE(slice.IsConnected(GrRDBSliceDoc::kClosedMessage));
        if (c.close)
            document.Close();
        EXPECT_EQ(slice.GetDocument().IsValid(), !c.close);
        // No further messages reach a slice whose document closed.
        EXPECT_EQ(slice.IsConnected(GrRDBSliceDoc::kCloseBeginsMessage), !c.close);
        EXPECT_EQ(slice.IsConnected(GrRDBSliceDoc::kClosedMessage), !c.close);

        // In the closed case the document is no longer there to ask, so path and identifiers must
        // come from what the slice kept. Both cases expect the same values.
        const GADict info = slice.Write(mDoc).GetDict("FileInfo");
        EXPECT_TRUE(info.GetName("Type").EqualsChars("FileInfo"));
        EXPECT_EQ(GString::ToStdString(info.GetString("OrigDocPath").GetText(), GUtf8EncodingGet()),
                  mFolder.Path(std::string(c.name) + ".pdf"));
        const GAArray ids = info.GetArray("OrigDocID");
        ASSERT_EQ(ids.GetCount(), 2);
        // Since the two identifiers differ, a slice that swapped them or stored one twice fails
        // here.
        EXPECT_EQ(Hex(GAString(ids.Get(0)).GetBytes()), kFirstID);
        EXPECT_EQ(Hex(GAString(ids.Get(1)).GetBytes()), kSecondID);
        EXPECT_TRUE(GAString(ids.Get(0)).IsWriteAsHex());
        EXPECT_TRUE(GAString(ids.Get(1)).IsWriteAsHex());
        // The slice is still alive here, so in the open case it sees its document close before
        // either goes out of scope.
        if (!c.close)
            document.Close();
    }
}

TEST_F(DocSliceTest, TheCloseOfAnotherDocumentIsIgnored) {
    QZV_NEED_CORPUS();
    GrReportDatabase database;
    const GADoc mine = OpenCopy("mine.pdf");
    const GADoc other = OpenCopy("other.pdf");
    GrRDBSliceDoc slice(mine, &database);
    // The slice listens for close messages while a document other than its own closes; it has to
    // tell the two apart and keep both its document and its connection.
    other.Close();
    EXPECT_TRUE(slice.GetDocument() == mine);
    EXPECT_TRUE(slice.IsConnected(GrRDBSliceDoc::kClosedMessage));
    mine.Close();
    EXPECT_FALSE(slice.GetDocument().IsValid());
}

TEST_F(DocSliceTest, ALinkedSliceGivesItsRecordsAsBase) {
    QZV_NEED_CORPUS();
    // The linked slice belongs to the previous run's database.
    GrReportDatabase previousDatabase;
    GrReportDatabase database;
    database.SetPrevious(&previousDatabase);
    const GADoc document = OpenCopy("linked.pdf");
    // Both slices describe the same open document, but each files its records in its own database.
    GrRDBSliceDoc earlier(document, &previousDatabase);
    GrRDBSliceDoc later(document, &database);
    GrRecord* earlierRecord =
        earlier.GetRecord(previousDatabase.GetConfigurationPool().CreateConfiguration(3, false));
    Report(earlierRecord, 4);
    GrRecord* record =
        later.GetRecord(database.GetConfigurationPool().CreateConfiguration(3, false));
    // The record exists before the link is made, so the base record found below shows that linking
    // also reaches records already created.
    EXPECT_EQ(record->GetBaseRecords().GetCount(), 0);
    later.SetLinkedSlice(&earlier);
    ASSERT_EQ(record->GetBaseRecords().GetCount(), 1);
    EXPECT_EQ(record->GetBaseRecords()[0], earlierRecord);
    // Removing the link takes the base record away again from the same record object.
    later.SetLinkedSlice(nullptr);
    EXPECT_EQ(record->GetBaseRecords().GetCount(), 0);
    document.Close();
}

TEST_F(DocSliceTest, StoredFormAsQpdfReadsIt) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    GrReportDatabase database;
    GrRecordConfiguration* configuration =
        database.GetConfigurationPool().CreateConfiguration(3, false);
    const GADoc document = OpenCopy("stored.pdf");
    // Two slices of one document, one without records and one with a single finding, give the two
    // shapes of the Records array checked at the end.
    GrRDBSliceDoc empty(document, &database);
    GrRDBSliceDoc reported(document, &database);
    Report(reported.GetRecord(configuration), 4);
    // Closed before either slice is written, so the file information read by qpdf is the
    // remembered one.
    document.Close();

    const GAArray slices(mDoc, GAObjectImp::kCreateDirect);
    slices.Append(empty.Write(mDoc));
    slices.Append(reported.Write(mDoc));
    // Hung on the document root, the array is saved with the file, and the script is given the
    // same key to find it.
    mDoc.GetRoot().Put("DocSlices", slices);
    // A PDF catalog needs a page tree; this one has no kids and a count of 0.
    const GADict pages = IndirectDict();
    pages.Put("Type", Name("Pages"));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", Number(0));
    mDoc.GetRoot().Put("Pages", pages);

    const std::string file = mFolder.Path("slices.pdf");
    mDoc.Save(GADocSaveParams(GrRDBSliceDocPathOf(file), 0, 0, 0));
    std::string output;
    // qpdf exits with 0 only when it has neither errors nor warnings, and 2>&1 brings its messages
    // into the failure text.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_report_objects.py '" +
                                           file + "' DocSlices",
                                       &output),
              0)
        << output;
    // The part both slices share, left without its closing brackets so that each expectation can
    // add its own Records. PageSlices is an empty array because no page slice was ever requested.
    const std::string info = "<</FileInfo <</OrigDocID [bytes <" + std::string(kFirstID) +
                             ">, bytes <" + kSecondID + ">] /OrigDocPath string (" +
                             mFolder.Path("stored.pdf") +
                             ") /Type name /FileInfo>> /PageSlices ref []";
    std::istringstream lines(output);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "ref " + info + " /Records [] /Type name /DocSlice>>");
    ASSERT_TRUE(std::getline(lines, line));
    // With a start position of 0, rfind can match only at the beginning of the line, so this is a
    // prefix test: the record must be an indirect dictionary, and its contents are left open.
    EXPECT_EQ(line.rfind("ref " + info + " /Records [ref <<", 0), 0u) << line;
    // The script prints one line per slice, so a third line would mean an extra entry.
    EXPECT_FALSE(std::getline(lines, line));
}

} // namespace
