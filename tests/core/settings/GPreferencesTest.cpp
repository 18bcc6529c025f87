#include "core/settings/GPreferences.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GVariableSubstitutionImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/core/settings/PrefsScratch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string PreferencesText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Counts its deletions, so that the registry's ownership shows.
class CountingModule : public GPrefMemoryModule {
public:
    explicit CountingModule(int* deleted) : mDeleted(deleted) {}
    ~CountingModule() override { ++*mDeleted; }

private:
    int* mDeleted;
};

// Four memory modules stand in for the four levels; the registry owns them.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t level : {kPrefLevelMemory, kPrefLevelShared, kPrefLevelSystem, kPrefLevelUser})
            RegisterPreferenceModule(level, new GPrefMemoryModule(), true);
    }
    void TearDown() override { TerminatePreferences(); }

    static GPrefModule& At(int32_t level) { return *GetPreferenceModule(level); }
    static void Share(const char* group) { At(kPrefLevelMemory).Set("PrefSharing", group, "true"); }
};

TEST_F(PreferencesTest, LevelsAreSearchedUserThenSystemThenMemory) {
    At(kPrefLevelMemory).Set("G", "k", "memory");
    EXPECT_EQ(PreferencesText(GetPreferenceValue("G", "k")), "memory");
    At(kPrefLevelSystem).Set("G", "k", "system");
    EXPECT_EQ(PreferencesText(GetPreferenceValue("G", "k")), "system");
    At(kPrefLevelUser).Set("G", "k", "");
    EXPECT_EQ(PreferencesText(GetPreferenceValue("G", "k")), "")
        << "an empty value still hides lower ones";
    RemovePreferenceAtLevel(kPrefLevelUser, "G", "k");
    EXPECT_EQ(PreferencesText(GetPreferenceValue("G", "k")), "system");
    // The shared module takes no part in the search of a group that is not shared.
    At(kPrefLevelShared).Set("G", "only", "shared");
    EXPECT_TRUE(HasPreference("G", "only"));
    EXPECT_EQ(PreferencesText(GetPreferenceValue("G", "only")), "");
    EXPECT_EQ(PreferencesText(GetPreferenceValueAtLevel(kPrefLevelShared, "G", "only")), "shared");
}

TEST_F(PreferencesTest, SharedGroupsReadAndWriteOnlyTheSharedFile) {
    At(kPrefLevelUser).Set("S", "k", "user");
    Share("S");
    EXPECT_TRUE(IsSharedPreferenceGroup("S"));
    EXPECT_EQ(PreferencesText(GetPreferenceValue("S", "k")), "")
        << "no fall-back to the other levels";

    SetPreference(kPrefLevelUser, "S", "k", "written");
    EXPECT_EQ(PreferencesText(At(kPrefLevelShared).Get("S", "k")), "written");
    EXPECT_EQ(PreferencesText(At(kPrefLevelUser).Get("S", "k")), "user");
    EXPECT_EQ(PreferencesText(GetPreferenceValue("S", "k")), "written");

    SetPreference(kPrefLevelSystem, "S", "k", "system");
    EXPECT_EQ(PreferencesText(At(kPrefLevelSystem).Get("S", "k")), "system")
        << "only -3 is redirected";

    At(kPrefLevelUser).Set("PrefSharing", "PrefSharing", "true");
    EXPECT_FALSE(IsSharedPreferenceGroup("PrefSharing"));
    At(kPrefLevelUser).Set("PrefSharing", "S", "TRUE");
    EXPECT_FALSE(IsSharedPreferenceGroup("S")) << "the per-user level decides, and case matters";
}

TEST_F(PreferencesTest, TypedValues) {
    SetPreferenceInt(kPrefLevelUser, "T", "int", -42);
    SetPreferenceBool(kPrefLevelUser, "T", "yes", true);
    SetPreferenceBool(kPrefLevelUser, "T", "no", false);
    SetPreference(kPrefLevelUser, "T", "upper", "TRUE");
    SetPreference(kPrefLevelUser, "T", "one", "1");
    SetPreference(kPrefLevelUser, "T", "word", "abc");

    int32_t value = 7;
    GetPreferenceInt("T", "int", value);
    EXPECT_EQ(value, -42);
    EXPECT_EQ(PreferencesText(GetPreferenceValue("T", "int")), "-42");
    GetPreferenceInt("T", "word", value);
    EXPECT_EQ(value, 0);
    GetPreferenceInt("T", "missing", value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(GetPreferenceBool("T", "yes"));
    EXPECT_EQ(PreferencesText(GetPreferenceValue("T", "no")), "false");
    for (const char* key : {"no", "upper", "one", "missing"}) {
        SCOPED_TRACE(key);
        bool flag = true;
        GetPreferenceBool("T", key, flag);
        EXPECT_FALSE(flag);
    }
}

TEST_F(PreferencesTest, PathsRunThroughTheFilters) {
    prefs_test::ScratchFolders folders;
    const GPathName user(-4);
    const GPathName file(user, GPathName("sub/a.pdf"));

    SetPreferencePath(kPrefLevelUser, "P", "file", file);
    EXPECT_EQ(PreferencesText(GetPreferenceValue("P", "file")),
              PreferencesText(file.GetPathString()))
        << "no filters: unchanged";

    AddPreferencePathFilter(new GVariableSubstitutionImp(GVariableSubstitutionImp::kAll));
    SetPreferencePath(kPrefLevelUser, "P", "file", file);
    EXPECT_EQ(PreferencesText(GetPreferenceValue("P", "file")),
              "%OstrivoUserPreferences%/sub/a.pdf");
    GPathName back;
    GetPreferencePath("P", "file", back);
    EXPECT_EQ(back, file);
}

TEST_F(PreferencesTest, RegistryKeepsLevelOrderAndOwnership) {
    TerminatePreferences();
    int deleted = 0;
    auto* shared = new CountingModule(&deleted);
    auto* memory = new CountingModule(&deleted);
    RegisterPreferenceModule(kPrefLevelShared, shared, true);
    RegisterPreferenceModule(kPrefLevelMemory, memory, false);
    auto* system = new CountingModule(&deleted);
    RegisterPreferenceModule(kPrefLevelSystem, system, true);
    // Between -2 and -5: the system value is found before the memory one.
    memory->Set("G", "k", "memory");
    system->Set("G", "k", "system");
    EXPECT_EQ(PreferencesText(FindPreferenceValue("G", "k")), "system");

    RegisterPreferenceModule(kPrefLevelSystem, new CountingModule(&deleted), true);
    EXPECT_EQ(deleted, 1) << "the replaced owned module is deleted";
    EXPECT_EQ(PreferencesText(FindPreferenceValue("G", "k")), "memory");

    // No module at -3: reads are empty and writes go nowhere.
    SetPreference(kPrefLevelUser, "G", "x", "lost");
    EXPECT_FALSE(HasPreference("G", "x"));

    TerminatePreferences();
    EXPECT_EQ(deleted, 3) << "the borrowed memory module stays alive";
    delete memory;
    EXPECT_EQ(GetPreferenceModule(kPrefLevelShared), nullptr);
}

TEST_F(PreferencesTest, ChangeSetsNestAndRollBack) {
    GPrefModule& module = At(kPrefLevelUser);
    module.Set("G", "k", "old");
    module.SetModified(false);

    module.BeginChanges();
    module.Set("G", "k", "new");
    module.EndChanges(false);
    EXPECT_EQ(PreferencesText(module.Get("G", "k")), "old");
    EXPECT_FALSE(module.IsModified());

    module.BeginChanges();
    module.Set("G", "k", "new");
    module.BeginChanges();
    module.EndChanges(true);
    module.EndChanges(false);
    EXPECT_EQ(PreferencesText(module.Get("G", "k")), "new")
        << "one true in the nesting keeps the changes";

    module.SetModified(false);
    module.BeginChanges();
    module.Set("G", "k", "dropped");
    module.SetPersistent("G", "p", "kept");
    module.EndChanges(false);
    EXPECT_EQ(PreferencesText(module.Get("G", "k")), "new");
    EXPECT_EQ(PreferencesText(module.Get("G", "p")), "kept");
    EXPECT_TRUE(module.IsModified());

    module.SetModified(false);
    module.Remove("G", "missing");
    EXPECT_TRUE(module.IsModified()) << "a removal marks the module even when nothing went";
}

TEST_F(PreferencesTest, ModuleGroupsAndKeys) {
    GPrefModule& module = At(kPrefLevelUser);
    module.Set("A", "x", "1");
    module.Set("A", "y", "2");
    module.Set("B", "z", "3");
    GTable<GBuffer> names;
    module.GetGroupNames(names);
    EXPECT_EQ(names.GetCount(), 2);
    GTable<GBuffer> keys;
    module.GetKeys("A", keys);
    EXPECT_EQ(keys.GetCount(), 2);
    GPrefGroup group;
    group.Set("stale", "s");
    module.GetGroup("A", group);
    EXPECT_EQ(group.Count(), 2);
    EXPECT_EQ(group.Find("stale"), nullptr);

    module.Remove("B", "z");
    EXPECT_NE(module.GetGroups().Find("B"), nullptr) << "the group stays, even when empty";
    module.RemoveGroup("A");
    EXPECT_FALSE(module.Has("A", "x"));

    GPrefMemoryModule copy;
    copy.CopyFrom(module);
    EXPECT_FALSE(copy.Has("A", "x"));
    module.Set("C", "w", "4");
    copy.CopyFrom(module);
    EXPECT_EQ(PreferencesText(copy.Get("C", "w")), "4");
}

TEST_F(PreferencesTest, MemoryModuleReloadsWhatWasFlushed) {
    GPrefModule& module = At(kPrefLevelMemory);
    module.Set("G", "k", "a");
    module.Reload();
    EXPECT_FALSE(module.Has("G", "k"));
    module.Set("G", "k", "a");
    module.Flush();
    module.Set("G", "k", "b");
    module.Reload();
    EXPECT_EQ(PreferencesText(module.Get("G", "k")), "a");
    EXPECT_FALSE(module.IsModified());
}

} // namespace
