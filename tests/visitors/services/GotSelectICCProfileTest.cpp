// The ICC profile choice of the panes: which profiles a tool offers, in which groups and order,
// which one it selects by default, and how it follows the choices of the caller and the
// profiles the user adds. The profiles are files written by Little CMS into a system folder (of
// a test platform), the ICC resource folder (redirected for the test binary) and a user folder.
#include "visitors/services/GotSelectICCProfile.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/services/LittleCmsProfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using lcmsprofiles::ProfileBytes;
using lcmsprofiles::ProfileSpec;
using ProfileHandle = GSharedObject<GCICCProfile>;

// Converts to UTF-8 so that names and texts can be compared with the plain literals of the
// expectation tables.
std::string GotSelectICCProfileStd(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Profiles stay in the cache by path, so a file has to be spelled the same way at each lookup.
// Arrange and Profile both pass the string that Write composed, as folder, slash and file name.
GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// A null handle gives the empty text, so "" in an expectation stands for no profile. That is
// unambiguous here because the profiles the tests write have non-empty descriptions.
std::string NameOf(const ProfileHandle& profile) {
    return profile.IsNull() ? std::string() : GotSelectICCProfileStd(profile->GetName());
}

// The platform's part of the colour module: its system profiles are the ones given.
class TestPlatform : public GCColorManipulation {
public:
    // The table is kept as a member, not a reference, because the one Arrange passes is a local
    // that ends with that call.
    explicit TestPlatform(const GTable<ProfileHandle>& system) : mSystem(system) {}

    void GetAvailableEngineTypes(GTable<int32_t>& out) override { out.Append(0); }
    // Answers for one colour kind per call and appends to what the table already holds. In these
    // tests kind 2 brings the gray profiles and kind 4 the CMYK ones, so a tool with the kinds 2
    // and 4 never receives the RGB system profile.
    void CollectSystemColorProfiles(int32_t kind, GTable<ProfileHandle>& out) override {
        for (int32_t i = 0; i < mSystem.GetCount(); ++i) {
            if (mSystem[i]->GetColorKind() == kind)
                out.Append(mSystem[i]);
        }
    }
    void CollectSystemDeviceLinks(int32_t, GTable<ProfileHandle>&) override {}
    void SetEngineType(int32_t) override {}

private:
    GTable<ProfileHandle> mSystem;
};

// The offered list as text: the names of a group sorted (folders list in no fixed order) and
// joined by ",", groups joined by " | ".
std::string OfferedText(const GTable<ProfileHandle>& offered) {
    std::string text;
    std::vector<std::string> group;
    // Writes the collected names and empties the group. An empty group writes nothing. Sorting is
    // per group, so the list B, A, separator, C becomes "A,B | C" and the order of the groups
    // stays visible.
    auto flush = [&]() {
        std::sort(group.begin(), group.end());
        for (size_t i = 0; i < group.size(); ++i)
            text += (i ? "," : "") + group[i];
        group.clear();
    };
    for (int32_t i = 0; i < offered.GetCount(); ++i) {
        // Separators are null handles in the offered list. They are written even next to an empty
        // group, so a leading or doubled separator shows up, as in " | A", and the comparison
        // fails.
        if (offered[i].IsNull()) {
            flush();
            text += " | ";
        } else {
            group.push_back(NameOf(offered[i]));
        }
    }
    // No separator follows the last group, so its names would be lost without this call.
    flush();
    return text;
}

// The file name is relative to the folder given to Write and may name a subfolder, which has to
// exist by then; SetUp makes the one that the CMYK default needs.
struct FileSpec {
    const char* file;
    ProfileSpec spec;
};

// The description does double duty: it is the name the expectations compare and the key under
// which Write remembers the path. Two different profiles therefore need different descriptions.
const ProfileSpec kSystemGray = {"mntr", "GRAY", 4.3, false, "System Gray"};
const ProfileSpec kSystemCMYK = {"prtr", "CMYK", 2.1, false, "System CMYK"};
// The blank after RGB belongs to the signature: Signature reads four characters, and without it
// the terminating zero would become the fourth.
const ProfileSpec kSystemRGB = {"mntr", "RGB ", 4.3, false, "System RGB"};
const ProfileSpec kDefaultGray = {"mntr", "GRAY", 2.1, false, "Generic Gray"};
const ProfileSpec kDefaultCMYK = {"prtr", "CMYK", 2.1, false, "Coated"};
const ProfileSpec kOtherCMYK = {"prtr", "CMYK", 4.2, false, "Other CMYK"};
const ProfileSpec kUserOne = {"prtr", "CMYK", 2.1, false, "User One"};
const ProfileSpec kUserTwo = {"prtr", "CMYK", 4.2, false, "User Two"};

// The place of a file decides whether a tool takes it as its default. Cases that expect a default
// selection write a profile to one of these two paths; the same kind of profile in "other.icc" is
// offered but not selected.
const char* const kGrayDefaultFile = "Generic Ostrivo Gray.icm";
const char* const kCMYKDefaultFile = "WAN-IFRA/ISOcoated_v2_eci.icc";

// One arrangement of profile files: the platform installed over the system files, the user
// files added to the manager as the user's profiles.
class SelectICCProfileTest : public ::testing::Test {
public:
    // Runs before each test and again for each row of the case table, so it has to bring the
    // singletons back to an empty state whatever the row before left in them.
    void SetUp() override {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        // Profiles of files stay in the cache by path; every test starts with new files.
        GCICCProfileCache::DestroyInstance();
        // A new cache is needed because rows reuse file names such as "one.icc" and "cmyk.icc"; an
        // old entry for the path would answer with the profile of an earlier row.
        GCICCProfileCache::CreateInstance();
        const char* iccFolder = std::getenv("QZV_FOLDER_23");
        // Building a std::string from a null pointer is undefined, so the variable is checked
        // before it is assigned to mICCFolder.
        ASSERT_NE(iccFolder, nullptr);
        mICCFolder = iccFolder;
        ::mkdir((mICCFolder + "/WAN-IFRA").c_str(), 0700);
    }
    // Takes the platform away again, which the test without a colour module relies on. The ICC
    // folder is shared by the whole test binary, so its files are removed here one by one, unlike
    // those in the scratch folders.
    void TearDown() override {
        GCColorManipulation::SetInstance(nullptr);
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        scratch::RemoveTree(mICCFolder + "/WAN-IFRA");
        for (const std::string& path : mICCFiles)
            ::unlink(path.c_str());
    }

    // Remembers the path by description. When two files share one, as "a.icc" and "b.icc" do for
    // "System CMYK", the map keeps the later path; Arrange uses the returned path instead and so
    // still reaches both.
    std::string Write(const std::string& folder, const FileSpec& file) {
        const std::string path = folder + "/" + file.file;
        scratch::WriteFile(path, ProfileBytes(file.spec));
        mPaths[file.spec.description] = path;
        return path;
    }
    // Fetches through the cache by the remembered path. A description that was never written makes
    // at() throw, which fails the test.
    ProfileHandle Profile(const std::string& name) {
        return GCICCProfileCache::Instance()->GetProfile(PathOf(mPaths.at(name)));
    }
    // Removes just the file. The cache, the manager and the tool are not told, so a tool can
    // notice the loss no earlier than its next look at the file.
    void Delete(const std::string& name) { ::unlink(mPaths.at(name).c_str()); }

    // Tools are created after this call, so their first list already sees the finished
    // arrangement.
    void Arrange(const std::vector<FileSpec>& system, const std::vector<FileSpec>& folder,
                 const std::vector<FileSpec>& user) {
        GTable<ProfileHandle> systemProfiles;
        for (const FileSpec& file : system)
            systemProfiles.Append(GCICCProfileCache::Instance()->GetProfile(
                PathOf(Write(mSystemFolder.Path(), file))));
        // These files are only written, not announced to anyone: the tool has to find them in the
        // ICC folder by itself. System and user profiles are handed over as handles.
        for (const FileSpec& file : folder)
            mICCFiles.push_back(Write(mICCFolder, file));
        GCColorManipulation::SetInstance(new TestPlatform(systemProfiles));
        for (const FileSpec& file : user) {
            Write(mUserFolder.Path(), file);
            GotSelectICCProfileMgr::Instance().AddUserProfile(Profile(file.spec.description));
        }
    }

    std::string mICCFolder;
    std::vector<std::string> mICCFiles;
    // Both scratch folders live as long as the fixture, so files of earlier rows remain in them.
    // They do not disturb later rows, because profiles from here are reached by explicit path and
    // not by listing the folder.
    scratch::ScratchFolder mSystemFolder;
    scratch::ScratchFolder mUserFolder;
    std::map<std::string, std::string> mPaths;
};

TEST_F(SelectICCProfileTest, OfferedGroupsAndSelection) {
    using Act = std::function<void(GotSelectICCProfile&, SelectICCProfileTest&)>;
    // In these rows mode 1 goes with a selected listed profile, mode 2 with a profile chosen by
    // name, and mode 3 with neither. At most one of selected and name is therefore non-empty.
    struct Case {
        const char* what;
        std::vector<FileSpec> system;
        std::vector<FileSpec> folder;
        std::vector<FileSpec> user;
        GTable<int32_t> kinds;
        Act act;
        const char* offered;
        int32_t mode;
        const char* selected;
        const char* name;
    };
    // The first row also fixes which default wins when several kinds have one: the first kind's,
    // so "Generic Gray" and not "Coated".
    const Case cases[] = {
        {"gray groups, then CMYK groups, one separator between non-empty groups",
         {{"gray.icc", kSystemGray}, {"cmyk.icc", kSystemCMYK}},
         {{kGrayDefaultFile, kDefaultGray}, {kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {2, 4},
         nullptr,
         "System Gray | Generic Gray | System CMYK | Coated",
         1,
         "Generic Gray",
         ""},
        {"empty groups add no separator; without a default nothing is selected",
         {{"rgb.icc", kSystemRGB}},
         {{"other.icc", kOtherCMYK}},
         {{"one.icc", kUserOne}},
         {2, 4},
         nullptr,
         "Other CMYK | User One",
         3,
         "",
         ""},
        {"a profile installed twice under different names is offered once",
         {{"a.icc", kSystemCMYK}, {"b.icc", kSystemCMYK}},
         {{"x.icc", kOtherCMYK}, {"y.icc", kOtherCMYK}},
         {},
         {4},
         nullptr,
         "System CMYK | Other CMYK",
         3,
         "",
         ""},
        {"deleted user profiles leave at the next rebuild",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {{"one.icc", kUserOne}, {"two.icc", kUserTwo}},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest& world) {
             // Both files vanish while the manager still knows the profiles. The rebuild has to
             // look at the files again, and with the user group empty its separator goes too.
             world.Delete("User One");
             world.Delete("User Two");
             tool.RebuildList();
         },
         "Coated",
         1,
         "Coated",
         ""},
        {"a deleted user profile that is selected stays",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {{"one.icc", kUserOne}, {"two.icc", kUserTwo}},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest& world) {
             // The selection comes before the deletion. After the rebuild "User One" is gone but
             // "User Two" stays listed, so the selection still points at an offered profile.
             tool.SelectProfile(world.Profile("User Two"));
             world.Delete("User One");
             world.Delete("User Two");
             tool.RebuildList();
         },
         "Coated | User Two",
         1,
         "User Two",
         ""},
        {"a profile chosen by name is no listed profile",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest&) {
             // A name needs no installed profile behind it: the mode becomes 2, the selected
             // profile becomes null, and the offered list stays as it was.
             tool.SelectProfileByName(GString("Not Installed"));
         },
         "Coated",
         2,
         "",
         "Not Installed"},
        {"extra profiles of the tool's kinds come last",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest& world) {
             // Written without AddUserProfile, so these files can reach the list only as extra
             // profiles of this tool.
             world.Write(world.mUserFolder.Path(), {"rgb.icc", kSystemRGB});
             world.Write(world.mUserFolder.Path(), {"one.icc", kUserOne});
             // The tool has kind 4 alone, so the RGB profile is not listed. Adding "User One"
             // twice lists it once, and adding does not move the selection away from "Coated".
             tool.AddExtraProfile(world.Profile("System RGB"));
             tool.AddExtraProfile(world.Profile("User One"));
             tool.AddExtraProfile(world.Profile("User One"));
         },
         "Coated | User One",
         1,
         "Coated",
         ""},
        {"clearing the extra profiles drops their selection for the default",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest& world) {
             world.Write(world.mUserFolder.Path(), {"one.icc", kUserOne});
             tool.AddExtraProfile(world.Profile("User One"));
             tool.SelectProfile(world.Profile("User One"));
             // The selected profile leaves the list here, and the tool falls back to its default
             // instead of to no selection.
             tool.ClearExtraProfiles();
         },
         "Coated",
         1,
         "Coated",
         ""},
        {"new kinds that no longer offer the selection select their default",
         {},
         {{kGrayDefaultFile, kDefaultGray}, {kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest&) { tool.SetColorKinds({2}); },
         "Generic Gray",
         1,
         "Generic Gray",
         ""},
        {"wanted names choose the first; an empty list the default again",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest&) {
             tool.SetProfileNames({GString("First"), GString("Second")});
             EXPECT_EQ(tool.GetSelectionMode(), 2);
             EXPECT_EQ(GotSelectICCProfileStd(tool.GetProfileName()), "First");
             // Leaves mode 2, clears the name "First" and selects "Coated" again.
             tool.SetProfileNames({});
         },
         "Coated",
         1,
         "Coated",
         ""},
        {"a user profile added later reaches the tool",
         {},
         {},
         {},
         {4},
         [](GotSelectICCProfile&, SelectICCProfileTest& world) {
             world.Write(world.mUserFolder.Path(), {"one.icc", kUserOne});
             // The tool already exists and nobody calls RebuildList, so the manager itself has to
             // pass the news on. The mode stays 3, since a user profile is no default.
             GotSelectICCProfileMgr::Instance().AddUserProfile(world.Profile("User One"));
         },
         "User One",
         3,
         "",
         ""},
        {"selecting no profile is not taken for a separator",
         {{"gray.icc", kSystemGray}, {"cmyk.icc", kSystemCMYK}},
         {},
         {},
         {2, 4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest&) {
             // The list is gray, null, CMYK. A plain search for the null handle would find the
             // separator and report a listed profile; mode 3 shows that it does not.
             tool.SelectProfile(ProfileHandle());
             tool.RebuildList();
         },
         "System Gray | System CMYK",
         3,
         "",
         ""},
        {"a new mode drops profile and name",
         {},
         {{kCMYKDefaultFile, kDefaultCMYK}},
         {},
         {4},
         [](GotSelectICCProfile& tool, SelectICCProfileTest&) {
             tool.SelectProfileByName(GString("Named"));
             // Asking for mode 3 clears the name and does not bring back the default, although
             // "Coated" is offered.
             tool.SetSelectionMode(3);
         },
         "Coated",
         3,
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has called SetUp once for the whole table. Each row therefore ends the
        // state before it and starts anew; the final TearDown is again the framework's.
        TearDown();
        SetUp();
        Arrange(c.system, c.folder, c.user);
        // The tool's scope is one row, so it is gone before the next TearDown clears the manager
        // and the platform.
        GotSelectICCProfile tool(c.kinds);
        if (c.act)
            c.act(tool, *this);
        EXPECT_EQ(OfferedText(tool.GetOfferedProfiles()), c.offered);
        EXPECT_EQ(tool.GetSelectionMode(), c.mode);
        EXPECT_EQ(NameOf(tool.GetSelectedProfile()), c.selected);
        EXPECT_EQ(GotSelectICCProfileStd(tool.GetProfileName()), c.name);
    }
}

class NotificationCounter : public GObserverT<> {
public:
    // Counts calls without looking at their subject. The tests compare the count with zero or with
    // an earlier count, so one change may notify more than once.
    void Changed(GSubjectT<>*) override { ++mCount; }
    int32_t mCount = 0;
};

// The same kinds in the same order change nothing; another order rebuilds the list in that
// order. A user profile added twice tells the tools once.
TEST_F(SelectICCProfileTest, ChangesNotifyOnlyWhenSomethingChanged) {
    Arrange({}, {{kGrayDefaultFile, kDefaultGray}, {kCMYKDefaultFile, kDefaultCMYK}}, {});
    GotSelectICCProfile tool(GTable<int32_t>{2, 4});
    NotificationCounter pane;
    // Attached after construction, so whatever the first build of the list reports is not counted.
    tool.Attach(&pane, 0);

    tool.SetColorKinds({2, 4});
    EXPECT_EQ(pane.mCount, 0);
    // Selecting what is selected already is no change and must stay silent.
    tool.SelectProfile(tool.GetSelectedProfile());
    EXPECT_EQ(pane.mCount, 0);
    tool.SetColorKinds({4, 2});
    EXPECT_GT(pane.mCount, 0);
    EXPECT_EQ(OfferedText(tool.GetOfferedProfiles()), "Coated | Generic Gray");
    // The selection survives the new order: "Generic Gray" is still offered, so the default of the
    // kind that now comes first, "Coated", does not replace it.
    EXPECT_EQ(NameOf(tool.GetSelectedProfile()), "Generic Gray");

    Write(mUserFolder.Path(), {"one.icc", kUserOne});
    pane.mCount = 0;
    GotSelectICCProfileMgr::Instance().AddUserProfile(Profile("User One"));
    const int32_t afterFirst = pane.mCount;
    EXPECT_GT(afterFirst, 0);
    // The same handle comes from the cache again, and the manager recognises it as known.
    GotSelectICCProfileMgr::Instance().AddUserProfile(Profile("User One"));
    EXPECT_EQ(pane.mCount, afterFirst);
    // Groups are nested in kinds: the folder group and the user group of kind 4 both precede the
    // gray group of kind 2.
    EXPECT_EQ(OfferedText(tool.GetOfferedProfiles()), "Coated | User One | Generic Gray");
    // The observer is declared after the tool and so destroyed before it; detaching keeps the tool
    // from holding a dangling pointer.
    tool.Detach(&pane);
}

// Without the colour module there is nothing to offer, and nothing is remembered for later.
TEST_F(SelectICCProfileTest, WithoutColourModuleNothingIsOffered) {
    // Created before Arrange, at a time when no platform is installed.
    GotSelectICCProfile tool(GTable<int32_t>{4});
    EXPECT_EQ(OfferedText(tool.GetOfferedProfiles()), "");
    EXPECT_EQ(tool.GetSelectionMode(), 3);
    Arrange({{"cmyk.icc", kSystemCMYK}}, {}, {});
    // The earlier empty answer must not have been kept: the rebuild asks the platform that has
    // been installed since.
    tool.RebuildList();
    EXPECT_EQ(OfferedText(tool.GetOfferedProfiles()), "System CMYK");
}

} // namespace
