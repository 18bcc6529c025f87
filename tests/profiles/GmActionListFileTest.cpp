// Action-list files: the layout of a new file as qpdf and pdfinfo read it, reading back after
// every save, saves that do nothing, fail or are refused, the PDF version, and working copies.

#include "profiles/GmActionListFile.h"

#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "tests/TestTools.h"
#include "tests/profiles/ActionListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using actionlistfixture::Field;
using actionlistfixture::Quote;
using actionlistfixture::ReadBytes;
using actionlistfixture::Show;

class GmActionListFileTest : public ::testing::Test {
protected:
    GPathName PathOf(const std::string& name) const {
        return pikepdffixtures::PathOf(mFolder.Path(name));
    }
    std::string Native(const std::string& name) const { return mFolder.Path(name); }

    // A new file at the name holding a named list with one record; saved.
    void MakeFile(const std::string& name) const {
        GmActionListFile file(PathOf(name), true);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        list->SetName(GString("Proof"));
        list->AppendItem();
        GOTaggedRecord record(false, false);
        list->GetItemRecord(0, record);
        record.WriteLong(GOTaggedRecord::kTagID, 2001);
        ASSERT_TRUE(file.Save());
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(GmActionListFileTest, NewFileHasTheLayoutAndReadsBack) {
    QZV_NEED_TOOLS("qpdf", "pdfinfo", "python3");
    MakeFile("new.oal");
    const std::string file = Native("new.oal");
    int status = -1;
    const std::string check = actionlistfixture::Shell("qpdf --check " + Quote(file), &status);
    EXPECT_EQ(status, 0) << check;

    const std::string json = Show(file);
    EXPECT_EQ(Field(json, "family_indirect"), "true") << json;
    EXPECT_EQ(Field(json, "database_indirect"), "true") << json;
    EXPECT_EQ(Field(json, "next_id"), "1") << json;
    EXPECT_EQ(Field(json, "list_count"), "1") << json;
    EXPECT_EQ(Field(json, "data_count"), "1") << json;
    EXPECT_NE(json.find("\"/Creator\", \"/Data\", \"/IDWithinDatabase\", \"/Info\", \"/Type\", "
                        "\"/Version\"]"),
              std::string::npos)
        << json;

    const std::string info = actionlistfixture::Shell("pdfinfo " + Quote(file));
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       500 x 500 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("PDF version:     1.4\n"), std::string::npos) << info;

    const GmActionListFile reopened(PathOf("new.oal"), false);
    ASSERT_TRUE(reopened.IsValid());
    const GmActionList* list = reopened.GetActionList();
    GString name;
    list->GetName(name);
    EXPECT_EQ(name, GString("Proof"));
    EXPECT_EQ(list->ItemCount(), 1);
    EXPECT_FALSE(list->IsModified());
    int32_t major = 0;
    int32_t minor = 0;
    list->GetVersion(major, minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);
}

TEST_F(GmActionListFileTest, FilesThatAreNoActionListFilesOpenWithoutAList) {
    QZV_NEED_TOOLS("qpdf");
    MakeFile("good.oal");
    const std::string good = Native("good.oal");
    struct Case {
        const char* name;
        std::string make;
    };
    const Case cases[] = {
        {"no file", "true"},
        {"not a PDF", "printf 'plain text' > %out"},
        {"no family entry", "qpdf --empty --pages " + Quote(good) + " -- %out"},
        {"truncated", "head -c 900 " + Quote(good) + " > %out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Native(std::string(c.name) + ".oal");
        std::string command = c.make;
        const size_t at = command.find("%out");
        if (at != std::string::npos)
            command.replace(at, 4, Quote(out));
        actionlistfixture::Shell(command);
        const GmActionListFile file(PathOf(std::string(c.name) + ".oal"), false);
        EXPECT_FALSE(file.IsValid());
    }
}

// A file whose database holds two lists does not read; a save that writes one reports that the
// file did not read back, and the list stays in memory.
TEST_F(GmActionListFileTest, SaveThatDoesNotReadBackReportsFailureAndKeepsTheList) {
    MakeFile("two.oal");
    GmActionListFile file(PathOf("two.oal"), false);
    ASSERT_TRUE(file.IsValid());
    GmActionList* list = file.GetActionList();
    const GADoc doc = list->GetDict().GetDoc();
    const GAArray lists = doc.GetRoot()
                              .GetDict(GName("TOLK:Ostrivo"))
                              .GetDict(GName("Varlune"))
                              .GetArray(GName("ActionListDatabase"));
    lists.Append(GADict(doc, GAObjectImp::kCreateDirect));
    list->SetName(GString("Changed"));
    EXPECT_FALSE(file.Save());
    ASSERT_NE(file.GetActionList(), nullptr);
    GString name;
    file.GetActionList()->GetName(name);
    EXPECT_EQ(name, GString("Changed"));

    const GmActionListFile reopened(PathOf("two.oal"), false);
    EXPECT_FALSE(reopened.IsValid());
    EXPECT_EQ(reopened.GetActionList(), nullptr);
}

TEST_F(GmActionListFileTest, SavingAnUnchangedListLeavesTheFileAlone) {
    MakeFile("same.oal");
    const std::string before = ReadBytes(Native("same.oal"));
    GmActionListFile file(PathOf("same.oal"), false);
    ASSERT_TRUE(file.IsValid());
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes(Native("same.oal")), before);
}

// Records that the visitor tree dropped or could not read are lost by writing the list back;
// only the user's consent lets that happen.
TEST_F(GmActionListFileTest, ListsThatLostRecordsAreWrittenOnlyWithConsent) {
    struct Case {
        uint32_t status;
        bool consent;
        bool written;
    };
    const Case cases[] = {
        {0x0, false, true},  {0x1, false, true},    {0x800, false, true},  {0x801, false, true},
        {0x2, false, false}, {0x200, false, false}, {0x201, false, false}, {0x400, false, false},
        {0x200, true, true}, {0x3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.status << " consent " << c.consent);
        MakeFile("guard.oal");
        const std::string before = ReadBytes(Native("guard.oal"));
        GmActionListFile file(PathOf("guard.oal"), false);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        list->SetReadStatus(c.status);
        list->SetWriteConsent(c.consent);
        list->SetName(GString("Changed"));
        EXPECT_EQ(file.Save(), c.written);
        EXPECT_EQ(ReadBytes(Native("guard.oal")) != before, c.written);
        ASSERT_NE(file.GetActionList(), nullptr);
        GString name;
        file.GetActionList()->GetName(name);
        EXPECT_EQ(name, GString("Changed"));
    }
}

// A save that cannot start writing (a file stands where the folder should be) keeps the changes.
TEST_F(GmActionListFileTest, FailedSaveKeepsTheUnsavedList) {
    actionlistfixture::Shell("mkdir " + Quote(Native("folder")));
    GmActionListFile file(PathOf("folder/list.oal"), true);
    actionlistfixture::Shell("rmdir " + Quote(Native("folder")) + " && touch " +
                             Quote(Native("folder")));
    file.GetActionList()->SetName(GString("Unsaved"));
    EXPECT_FALSE(file.Save());
    ASSERT_NE(file.GetActionList(), nullptr);
    GString name;
    file.GetActionList()->GetName(name);
    EXPECT_EQ(name, GString("Unsaved"));
}

// Files of a later PDF version are written back as 1.4.
TEST_F(GmActionListFileTest, SavedVersionIsAtMostOnePointFour) {
    QZV_NEED_TOOLS("qpdf", "pdfinfo");
    MakeFile("old.oal");
    actionlistfixture::Shell("qpdf --force-version=1.7 " + Quote(Native("old.oal")) + " " +
                             Quote(Native("17.oal")));
    ASSERT_NE(
        actionlistfixture::Shell("pdfinfo " + Quote(Native("17.oal"))).find("PDF version:     1.7"),
        std::string::npos);
    GmActionListFile file(PathOf("17.oal"), false);
    ASSERT_TRUE(file.IsValid());
    file.GetActionList()->SetName(GString("Lowered"));
    ASSERT_TRUE(file.Save());
    const std::string info = actionlistfixture::Shell("pdfinfo " + Quote(Native("17.oal")));
    EXPECT_NE(info.find("PDF version:     1.4\n"), std::string::npos) << info;
    int status = -1;
    const std::string check =
        actionlistfixture::Shell("qpdf --check " + Quote(Native("17.oal")), &status);
    EXPECT_EQ(status, 0) << check;
}

// Edits go to the working copy; the source changes only on commit.
TEST_F(GmActionListFileTest, WorkingCopyReachesTheSourceOnlyOnCommit) {
    QZV_NEED_TOOLS("qpdf");
    MakeFile("source.oal");
    const std::string before = ReadBytes(Native("source.oal"));
    {
        GmAcquiredActionList acquired(PathOf("source.oal"));
        ASSERT_TRUE(acquired.IsValid());
        acquired.GetActionList()->SetName(GString("Edited"));
        ASSERT_TRUE(acquired.GetFile()->Save());
        EXPECT_EQ(ReadBytes(Native("source.oal")), before);
        ASSERT_TRUE(acquired.Commit());
    }
    const GmActionListFile committed(PathOf("source.oal"), false);
    ASSERT_TRUE(committed.IsValid());
    GString name;
    committed.GetActionList()->GetName(name);
    EXPECT_EQ(name, GString("Edited"));

    GmAcquiredActionList fresh;
    ASSERT_TRUE(fresh.IsValid());
    fresh.SetSourcePath(PathOf("fresh.oal"));
    ASSERT_TRUE(fresh.Commit());
    int status = -1;
    const std::string check =
        actionlistfixture::Shell("qpdf --check " + Quote(Native("fresh.oal")), &status);
    EXPECT_EQ(status, 0) << check;
}

// A file whose damage shows only when the list's objects are read after opening: the lock
// check reads an entry whose object is not where the cross-reference table says (qpdf finds the
// file damaged). The document then needed repair, the file is no longer valid, and a change to
// its list is not written: the save says so and the list keeps the change in memory.
TEST_F(GmActionListFileTest, DamageFoundAfterOpeningFailsTheSave) {
    QZV_NEED_TOOLS("qpdf");
    {
        GmActionListFile file(PathOf("late.oal"), true);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        list->SetName(GString("Proof"));
        const GADict dict = list->GetDict();
        dict.Put(GName("Elm"), GANumber(dict.GetDoc(), 0, GAObjectImp::kCreateDirect));
        const GADict check(dict.GetDoc(), GAObjectImp::kCreateIndirect);
        check.Put(GName("Mark"), GANumber(dict.GetDoc(), 7, GAObjectImp::kCreateDirect));
        dict.Put(GName("Epw"), check);
        ASSERT_TRUE(file.Save());
    }
    int status = 0;
    actionlistfixture::Shell("qpdf --check " + Quote(Native("late.oal")), &status);
    ASSERT_EQ(status, 0);
    // The object's keyword is broken in place: every offset stays, the table points at no object.
    std::string bytes = ReadBytes(Native("late.oal"));
    const size_t entry = bytes.find("/Epw ");
    ASSERT_NE(entry, std::string::npos);
    const std::string number = bytes.substr(entry + 5, bytes.find(' ', entry + 5) - entry - 5);
    size_t object = std::string::npos;
    for (const char* end : {"\r", "\n"}) {
        if (object == std::string::npos)
            object = bytes.find(end + number + " 0 obj");
    }
    ASSERT_NE(object, std::string::npos);
    bytes[object + number.size() + 7] = '_';
    {
        std::ofstream out(Native("late.oal"), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const std::string report =
        actionlistfixture::Shell("qpdf --check " + Quote(Native("late.oal")) + " 2>&1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(report.find("file is damaged"), std::string::npos) << report;

    GmActionListFile file(PathOf("late.oal"), false);
    ASSERT_TRUE(file.IsValid());
    GmActionList* list = file.GetActionList();
    EXPECT_FALSE(list->HasLockedPayload());
    EXPECT_FALSE(file.IsValid());
    EXPECT_TRUE(file.IsDamaged());
    list->SetName(GString("Changed"));
    EXPECT_FALSE(file.Save());
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(ReadBytes(Native("late.oal")), bytes);
    ASSERT_NE(file.GetActionList(), nullptr);
    GString name;
    file.GetActionList()->GetName(name);
    EXPECT_EQ(name, GString("Changed"));
}

} // namespace
