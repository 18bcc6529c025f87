/*
 * Exercises the client that creates, opens and acquires action-list files, both directly and
 * through the registry that the module start fills. The tests share a helper that writes a visitor
 * tree into a working copy and commits it to a scratch folder. The resulting files are then
 * opened, damaged or given foreign records to see what is accepted. Besides the program's own
 * reading, qpdf and a short Python script look at a committed file, so an error made alike in
 * writing and reading would still show.
 */
#include "actiontool/GmtActionDBClient.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtModule.h"
#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmExDamagedFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSplitActionList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSelectAll = 1215;
constexpr int32_t kOr = 1216;

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Error output is merged into the returned text, so a failing check can print the reason the tool
// gave.
std::string RunTool(const std::string& command, int* status) {
    std::string output;
    *status = shellcommand::RunCommand(command + " 2>&1", &output);
    return output;
}

class GmtActionDBClientTest : public ::testing::Test {
protected:
    // The module start also files the client in the registry, which the first test looks up, so it
    // has to run before the tests of this suite.
    static void SetUpTestSuite() { ASSERT_TRUE(GmtModuleInit()); }
    static void TearDownTestSuite() { GmtModuleTerm(); }

    static const FileTypeEntry* ActionLists() { return FindFileType(5); }

    // An action-list file at the path holding the actions, written through a working copy.
    static void MakeListFile(const std::string& path, const std::vector<int32_t>& ids) {
        // A copy built without a path starts as a new list and belongs to no file until
        // SetSourcePath names one.
        GmAcquiredActionList copy;
        ASSERT_TRUE(copy.IsValid());
        GmtVisitorNode root;
        for (int32_t id : ids) {
            GOVisitorBase* visitor = CreateVisitor(id);
            // An id without a registered visitor yields null. The assertion then leaves this
            // helper alone, and the calling test goes on without the file.
            ASSERT_NE(visitor, nullptr) << id;
            root.AppendChild(visitor);
        }
        // The tree is written into the list's records here, so it can be deleted before the
        // commit.
        WriteVisitorTree(root, *copy.GetActionList());
        GmtVisitorNode::DeleteTree(root);
        // Commit writes to the source path, so the path has to be set first.
        copy.SetSourcePath(PathOf(path));
        ASSERT_TRUE(copy.Commit());
    }

    GmtActionDBClient mClient;
    scratch::ScratchFolder mFolder;
};

TEST_F(GmtActionDBClientTest, FiledForActionListsAtTheModuleStart) {
    // The cast of a null pointer gives null, so a missing entry fails the check just as a client
    // of another class does.
    GfmFileBaseFactoryClient* client = GfmFactoryClientRegistry::Instance().Find(ActionLists());
    EXPECT_NE(dynamic_cast<GmtActionDBClient*>(client), nullptr);
}

TEST_F(GmtActionDBClientTest, NewListHoldsOnlySelectAll) {
    GAutoPtr<GfmAcquiredFile> out;
    mClient.AcquireNew(out, ActionLists());
    auto* copy = dynamic_cast<GmAcquiredActionList*>(out.Get());
    ASSERT_NE(copy, nullptr);
    GmActionList& list = *copy->GetActionList();
    ASSERT_EQ(list.ItemCount(), 1);
    GOTaggedRecord record(false, false);
    list.GetItemRecord(0, record);
    // Zero differs from the expected id, so a read that leaves the variable alone cannot pass for
    // a match.
    int32_t id = 0;
    EXPECT_TRUE(record.ReadLong(GOTaggedRecord::kTagID, id));
    EXPECT_EQ(id, kSelectAll);
    EXPECT_EQ(list.CosmeticCount(), 0);

    // What the committed file holds, as qpdf reads it.
    const std::string path = mFolder.Path("New.oal");
    copy->SetSourcePath(PathOf(path));
    ASSERT_TRUE(copy->Commit());
    int status = 0;
    const std::string check = RunTool("qpdf --check '" + path + "'", &status);
    EXPECT_EQ(status, 0) << check;
    // The script gathers the values of the PDF objects, keeps the dictionaries with a /Data entry
    // and prints one line for each: the number of records, the first record's id and whether
    // /Cosmetics is there. The expected single line therefore also shows that the file holds one
    // list.
    const std::string layout =
        RunTool("qpdf --json '" + path +
                    "' | python3 -c \"import json,sys\n"
                    "doc = json.load(sys.stdin)\n"
                    "objs = {k: v.get('value') for o in doc['qpdf'][1:] for k, v in o.items()}\n"
                    "lists = [v for v in objs.values() if isinstance(v, dict) and '/Data' in v]\n"
                    "for l in lists:\n"
                    "    print(len(l['/Data']), l['/Data'][0].get('/100000'), '/Cosmetics' in l)\"",
                &status);
    EXPECT_EQ(layout, "1 1215 False\n");
}

TEST_F(GmtActionDBClientTest, OpeningRecomputesTheCapabilities) {
    const std::string path = mFolder.Path("Select.oal");
    // The two selects and the OR leave 1 + 1 - 1 = 1 selection, and a plain sum with the last
    // select would be 2. The expected delta of 1 shows that the split action is not passed over as
    // neutral.
    MakeListFile(path, {kSelectAll, kSelectAll, kOr, GOVSplitActionList::kVisitorID, kSelectAll});

    GAutoPtr<GfmFile> out;
    ASSERT_TRUE(mClient.OpenFile(PathOf(path), ActionLists(), out));
    auto* file = dynamic_cast<GmActionListFile*>(out.Get());
    ASSERT_NE(file, nullptr);
    GDict<GName, GString> capabilities;
    file->GetActionList()->GetCapabilities(capabilities);
    const struct {
        const char* mKey;
        const char* mValue;
    } expected[] = {
        {"HasAdd", "false"},
        {"HasChange", "false"},
        {"HasCheck", "false"},
        {"HasCMMChange", "false"},
        {"HasInform", "false"},
        {"HasRemove", "false"},
        {"HasRemoveVeriformInfo", "false"},
        {"HasSelect", "true"},
        {"HasSettings", "true"},
        {"SelectionLevelDelta", "1"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.mKey);
        // Find gives a null pointer for a missing key, which has to be ruled out before the value
        // is read.
        const GString* value = capabilities.Find(GName(e.mKey));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, GString(e.mValue));
    }
}

TEST_F(GmtActionDBClientTest, ListThatLostRecordsIsSavedOnlyWithConsent) {
    const struct {
        const char* mName;
        int32_t mStoredID;
        bool mConsent;
        bool mSaves;
    } cases[] = {
        {"all records read", kOr, false, true},
        {"an unknown record dropped", 90999, false, false},
        {"dropped with the user's consent", 90999, true, true},
        {"an obsolete record dropped", 1006, false, false},
    };
    // The cases share one path, and MakeListFile replaces the file, so a record added by one case
    // does not reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string path = mFolder.Path("Guarded.oal");
        MakeListFile(path, {kSelectAll});
        {
            // The inner block ends the life of this file object before the same path is opened
            // again below.
            GmActionListFile file(PathOf(path), false);
            ASSERT_TRUE(file.IsValid());
            GmActionList& list = *file.GetActionList();
            // The record is written by hand because CreateVisitor could not supply a visitor for
            // an unknown id. AppendItem puts it last, at ItemCount() - 1.
            list.AppendItem();
            GOTaggedRecord record(false, false);
            list.GetItemRecord(list.ItemCount() - 1, record);
            record.WriteLong(GOTaggedRecord::kTagID, c.mStoredID);
            record.WriteLong(GOTaggedRecord::kTagKind, GOVisitorBase::kCheck);
            ASSERT_TRUE(file.Save());
        }
        GmActionListFile file(PathOf(path), false);
        ASSERT_TRUE(file.IsValid());
        GmActionList& list = *file.GetActionList();
        GmtVisitorNode root;
        // A record that cannot become a visitor is missing from the tree. Writing the tree back
        // would lose it for good, so Save must refuse unless consent was given.
        BuildTree(list, root, nullptr);
        list.SetWriteConsent(c.mConsent);
        WriteVisitorTree(root, list);
        GmtVisitorNode::DeleteTree(root);
        EXPECT_EQ(file.Save(), c.mSaves);
    }
}

TEST_F(GmtActionDBClientTest, WhatIsNotAnActionListIsRefused) {
    QZV_NEED_CORPUS();
    const std::string list = mFolder.Path("List.oal");
    MakeListFile(list, {kSelectAll});
    const std::string otherPDF = testtools::CorpusPath("qpdf/annotations-rotated-180.pdf");

    struct Case {
        const char* mName;
        std::string mPath;
        const FileTypeEntry* mType;
        bool mOpens;
        // Whether OpenFile made a file object before it refused.
        bool mFileMade;
        bool mAcquires;
    };
    // A wrong kind or a missing file is refused before a file object exists. The PDF without a
    // list has to be opened to find that out, so there the object is left behind although OpenFile
    // returns false.
    const Case cases[] = {
        {"an action list", list, ActionLists(), true, true, true},
        {"another file kind", list, FindFileType(1), false, false, false},
        {"no file kind", list, nullptr, false, false, false},
        {"a missing file", mFolder.Path("Missing.oal"), ActionLists(), false, false, false},
        {"a PDF file without a list", otherPDF, ActionLists(), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GAutoPtr<GfmFile> file;
        EXPECT_EQ(mClient.OpenFile(PathOf(c.mPath), c.mType, file), c.mOpens);
        EXPECT_EQ(file.Get() != nullptr, c.mFileMade);

        GAutoPtr<GfmAcquiredFile> copy;
        mClient.AcquireFile(copy, PathOf(c.mPath), c.mType);
        EXPECT_EQ(copy.Get() != nullptr, c.mAcquires);
        if (auto* acquired = dynamic_cast<GmAcquiredActionList*>(copy.Get())) {
            EXPECT_EQ(acquired->GetActionList()->ItemCount(), 1);
        }
    }

    GAutoPtr<GfmAcquiredFile> fresh;
    mClient.AcquireNew(fresh, FindFileType(1));
    EXPECT_EQ(fresh.Get(), nullptr);
}

// A cut action list, or a file named as a list that holds no PDF file at all, is refused as
// damaged, with the reason, not as a file of another kind.
TEST_F(GmtActionDBClientTest, ACutListIsDamagedNotOfAnotherKind) {
    const std::string list = mFolder.Path("Whole.oal");
    MakeListFile(list, {kSelectAll});
    const std::string bytes = scratch::ReadFile(list);
    // Makes sure that half of the file is still a sizeable piece and the cut a real one.
    ASSERT_GT(bytes.size(), 200u);
    // The random bytes carry an explicit length because a zero byte among them would otherwise end
    // the string early.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"cut in the middle", bytes.substr(0, bytes.size() / 2)},
        {"a header alone", "%PDF-1.6\n"},
        // A file with the kind's name is listed as damaged whatever it holds.
        {"no PDF file", "just some text, no PDF file\n"},
        {"random bytes", std::string("\x8f\x01\xfe\x00\x7a\x13\xc4\x99", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cut = mFolder.Path("Cut.oal");
        scratch::WriteFile(cut, c.content);
        GAutoPtr<GfmFile> file;
        // Damage is reported by an exception, so a normal return fails the case whether it gives
        // true or false.
        try {
            mClient.OpenFile(PathOf(cut), ActionLists(), file);
            ADD_FAILURE() << "a damaged list is not refused as another kind";
        } catch (const GfmExDamagedFile& damaged) {
            EXPECT_FALSE(damaged.GetReason().IsEmpty());
        }
        GAutoPtr<GfmAcquiredFile> copy;
        // Acquiring the same file does not throw; the empty pointer is the answer.
        mClient.AcquireFile(copy, PathOf(cut), ActionLists());
        EXPECT_EQ(copy.Get(), nullptr);
    }
}

} // namespace
