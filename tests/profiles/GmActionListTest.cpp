// The action-list document over its dictionary: what opens and what is refused, the version the
// records need, change dates, the editing guard's password rules, the conversion of the older
// lock and copying with repository names.

#include "profiles/GmActionList.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOMarkedContentProperty.h"
#include "model/content/GOUnknownObject.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "profiles/GmActionListFile.h"
#include "tests/profiles/ActionListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using actionlistfixture::PutNumber;

const GName kInfo("Info");

// New objects are made in the document of the dictionary that will hold them, so a case working on
// a second file doesn't mix objects of two documents.
GADoc DocOf(const GADict& dict) {
    return dict.GetDoc();
}

GAObject Text(const GADict& dict, const char* text) {
    return GAString(DocOf(dict), GString(text), GAObjectImp::kCreateDirect);
}

// A name object and a string object with the same characters are different kinds in PDF; the "Type
// as text" case below depends on that difference.
GAObject Name(const GADict& dict, const char* name) {
    return GAName(DocOf(dict), GBuffer(name), GAObjectImp::kCreateDirect);
}

// A record of "Data" holding the given keys.
void AppendRecord(const GADict& list, const std::vector<const char*>& keys) {
    // A list without "Data" gets its array here, put into the dictionary before it is filled. The
    // append at the end goes through the handle, so it reaches the stored array.
    GAObject data = list.Get(GName("Data"));
    if (!data.IsValid() || data.IsNull()) {
        data = GAArray(DocOf(list), GAObjectImp::kCreateDirect);
        list.Put(GName("Data"), data);
    }
    const GADict record(DocOf(list), GAObjectImp::kCreateDirect);
    // This entry is written even when the key list is empty, so `{}` as a key list still gives a
    // record, one without bindings or messages.
    PutNumber(record, "100000", 2001);
    for (const char* key : keys)
        PutNumber(record, key, 1);
    GAArray(data).Append(record);
}

// Holds one new action list per test. Tests prepare `mDict` directly and then build a second
// GmActionList over it, because validation and lock conversion run when a list is constructed.
// Members are destroyed in reverse order, so the file goes before the folder it lies in.
class GmActionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFile = std::make_unique<GmActionListFile>(PathOf("new.oal"), true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `mList`
        // without checking it for null.
        ASSERT_NE(mFile->GetActionList(), nullptr);
        mList = mFile->GetActionList();
        mDict = mList->GetDict();
    }

    GPathName PathOf(const std::string& name) const {
        return pikepdffixtures::PathOf(mFolder.Path(name));
    }

    GADict Info() const { return mDict.GetDict(kInfo); }

    // Writes the text as it stands and touches no other date. This is how the tests get dates that
    // disagree, which the list's own changes would not produce.
    void PutDate(const char* key, const char* text) const {
        Info().Put(GName(key), Text(mDict, text));
    }

    scratch::ScratchFolder mFolder;
    std::unique_ptr<GmActionListFile> mFile;
    // Borrowed from `mFile`, which must outlive it.
    GmActionList* mList = nullptr;
    GADict mDict;
};

// Opening: the dictionary's kind, maker, version and change date, and the records each major
// version may hold.
TEST_F(GmActionListTest, OpensOnlyWhatItsVersionCanHold) {
    struct Case {
        const char* name;
        double version;
        // The outer vector has an entry per record, the inner one that record's extra keys: `{}`
        // means no records, `{{}}` one plain record.
        std::vector<std::vector<const char*>> records;
        bool valid;
    };
    // Key 100008 needs major version 2 and key 100009 needs 3. So 2.5 accepts its first record but
    // is refused for the second. Major 4 is refused even without records, while 3.9999 still
    // counts as 3.
    const Case cases[] = {
        {"version 4", 4, {}, false},
        {"version 3.9999", 3.9999, {}, true},
        {"version 1", 1, {{}}, true},
        {"1.5 with bindings", 1.5, {{"100008"}}, false},
        {"1.5 with messages", 1.5, {{}, {"100009"}}, false},
        {"2 with bindings", 2, {{"100008"}}, true},
        {"2.5 with messages", 2.5, {{"100008"}, {"100009"}}, false},
        {"3 with both", 3, {{"100008", "100009"}}, true},
        {"negative", -1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GmActionListFile file(PathOf("case.oal"), true);
        const GADict dict = file.GetActionList()->GetDict();
        PutNumber(dict, "Version", c.version);
        for (const auto& keys : c.records)
            AppendRecord(dict, keys);
        // Built after the dictionary is complete, since the constructor judges what it finds
        // there.
        const GmActionList list(dict, nullptr);
        EXPECT_EQ(list.IsValid(), c.valid);
        // A refused list still answers calls, but with neutral values: for stored version 4 the
        // major reads -1, not 4, and no items are reported even where "Data" holds some.
        if (!c.valid) {
            int32_t major = 0;
            int32_t minor = 0;
            list.GetVersion(major, minor);
            EXPECT_EQ(major, -1);
            EXPECT_EQ(list.ItemCount(), 0);
            EXPECT_FALSE(list.IsModified());
        }
    }
}

TEST_F(GmActionListTest, RefusesDictionariesThatAreNoActionList) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and must
        // work through the dictionary they are given.
        void (*spoil)(const GADict& dict);
    };
    // Each entry spoils one thing in a new, otherwise acceptable dictionary, so the refusal can be
    // traced to that one change.
    const Case cases[] = {
        {"Type", [](const GADict& d) { d.Put(GName("Type"), Name(d, "Profile")); }},
        {"Type as text", [](const GADict& d) { d.Put(GName("Type"), Text(d, "ActionList")); }},
        {"Creator", [](const GADict& d) { d.Put(GName("Creator"), Name(d, "Other")); }},
        {"no Version", [](const GADict& d) { d.Remove(GName("Version")); }},
        {"Version as text", [](const GADict& d) { d.Put(GName("Version"), Text(d, "1")); }},
        {"Info as number", [](const GADict& d) { PutNumber(d, "Info", 1); }},
        {"no LastChanged", [](const GADict& d) { d.GetDict(kInfo).Remove(GName("LastChanged")); }},
        {"bad LastChanged",
         [](const GADict& d) { d.GetDict(kInfo).Put(GName("LastChanged"), Text(d, "never")); }},
        {"Data element",
         [](const GADict& d) {
             // A proper record goes in first. It creates the array, and it shows that one wrong
             // element is enough to refuse a list that also has a good one.
             AppendRecord(d, {});
             GAArray(d.Get(GName("Data"))).Append(Text(d, "x"));
         }},
        {"Elm as text", [](const GADict& d) { d.Put(GName("Elm"), Text(d, "1")); }},
        {"Elm without payload", [](const GADict& d) { PutNumber(d, "Elm", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GmActionListFile file(PathOf("case.oal"), true);
        const GADict dict = file.GetActionList()->GetDict();
        c.spoil(dict);
        EXPECT_FALSE(GmActionList(dict, nullptr).IsValid());
    }
}

TEST_F(GmActionListTest, VersionIsMajorPlusMinorInThousandths) {
    // 2.003 splits into major 2 and minor 0.003 * 1000 = 3. The number has no exact binary form,
    // so a minor part cut off instead of rounded could come out as 2.
    PutNumber(mDict, "Version", 2.003);
    const GmActionList list(mDict, nullptr);
    int32_t major = 0;
    int32_t minor = 0;
    list.GetVersion(major, minor);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 3);
}

// The major version follows the records before every save; the minor version stays; a list in
// its locked form keeps the version chosen when it was locked.
TEST_F(GmActionListTest, PrepareForSaveSetsTheVersionTheRecordsNeed) {
    struct Case {
        const char* name;
        double version;
        std::vector<std::vector<const char*>> records;
        bool lockedForm;
        double expected;
    };
    // The minor part is carried over while the major is worked out afresh, downwards too: 1.002
    // with a message becomes 3.002, and 3.001 with one plain record falls to 1.001.
    const Case cases[] = {
        {"messages", 1.002, {{"100009"}}, false, 3.002},
        {"bindings", 1, {{}, {"100008"}}, false, 2},
        {"both", 2, {{"100008"}, {"100009"}}, false, 3},
        {"nothing, stored higher", 3.001, {{}}, false, 1.001},
        {"no records", 2, {}, false, 1},
        {"locked form", 2.004, {}, true, 2.004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GmActionListFile file(PathOf("case.oal"), true);
        const GADict dict = file.GetActionList()->GetDict();
        PutNumber(dict, "Version", c.version);
        // The list has to be opened before the records are added: version 1.002 with a message
        // already in "Data" would be refused, and PrepareForSave would never be reached.
        GmActionList list(dict, nullptr);
        ASSERT_TRUE(list.IsValid());
        // Records the visitor framework writes after the list was opened.
        for (const auto& keys : c.records)
            AppendRecord(dict, keys);
        if (c.lockedForm) {
            // Mode 0 together with the three streams still counts as the locked form. There are no
            // records in "Data" to judge by, so 2.004 must stay and not drop to 1.004.
            PutNumber(dict, "Elm", 0);
            for (const char* key : {"Epw", "Eal", "Emd5"})
                dict.Put(GName(key), GAStream(DocOf(dict), GADict(DocOf(dict), 0), GBuffer("x"),
                                              false, GTable<GAFilter>()));
        }
        list.PrepareForSave();
        // Compared with a small tolerance, as a major plus thousandths may differ from the literal
        // in its last bits.
        EXPECT_DOUBLE_EQ(dict.GetNumber(GName("Version")).GetReal(), c.expected);
    }
}

// Every change writes the same date into all three change dates and marks the list changed.
TEST_F(GmActionListTest, ChangesTouchAllThreeDates) {
    // An old, fixed date makes the change visible. With a date from just now, a change within the
    // same second could write identical text.
    PutDate("LastChanged", "D:20200101000000Z");
    GmActionList list(mDict, nullptr);
    ASSERT_TRUE(list.IsValid());
    EXPECT_FALSE(list.IsModified());
    list.SetName(GString("Proof"));
    EXPECT_TRUE(list.IsModified());
    GDate first;
    ASSERT_TRUE(list.GetLastChanged(first));
    GString text;
    // Read from the dictionary itself, to show that the new date was stored there and not merely
    // kept in the list object.
    Info().TryGetText(GName("LastChanged"), text);
    EXPECT_NE(text, GString("D:20200101000000Z"));
    const GOTaggedRecord info(Info(), false, false);
    for (const char* key : {"LastChanged2", "LastChanged3"}) {
        GDate other;
        ASSERT_TRUE(info.ReadDateByName(GName(key), other)) << key;
        EXPECT_TRUE(other.IsSameTime(first)) << key;
    }
    GString name;
    list.GetName(name);
    EXPECT_EQ(name, GString("Proof"));
}

// A second change date that disagrees with the first means the lock was not written by a
// program that keeps them in step: the lock is dropped and the list opens unlocked.
TEST_F(GmActionListTest, LockWithStaleSecondDateIsDropped) {
    PutDate("LastChanged", "D:20200101000000Z");
    PutDate("LastChanged2", "D:20190101000000Z");
    PutDate("LastChanged3", "D:20190101000000Z");
    // No payload streams are added. With matching dates such a list is refused, as the "Elm
    // without payload" case shows, so the stale date must be dealt with before the payload is
    // required.
    PutNumber(mDict, "Elm", 1);
    const GmActionList list(mDict, nullptr);
    ASSERT_TRUE(list.IsValid());
    EXPECT_FALSE(list.IsLocked());
    // Opening edits the dictionary even though the list object is const: the lock entry is gone
    // from the document, not just ignored.
    EXPECT_FALSE(mDict.HasKey(GName("Elm")));
    // The third date is left as it was, and its disagreement is only reported.
    EXPECT_TRUE(list.LastChanged3Differs());
}

TEST_F(GmActionListTest, StaleGlobalChangeInfoIsRemovedWhenAskedFor) {
    PutDate("LastChanged", "D:20200101000000Z");
    const GADict global(DocOf(mDict), GAObjectImp::kCreateDirect);
    // This date is a year behind the one in Info, which makes the whole entry stale.
    global.Put(GName("LastChanged"), Text(mDict, "D:20190101000000Z"));
    Info().Put(GName("GlobalChangeInfo"), global);
    GmActionList list(mDict, nullptr);
    ASSERT_TRUE(list.IsValid());
    EXPECT_EQ(list.GetGlobalChangeInfo(), nullptr);
    EXPECT_FALSE(Info().HasKey(GName("GlobalChangeInfo")));
    // Dropping the entry counts as a change to the list.
    EXPECT_TRUE(list.IsModified());
}

// The password's check value is the password enciphered under itself: it has its length, an
// empty password keeps the earlier one, and only a locked list asks for it.
TEST_F(GmActionListTest, PasswordRules) {
    const GBuffer password("0123456789abcdef");
    EXPECT_TRUE(mList->CheckPassword(GBuffer("anything")));
    EXPECT_TRUE(mList->CheckPassword(GBuffer()));
    // The password is set while the list is still unlocked; it takes effect once the lock mode is
    // no longer 0.
    mList->SetPassword(password);
    mList->SetLockMode(1);
    EXPECT_TRUE(mList->IsLocked());
    EXPECT_TRUE(mList->CheckPassword(password));
    // Differs from the password only in the case of the last letter, so a comparison that ignored
    // case or stopped early would be caught.
    EXPECT_FALSE(mList->CheckPassword(GBuffer("0123456789abcdeF")));
    EXPECT_FALSE(mList->CheckPassword(GBuffer()));
    mList->SetPassword(GBuffer());
    EXPECT_TRUE(mList->CheckPassword(password));
    mList->SetLockMode(0);
    EXPECT_TRUE(mList->CheckPassword(GBuffer("other")));
}

// The older lock kept the password in clear. It is converted on opening, with the dates of the
// file kept; the list stays changed, so that the next save drops the clear password.
TEST_F(GmActionListTest, OlderLockIsConvertedAndLeftToBeSaved) {
    PutDate("LastChanged", "D:20200101000000Z");
    Info().Put(GName("LockState"), GABool(DocOf(mDict), true, GAObjectImp::kCreateDirect));
    Info().Put(GName("Password"), Text(mDict, "secret"));
    // Constructing the list does the conversion; no further call is needed before the checks
    // below.
    const GmActionList list(mDict, nullptr);
    ASSERT_TRUE(list.IsValid());
    EXPECT_EQ(list.GetLockMode(), 1);
    EXPECT_TRUE(list.CheckPassword(GBuffer("secret")));
    EXPECT_FALSE(list.CheckPassword(GBuffer("Secret")));
    GString password;
    Info().TryGetText(GName("Password"), password);
    EXPECT_TRUE(password.IsEmpty());
    // Starts as true so that the false expected below has to come from the dictionary. The key
    // itself must remain.
    bool lockState = true;
    ASSERT_TRUE(Info().TryGetBool(GName("LockState"), lockState));
    EXPECT_FALSE(lockState);
    EXPECT_TRUE(list.IsModified());
    // Unlike SetName, which stamps the present time, the conversion gives all three dates the
    // file's old value, including the two not set here. The changed state therefore can't be told
    // from the dates.
    for (const char* key : {"LastChanged", "LastChanged2", "LastChanged3"}) {
        GString date;
        Info().TryGetText(GName(key), date);
        EXPECT_EQ(date, GString("D:20200101000000Z")) << key;
    }
}

TEST_F(GmActionListTest, CopyFromAnInvalidListChangesNothing) {
    GmActionListFile other(PathOf("other.oal"), true);
    const GADict dict = other.GetActionList()->GetDict();
    PutNumber(dict, "Version", 4);
    const GmActionList invalid(dict, nullptr);
    ASSERT_FALSE(invalid.IsValid());
    // Gives this list a name of its own, so that a copy that overwrote something before failing
    // would show.
    mList->SetName(GString("Mine"));
    EXPECT_FALSE(mList->CopyFrom(invalid));
    GString name;
    mList->GetName(name);
    EXPECT_EQ(name, GString("Mine"));
}

// Copying takes the other list's records, texts and lock over into this document; a repository
// name this list's repository already holds is given a new one.
TEST_F(GmActionListTest, CopyTakesContentAndMakesTakenRepositoryNamesUnique) {
    GODocument* doc = mList->GetRepository()->GetDocument();
    {
        GSharedObject<GOPage> page = doc->GetPage(1);
        auto object = std::make_unique<GOUnknownObject>();
        GADict properties(doc->GetPDFDoc(), GAObjectImp::kCreateInline);
        properties.Put(GName("ID"),
                       GAString(doc->GetPDFDoc(), GBuffer("logo"), GAObjectImp::kCreateInline));
        GOMarkedContentLevels levels;
        levels.Append(GSharedObject<GOMarkedContentProperty>(
            new GOMarkedContentProperty(GBuffer(GOObjectRepository::kRepositoryTag), properties)));
        // The marked content must be attached before the object is moved into the page, since the
        // pointer is empty afterwards. The repository finds the object by the tag and the "ID"
        // property.
        object->ModifyMarkedContent(levels);
        page->GetContent()->Append(std::move(object));
    }
    // The name must be taken already, or the copy would have no reason to rename anything.
    ASSERT_TRUE(mList->GetRepository()->HasID(GBuffer("logo")));

    GmActionListFile otherFile(PathOf("other.oal"), true);
    GmActionList& other = *otherFile.GetActionList();
    other.SetName(GString("Theirs"));
    other.SetPassword(GBuffer("pw"));
    other.SetLockMode(2);
    // "logo" collides with the name registered above and "mark" is free, so one copy shows both
    // outcomes.
    for (const char* name : {"logo", "mark"}) {
        other.AppendItem();
        GOTaggedRecord record(false, false);
        other.GetItemRecord(other.ItemCount() - 1, record);
        record.WriteLong(GOTaggedRecord::kTagID, 2001);
        record.WriteString(GmActionList::kFirstRepositoryTag, GBuffer(name), true);
    }

    ASSERT_TRUE(mList->CopyFrom(other));
    EXPECT_TRUE(mList->IsModified());
    GString name;
    mList->GetName(name);
    EXPECT_EQ(name, GString("Theirs"));
    EXPECT_EQ(mList->GetLockMode(), 2);
    EXPECT_TRUE(mList->CheckPassword(GBuffer("pw")));
    ASSERT_EQ(mList->ItemCount(), 2);
    // The copied records must belong to this list's document, not to the one they came from.
    EXPECT_EQ(mList->GetDataArray().GetDoc(), mFile->GetActionList()->GetDict().GetDoc());

    GOTaggedRecord record(false, false);
    GBuffer stored;
    mList->GetItemRecord(0, record);
    ASSERT_TRUE(record.ReadString(GmActionList::kFirstRepositoryTag, stored));
    const std::string renamed = GBuffer::ToStdString(stored);
    EXPECT_EQ(renamed.rfind("logo__", 0), 0u) << renamed;
    // The time stamp can't be predicted, so prefix and length are checked: 6 characters for
    // "logo__", 14 digits and 2 for "_1" make 22.
    EXPECT_EQ(renamed.size(), std::string("logo__YYYYMMDDhhmmss_1").size()) << renamed;
    mList->GetItemRecord(1, record);
    ASSERT_TRUE(record.ReadString(GmActionList::kFirstRepositoryTag, stored));
    EXPECT_EQ(GBuffer::ToStdString(stored), "mark");
    // The other list keeps its own names.
    other.GetItemRecord(0, record);
    ASSERT_TRUE(record.ReadString(GmActionList::kFirstRepositoryTag, stored));
    EXPECT_EQ(GBuffer::ToStdString(stored), "logo");
}

} // namespace
