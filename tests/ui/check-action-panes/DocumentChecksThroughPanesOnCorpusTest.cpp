// The permission and fast-web-view checks configured through their panes, saved and read back as
// an action list keeps them, then run over the corpus files whose permissions and linearization
// qpdf (and, for linearization, pdfinfo as well) reports: a file is reported exactly when qpdf's
// answer contradicts the sentence the pane shows.
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/check-action-panes/GMOvCheckDocFlagsLinear.h"
#include "ui/check-action-panes/GMOvCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/framework/GOVSelect.h"

#include <QComboBox>

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace documentchecksthroughpanesoncorpustest {

// The corpus files, sorted, of both folders. The tools' answers about them come from the reference
// cache.
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const char* sub : {"qpdf", "pdfjs"}) {
        const std::string folder = testtools::CorpusPath(sub);
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf")
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool Says(const std::string& output, const std::string& what) {
    return output.find(what) != std::string::npos;
}

// Whether qpdf --show-encryption grants each permission of the pane's list, "Printing" first;
// false when qpdf cannot tell without a password. Encrypted tells whether the file is. From
// revision 3 on the standard grants filling in forms "even if" annotating is denied once annotating
// is granted, and assembling once modifying is granted; qpdf lists the bits one by one.
bool QpdfPermissions(const std::string& file, std::vector<bool>& granted, bool& encrypted) {
    std::string out;
    if (referencecache::Run("timeout 5 qpdf --show-encryption '" + file + "' 2>/dev/null", {file},
                            "qpdf --version", &out) != 0)
        return false;
    encrypted = !Says(out, "File is not encrypted");
    if (!encrypted) {
        granted.assign(9, true);
        return true;
    }
    if (!Says(out, "Supplied password is user password"))
        return false;
    const size_t r = out.find("R = ");
    const int revision = r == std::string::npos ? 0 : std::atoi(out.c_str() + r + 4);
    const bool low = Says(out, "print low resolution: allowed");
    const bool modify = Says(out, "modify other: allowed");
    const bool annotate = Says(out, "modify annotations: allowed");
    granted = {low,
               Says(out, "print high resolution: allowed"),
               low,
               modify,
               Says(out, "extract for any purpose: allowed"),
               annotate,
               Says(out, "modify forms: allowed") || (revision >= 3 && annotate),
               Says(out, "extract for accessibility: allowed"),
               Says(out, "modify document assembly: allowed") || (revision >= 3 && modify)};
    return true;
}

// 1 linearized, 0 not, -1 when qpdf cannot tell. A tool that hangs on a file tells nothing.
int QpdfLinearized(const std::string& file) {
    std::string out;
    if (referencecache::Run("timeout 5 qpdf --show-linearization '" + file + "' 2>/dev/null",
                            {file}, "qpdf --version", &out) != 0)
        return -1;
    if (Says(out, "is not linearized"))
        return 0;
    return Says(out, ": linearization data:") ? 1 : -1;
}

// The same of pdfinfo's "Optimized" line. qpdf finds the linearization of a file behind leading
// junk, pdfinfo does not: only files both tools agree on are compared.
int PdfinfoOptimized(const std::string& file) {
    std::string info;
    if (referencecache::Run("timeout 5 pdfinfo '" + file + "' 2>/dev/null", {file}, "pdfinfo -v",
                            &info) != 0)
        return -1;
    const size_t at = info.find("Optimized:");
    if (at == std::string::npos)
        return -1;
    return info.compare(info.find_first_not_of(' ', at + 10), 3, "yes") == 0 ? 1 : 0;
}

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// A report database of its own for each file, current while it lives.
class FileDatabase {
public:
    FileDatabase() { GrReportDatabase::Push(&mDatabase, mScope); }
    ~FileDatabase() { mScope.End(); }
    FileDatabase(const FileDatabase&) = delete;
    FileDatabase& operator=(const FileDatabase&) = delete;

    GrReportDatabase& Get() { return mDatabase; }

private:
    GrReportDatabase mDatabase;
    GrReportDatabaseScope mScope;
};

class DocumentChecksThroughPanesOnCorpusTest : public panetest::LandedPaneTest {
protected:
    // Runs the check over the document as a run list does: its attached select decides what the
    // check looks at. Answers the instances the check filed.
    static int Run(GOVCheck& check, GODocument& document, GrReportDatabase& database) {
        GOVSelect* select = check.GetSelectVisitor();
        EXPECT_NE(select, nullptr);
        const bool selected = select && select->SelectDocument(&document);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        document.PushSelection(selected);
        {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            document.Process(check);
            check.LeaveDocument(&document);
        }
        document.Pop();
        check.FinishRun();
        GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !check.GetRecordConfiguration())
            return 0;
        return int(finding::IDsUnder(
                       slice->GetRecordCollection()->FindRecord(check.GetRecordConfiguration()),
                       "Instances")
                       .size());
    }
};

TEST_F(DocumentChecksThroughPanesOnCorpusTest, PermissionChecksAgreeWithQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    // Every permission, "must" and "must not", chosen on the pane of the printing check.
    struct Configured {
        int permission;
        bool must;
        std::unique_ptr<GOVCheckDocPermissions> check;
    };
    std::vector<Configured> checks;
    for (int permission = 0; permission < 9; ++permission) {
        for (bool must : {true, false}) {
            const auto visitor = Create<GOVCheckDocPermissions>(1155);
            ASSERT_NE(visitor, nullptr);
            {
                GMOvCheckDocPermissions pane(visitor.get(), nullptr);
                pane.GetPermission()->setCurrentIndex(permission);
                pane.GetState()->setCurrentIndex(must ? 0 : 1);
            }
            checks.push_back({permission, must, ReadBack(*visitor)});
            ASSERT_NE(checks.back().check, nullptr);
        }
    }
    int encrypted = 0;
    int plain = 0;
    for (const std::string& file : CorpusFiles()) {
        std::vector<bool> granted;
        bool isEncrypted = false;
        if (!QpdfPermissions(file, granted, isEncrypted))
            continue;
        // All encrypted files, and a few plain ones.
        if (!isEncrypted && plain >= 5)
            continue;
        SCOPED_TRACE(file);
        try {
            FileDatabase database;
            GODocument document(PathOf(file));
            for (const Configured& c : checks) {
                SCOPED_TRACE(testing::Message()
                             << "permission " << c.permission << " must " << c.must);
                // The saved check as a run over this file reads it.
                const auto check = ReadBack(*c.check);
                ASSERT_NE(check, nullptr);
                EXPECT_EQ(Run(*check, document, database.Get()),
                          granted[c.permission] != c.must ? 1 : 0);
            }
        } catch (const GException& e) {
            ADD_FAILURE() << "not opened: " << e.GetErrorId();
        }
        ++(isEncrypted ? encrypted : plain);
    }
    EXPECT_GT(encrypted, 5);
    EXPECT_EQ(plain, 5);
}

TEST_F(DocumentChecksThroughPanesOnCorpusTest, FastWebViewChecksAgreeWithQpdfAndPdfinfo) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdfinfo");
    std::vector<std::unique_ptr<GOVCheckDocumentFlags>> checks;
    for (int item : {0, 1}) {
        const auto visitor = Create<GOVCheckDocumentFlags>(1162);
        ASSERT_NE(visitor, nullptr);
        {
            GMOvCheckDocFlagsLinear pane(visitor.get(), nullptr);
            // The library's check is "must be": go to the other item and back when asked.
            pane.GetState()->setCurrentIndex(1);
            pane.GetState()->setCurrentIndex(item);
        }
        checks.push_back(ReadBack(*visitor));
        ASSERT_NE(checks.back(), nullptr);
    }
    int seen[2] = {0, 0};
    for (const std::string& file : CorpusFiles()) {
        const int linearized = QpdfLinearized(file);
        if (linearized < 0 || seen[linearized] >= 8 || PdfinfoOptimized(file) != linearized)
            continue;
        SCOPED_TRACE(file);
        try {
            FileDatabase database;
            GODocument document(PathOf(file));
            // "must be optimized" reports files that are not; "must not be" those that are.
            const auto mustBe = ReadBack(*checks[0]);
            const auto mustNotBe = ReadBack(*checks[1]);
            ASSERT_NE(mustBe, nullptr);
            ASSERT_NE(mustNotBe, nullptr);
            EXPECT_EQ(Run(*mustBe, document, database.Get()), linearized ? 0 : 1);
            EXPECT_EQ(Run(*mustNotBe, document, database.Get()), linearized ? 1 : 0);
        } catch (const GException& e) {
            ADD_FAILURE() << "not opened: " << e.GetErrorId();
        }
        ++seen[linearized];
    }
    EXPECT_EQ(seen[0], 8);
    EXPECT_EQ(seen[1], 8);
}

} // namespace documentchecksthroughpanesoncorpustest
