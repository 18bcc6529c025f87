// The restrictions tool: ids, categories and their entries, the version-4 upgrade and strip,
// the restricting action lists and their export into the local action-list database.

#include "profiles/items/GpetRestrictionsTool.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GSpecialFolders.h"
#include "core/streams/GException.h"
#include "filemanager/GfmtFilter.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetRestriction.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/items/ProfileEditorFixture.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace {

// Keeps the table's order, so one comparison checks the ids, their number and their order
// together.
std::vector<int32_t> GpetRestrictionsToolValues(const GTable<int32_t>& table) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

// Collects the notices sent after Attach, in order. Tests compare the list of kinds or expect it
// to be empty, and clear mKinds first where earlier calls have already sent notices. mLast keeps a
// copy of the latest notice for checks on its ids.
class KindRecorder : public GObserverT<GpetRestrictionsToolNotification> {
public:
    void Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t hint,
                const GpetRestrictionsToolNotification& n) override {
        EXPECT_EQ(hint, n.mKind);
        mKinds.push_back(n.mKind);
        mLast = n;
    }
    std::vector<int32_t> mKinds;
    GpetRestrictionsToolNotification mLast{};
};

// Every file below the folder, relative to it.
void ListFiles(const std::string& folder, const std::string& prefix, std::set<std::string>& out) {
    // A folder that cannot be opened adds nothing and reports nothing, so a wrong path looks like
    // an empty folder. Names are only inserted, so a caller that reuses the set has to empty it
    // first.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        const std::string path = folder + "/" + name;
        // lstat does not follow links, so a symbolic link to a folder is listed as an entry and
        // not walked. A real folder is walked with its name added to the prefix: b.oal in folder a
        // is listed as a/b.oal.
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            ListFiles(path, prefix + name + "/", out);
        else
            out.insert(prefix + name);
    }
    ::closedir(dir);
}

class GpetRestrictionsToolTest : public ProfileEditorTest {
protected:
    // mTool points at the editor tool opened last, so a test that calls this again works on the
    // newer profile, while the one recorder goes on collecting across both.
    GpetRestrictionsTool& Restrictions(const std::string& name, int32_t major = 3,
                                       const std::function<void(GmProfile&)>& setup = nullptr) {
        MakeProfile(name, major, 0, setup);
        mTool = &Open(name);
        // The recorder is attached after the profile is made and opened, so notices from those
        // steps do not reach it.
        mTool->GetRestrictionsTool()->Attach(&mRecorder, 0);
        return *mTool->GetRestrictionsTool();
    }
    // The call has to throw a GException with exactly this id. A return without an exception is
    // recorded as a failure and the test goes on; an exception of another type is not caught here.
    void ExpectThrows(const std::function<void()>& call, int32_t id) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const GException& error) {
            EXPECT_EQ(error.GetErrorId(), id);
        }
    }

    GpetProfileEditorTool* mTool = nullptr;
    KindRecorder mRecorder;
};

// Each category answers as if it held the built-in -1, though nothing was added. Nothing is
// available for 101, since the one existing restriction is already in it, and none of these
// queries sends a notice.
TEST_F(GpetRestrictionsToolTest, AProfileWithoutEntriesIsNotRestricted) {
    GpetRestrictionsTool& tool = Restrictions("plain.vpp");
    GTable<int32_t> ids;
    tool.GetAllIds(ids);
    EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{-1});
    EXPECT_EQ(tool.GetName(-1).Encode(GAsciiEncodingGet()), GBuffer("Not restricted"));
    EXPECT_EQ(tool.GetActionListIndex(-1), -1);
    for (int32_t category = 100; category <= 116; ++category) {
        SCOPED_TRACE(category);
        tool.GetCategoryRestrictions(category, ids);
        EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{-1});
        EXPECT_EQ(tool.GetSelected(category), -1);
    }
    tool.GetAvailable(101, ids);
    EXPECT_TRUE(GpetRestrictionsToolValues(ids).empty());
    EXPECT_TRUE(mRecorder.mKinds.empty());
}

TEST_F(GpetRestrictionsToolTest, NewIdsFollowTheGreatestAndTheFirstAddUpgrades) {
    GpetRestrictionsTool& tool = Restrictions("ids.vpp");
    EXPECT_EQ(tool.Add(), 1);
    GmProfile& profile = *mTool->GetProfile();
    int32_t major = 0;
    // The starting values 0 and -1 differ from the expected 4 and 0, so GetVersion must have
    // written both.
    int32_t minor = -1;
    profile.GetVersion(major, minor);
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 0);
    // Every category from 100 to 113 got its "Not restricted" entry.
    for (int32_t category = 100; category <= 113; ++category)
        EXPECT_EQ(profile.IndexOfRestriction(category, -1), 0) << category;
    // A new id is the greatest one in use plus one, not the lowest gap. With 2 removed the
    // greatest is 1, so 2 is given again; with 1 removed the greatest is 2, so 3 follows and 1
    // stays unused.
    EXPECT_EQ(tool.Add(), 2);
    tool.Remove(2);
    EXPECT_EQ(tool.Add(), 2);
    tool.Remove(1);
    EXPECT_EQ(tool.Add(), 3);
    GTable<int32_t> ids;
    tool.GetAllIds(ids);
    EXPECT_EQ(GpetRestrictionsToolValues(ids), (std::vector<int32_t>{-1, 2, 3}));
    // Each Add sends one notice of kind 3 and each Remove one of kind 4. The upgrade made by the
    // first Add sends none of its own.
    EXPECT_EQ(mRecorder.mKinds, (std::vector<int32_t>{3, 3, 4, 3, 4, 3}));
    // The two items are those of restrictions 2 and 3: the built-in -1 is listed by GetAllIds but
    // adds no item here.
    EXPECT_EQ(mTool->FindItems(116)->size(), 2u);
}

TEST_F(GpetRestrictionsToolTest, ErrorsComeBeforeAnyChange) {
    GpetRestrictionsTool& tool =
        Restrictions("errors.vpp", 3, [](GmProfile& profile) { profile.SetCategoryOn(101, true); });
    // This restriction exists but is not in category 101, which separates the category errors from
    // the error for the unknown id 9. The notice of its Add is cleared, so the recorder starts
    // empty.
    const int32_t one = tool.Add();
    mRecorder.mKinds.clear();
    struct Case {
        const char* name;
        std::function<void()> call;
        int32_t id;
    };
    const Case cases[] = {
        {"unknown id", [&] { tool.Rename(9, GString("x")); }, GpetException::kNoSuchRestriction},
        {"replace with an unknown id", [&] { tool.ReplaceInCategory(101, -1, 9); },
         GpetException::kNoSuchRestriction},
        {"select outside the category", [&] { tool.Select(101, one); },
         GpetException::kRestrictionNotInCategory},
        {"enable outside the category", [&] { tool.SetEnabled(101, one, false); },
         GpetException::kRestrictionNotInCategory},
        {"add twice", [&] { tool.AddToCategory(101, -1); },
         GpetException::kRestrictionAlreadyInCategory},
        {"rename the built-in", [&] { tool.Rename(-1, GString("x")); },
         GpetException::kBuiltInRestriction},
        {"remove the built-in", [&] { tool.Remove(-1); }, GpetException::kBuiltInRestriction},
        {"list for the built-in", [&] { tool.SetActionList(-1, GPathName(), false); },
         GpetException::kBuiltInRestriction},
    };
    // After each failing call the category must still hold just -1, enabled, with no notice sent.
    // The cases share one profile, so a change left behind by one would also show in those after
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectThrows(c.call, c.id);
        GTable<int32_t> ids;
        tool.GetCategoryRestrictions(101, ids);
        EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{-1});
        EXPECT_TRUE(tool.IsEnabled(101, -1));
        EXPECT_TRUE(mRecorder.mKinds.empty());
    }
    // Equal ids change nothing.
    tool.ReplaceInCategory(101, -1, -1);
    EXPECT_TRUE(mRecorder.mKinds.empty());
}

TEST_F(GpetRestrictionsToolTest, RemovingALowersTheListIndexesBehindIt) {
    GpetRestrictionsTool& tool = Restrictions("lists.vpp");
    const GPathName list = MakeActionList("select.oal");
    const int32_t first = tool.Add();
    const int32_t second = tool.Add();
    const int32_t third = tool.Add();
    // This one gets no list, so removing it must shift no index. The other three each get an
    // embedded list of their own from the same file, at 0, 1 and 2.
    const int32_t bare = tool.Add();
    for (const int32_t id : {first, second, third})
        tool.SetActionList(id, list, false);
    EXPECT_EQ(tool.GetActionListIndex(third), 2);
    tool.Remove(bare);
    EXPECT_EQ(tool.GetActionListIndex(first), 0);
    EXPECT_EQ(tool.GetActionListIndex(second), 1);
    EXPECT_EQ(tool.GetActionListIndex(third), 2);
    // The restriction's list 1 goes with it: index 0 stays, 2 falls to 1, and two lists are left.
    // An index that was not lowered would point past the last list.
    tool.Remove(second);
    EXPECT_EQ(tool.GetActionListIndex(first), 0);
    EXPECT_EQ(tool.GetActionListIndex(third), 1);
    EXPECT_EQ(mTool->GetProfile()->CountEmbeddedLists(2), 2);
}

TEST_F(GpetRestrictionsToolTest, TakingOverTheListNameRenamesOnlyWhenAsked) {
    GpetRestrictionsTool& tool = Restrictions("names.vpp");
    const GPathName list = MakeActionList("select.oal");
    {
        // The list's name is saved to disk, and the file object ended, before the tool is given
        // the path.
        GmActionListFile file(list, false);
        file.GetActionList()->SetName(GString("Select images"));
        ASSERT_TRUE(file.Save());
    }
    const GString listName("Select images");
    const int32_t unnamed = tool.Add();
    const int32_t named = tool.Add();
    const int32_t takesOver = tool.Add();
    tool.Rename(named, GString("Images only"));
    tool.Rename(takesOver, GString("Old name"));
    mRecorder.mKinds.clear();
    tool.SetActionList(named, list, false);
    EXPECT_EQ(tool.GetName(named), GString("Images only"));
    EXPECT_EQ(mRecorder.mKinds, std::vector<int32_t>{1});
    // A restriction with no name takes the list's name even when the last argument is false; one
    // that has a name gives it up only for true. The name's notice, kind 0, comes before the
    // list's, kind 1, so the three calls send 1, then 0 and 1, then 0 and 1.
    tool.SetActionList(unnamed, list, false);
    EXPECT_EQ(tool.GetName(unnamed), listName);
    tool.SetActionList(takesOver, list, true);
    EXPECT_EQ(tool.GetName(takesOver), listName);
    EXPECT_EQ(mRecorder.mKinds, (std::vector<int32_t>{1, 0, 1, 0, 1}));

    // A list without a select action cannot replace a restricting list: nothing changes.
    mRecorder.mKinds.clear();
    // Passing true asks for the rename as well, so the kept name shows that the refusal leaves the
    // name alone too.
    tool.SetActionList(named, list, true);
    EXPECT_EQ(tool.GetName(named), GString("Images only"));
    EXPECT_TRUE(mRecorder.mKinds.empty());
}

TEST_F(GpetRestrictionsToolTest, ACategoryNeverEndsWithoutARestriction) {
    const RegisteredCreator pdfVersion(9, &MakePlainItem<9>); // category 101
    GpetRestrictionsTool& tool = Restrictions("categories.vpp");
    tool.Add();
    tool.Add();
    // The two adds before make this id 3, which cannot be mistaken for a position in the
    // category's list of at most two entries.
    const int32_t three = tool.Add();
    tool.AddToCategory(101, three);
    mTool->AddItem(101, 9, -1);
    mTool->AddItem(101, 9, three);
    // Items belong to a restriction within the category. Of the two items added above, only the
    // one filed under -1 goes; the one under 3 stays.
    tool.RemoveFromCategory(101, -1);
    GTable<int32_t> ids;
    tool.GetCategoryRestrictions(101, ids);
    EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{three});
    EXPECT_EQ(mTool->FindItems(101)->size(), 1u);

    // The only restriction 3 goes: "Not restricted" comes back and is selected.
    tool.RemoveFromCategory(101, three);
    tool.GetCategoryRestrictions(101, ids);
    EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{-1});
    EXPECT_EQ(tool.GetSelected(101), -1);
    EXPECT_TRUE(mTool->FindItems(101)->empty());

    // The only restriction -1 stays; its items go and nothing is told.
    mTool->AddItem(101, 9, -1);
    mRecorder.mKinds.clear();
    tool.RemoveFromCategory(101, -1);
    tool.GetCategoryRestrictions(101, ids);
    EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{-1});
    EXPECT_TRUE(mTool->FindItems(101)->empty());
    EXPECT_TRUE(mRecorder.mKinds.empty());

    // Replacing moves the items and the selection to the new id.
    mTool->AddItem(101, 9, -1);
    // The category's only entry is exchanged in one step, so it is not empty afterwards. The
    // notice carries the old id first and the new one second.
    tool.ReplaceInCategory(101, -1, three);
    tool.GetCategoryRestrictions(101, ids);
    EXPECT_EQ(GpetRestrictionsToolValues(ids), std::vector<int32_t>{three});
    EXPECT_EQ(mTool->FindItems(101)->front()->GetRestrictionID(), three);
    EXPECT_EQ(tool.GetSelected(101), three);
    EXPECT_EQ(mRecorder.mLast.mKind, GpetRestrictionsTool::kReplacedInCategory);
    EXPECT_EQ(mRecorder.mLast.mFirstID, -1);
    EXPECT_EQ(mRecorder.mLast.mSecondID, three);
}

TEST_F(GpetRestrictionsToolTest, DecidingTheVersion) {
    GpetRestrictionsTool& tool = Restrictions("decide.vpp");
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t majorIn;
        int32_t majorOut;
    };
    const Case cases[] = {
        {"built-in only", nullptr, 3, 3},
        {"an enabling variable", [&] { tool.SetEnablingVariable(102, -1, GString("Proof")); }, 3,
         4},
        {"a newer version stays", nullptr, 5, 5},
        {"variable removed again", [&] { tool.SetEnablingVariable(102, -1, GString()); }, 3, 3},
    };
    // The cases share one tool and run in order: the variable set in the second is still there
    // when 5 comes in, and the fourth takes it away again. Reordering them changes the expected
    // results.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change)
            c.change();
        int32_t major = c.majorIn;
        // The argument goes in as the proposed version and comes out as the decided one. An
        // enabling variable raises 3 to 4, a higher proposal such as 5 is not lowered, and without
        // a variable 3 stays 3.
        tool.DecideMajorVersion(major);
        EXPECT_EQ(major, c.majorOut);
    }
    // Stripped: the entries are gone again.
    EXPECT_EQ(mTool->GetProfile()->IndexOfRestriction(102, -1), -1);
}

// A version-4 file may lack the entries of a category: the category's switch answers for it,
// with no enabling variable, and the first change gives it its entry.
TEST_F(GpetRestrictionsToolTest, VersionFourCategoryWithoutEntries) {
    struct Case {
        const char* name;
        bool on;
    };
    const Case cases[] = {{"switched on", true}, {"switched off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a profile file of its own, named after the case, so the entry made in the
        // first round cannot reach the second.
        GpetRestrictionsTool& tool =
            Restrictions(std::string(c.name) + ".vpp", 4, [&](GmProfile& profile) {
                // The switch of a version-4 category lives in its entries.
                profile.SetVersion(3, 0);
                // The switch is set while the profile counts as version 3, then the version goes
                // back to 4. That leaves category 104 with a switch but no entry.
                profile.SetCategoryOn(104, c.on);
                profile.SetVersion(4, 0);
            });
        GmProfile& profile = *mTool->GetProfile();
        // The rest of the round means something only if the entry is really absent, so the test
        // stops here otherwise.
        ASSERT_EQ(profile.IndexOfRestriction(104, -1), -1);
        EXPECT_EQ(tool.IsEnabled(104, -1), c.on);
        // The text is not empty at first, so the emptiness checked below must come from the call.
        GString variable("unset");
        tool.GetEnablingVariable(104, -1, variable);
        EXPECT_TRUE(variable.IsEmpty());
        EXPECT_FALSE(tool.UsesEnablingVariables());

        tool.SetEnabled(104, -1, !c.on);
        EXPECT_EQ(tool.IsEnabled(104, -1), !c.on);
        EXPECT_EQ(profile.IndexOfRestriction(104, -1), 0);
        // Only the last notice is checked, because the recorder still holds those of the round
        // before.
        EXPECT_EQ(mRecorder.mKinds.back(), GpetRestrictionsTool::kEnabledChanged);
    }
}

TEST_F(GpetRestrictionsToolTest, ExportStaysInsideTheCollection) {
    // The same folder is registered as the local action-lists folder and inserted as a database of
    // the file manager set. The export below needs that database to be visible.
    const std::string local = mFolder.Native("local");
    ::mkdir(local.c_str(), 0755);
    RegisterSpecialFolder(GpetRestrictionsTool::kLocalActionListsFolder,
                          pikepdffixtures::PathOf(local));
    const FileTypeEntry* listKind = FindFileType(5);
    GfmFileManagerSet lists(listKind, 0, GBuffer());
    lists.GetAdditionalDatabases()->InsertDatabase(0, pikepdffixtures::PathOf(local));
    GfmFileManagerSet::Register(listKind, &lists);
    // The set is filed only while it lives, also when an assertion ends the test early.
    struct Unfile {
        // Declared after the set, this object is destroyed before it, so the registration is
        // cleared while the set still exists.
        const FileTypeEntry* mKind;
        ~Unfile() { GfmFileManagerSet::Register(mKind, nullptr); }
    } unfile{listKind};

    GpetRestrictionsTool& tool = Restrictions("export.vpp");
    const int32_t id = tool.Add();
    tool.SetActionList(id, MakeActionList("select.oal"), false);
    // The name holds characters that would split or climb a path. In the exported file name each
    // slash and the colon become an underscore while the dots stay: ../a/b:c gives .._a_b_c, a
    // single name inside the folder.
    tool.Rename(id, GString("../a/b:c"));
    const GPathName written = tool.ExportActionList(id);

    std::set<std::string> files;
    ListFiles(local, "", files);
    // Listing everything below the local folder shows that one file was written there and where.
    // The folder name is the text "Restrictions from %1" filled with export, as in export.vpp.
    EXPECT_EQ(files, std::set<std::string>{"Restrictions from export/.._a_b_c.oal"});
    // The answer is the file written, which reads back as an action list.
    EXPECT_EQ(GString::ToStdString(written.GetString(), GUtf8EncodingGet()),
              local + "/Restrictions from export/.._a_b_c.oal");
    EXPECT_TRUE(GmActionListFile(written, false).IsValid());

    // A restriction without a restricting list writes nothing: the error names the file.
    const int32_t bare = tool.Add();
    tool.Rename(bare, GString("Bare"));
    try {
        tool.ExportActionList(bare);
        ADD_FAILURE() << "an export that wrote nothing answered a file";
    } catch (const GException& error) {
        EXPECT_EQ(error.GetErrorId(), GpetException::kExportNotWritten);
        EXPECT_EQ(GString::ToStdString(error.GetMessageText(), GUtf8EncodingGet()),
                  "Export failed: " + local +
                      "/Restrictions from export/Bare.oal was not written as a readable Action "
                      "List.");
    }
    // ListFiles only adds, so without this the names of the first listing would hide a change. The
    // failed export must leave neither a Bare.oal nor any other new file.
    files.clear();
    ListFiles(local, "", files);
    EXPECT_EQ(files, std::set<std::string>{"Restrictions from export/.._a_b_c.oal"});

    // The restriction that exported well before now fails, with only the visibility of the
    // database changed, so the error comes from that and not from its list.
    lists.GetFilter()->HideFolder(pikepdffixtures::PathOf(local), false);
    ExpectThrows([&] { tool.ExportActionList(id); }, GpetException::kExportDatabaseNotVisible);
    GfmFileManagerSet::Register(listKind, nullptr);
}

} // namespace
