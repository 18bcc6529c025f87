#include "core/settings/GPreferenceFiles.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GLockFile.h"
#include "core/files/GLockFileImp.h"
#include "core/files/GPathName.h"
#include "core/settings/GPrefFileModule.h"
#include "core/settings/GPrefSharedFileModule.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/core/settings/PrefsScratch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using prefs_test::Utf16;

std::string PreferenceFilesText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GPathName PreferenceFilesPathOf(const std::string& native) {
    return GPathName(GString(native.c_str()));
}

// "A:k=v,k=v;B:..." sorted, so that groups compare whatever their slot order; groups without keys
// are left out, as files do not keep them.
std::string PreferenceFilesDescribe(const GPrefGroups& groups) {
    std::map<std::string, std::map<std::string, std::string>> sorted;
    for (int32_t g = groups.Next(0); g >= 0; g = groups.Next(g + 1)) {
        const GPrefGroup& dict = groups.ValueAt(g);
        for (int32_t k = dict.Next(0); k >= 0; k = dict.Next(k + 1)) {
            const GBuffer& group = groups.KeyAt(g);
            const GBuffer& key = dict.KeyAt(k);
            sorted[std::string(group.Data(), size_t(group.Length()))]
                  [std::string(key.Data(), size_t(key.Length()))] =
                      PreferenceFilesText(dict.ValueAt(k));
        }
    }
    std::string out;
    for (const auto& group : sorted) {
        out += group.first + ":";
        for (const auto& entry : group.second)
            out += entry.first + "=" + entry.second + ",";
        out += ";";
    }
    return out;
}

// The names in a folder, so that a left-over temporary file shows.
int PreferenceFilesCountEntries(const std::string& folder) {
    int count = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            count += entry->d_name[0] != '.' || entry->d_name[1] > '.' ? 1 : 0;
        ::closedir(dir);
    }
    return count;
}

// Runs body in a child process and answers its exit code; an escaping exception is 99.
template <class Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

class PreferenceFilesTest : public ::testing::Test {
protected:
    void SetUp() override { InitPreferenceEncoding(); }
    void TearDown() override {
        TerminatePreferences();
        GLockFile::SetWaitLimitMilliseconds(GLockFile::kDefaultWaitLimitMilliseconds);
    }

    prefs_test::ScratchFolders mFolders;
};

TEST_F(PreferenceFilesTest, SavedFileIsExactAndReloadsEqual) {
    const std::string file = mFolders.Path("a/b/test.uprefs");
    GPrefFileModule module(PreferenceFilesPathOf(file), GetPreferenceEncoding());
    module.Set("General", "Unit", "mm");
    module.Set("Empty", "gone", "x");
    module.Remove("Empty", "gone");
    module.Save();
    EXPECT_FALSE(module.IsModified());
    EXPECT_EQ(scratch::ReadFile(file), Utf16("#BEGINPREFS\r\n"
                                             "\r\n"
                                             "\"General\"\r\n"
                                             "#BEGINDICT\r\n"
                                             "\"Unit\" \"mm\"\r\n"
                                             "#ENDDICT\r\n"
                                             "\r\n"
                                             "#ENDPREFS\r\n"))
        << "a group without keys is not written; the folders are created";

    module.Set("Second", "quote\"tab\t", "line\r\nbreak \\ back");
    for (int i = 0; i < 50; ++i)
        module.Set("Many", GBuffer(i), GString(i * 7));
    module.Save();
    GPrefFileModule reread(PreferenceFilesPathOf(file), GetPreferenceEncoding());
    EXPECT_EQ(PreferenceFilesDescribe(reread.GetGroups()),
              PreferenceFilesDescribe(module.GetGroups()));
    EXPECT_FALSE(reread.IsDamaged());
    EXPECT_EQ(PreferenceFilesCountEntries(mFolders.Path("a/b")), 1) << "no temporary file is left";

    // An unmodified module writes nothing, even when its file is gone.
    ::unlink(file.c_str());
    reread.Save();
    EXPECT_FALSE(scratch::Exists(file));
}

TEST_F(PreferenceFilesTest, ReaderKeepsWhatItCouldRead) {
    const std::string group = "\"G\"\r\n#BEGINDICT\r\n\"k\" \"v\"\r\n#ENDDICT\r\n";
    const std::string open = "\"Bad\"\r\n#BEGINDICT\r\n\"k\" \"v\"\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::string groups;
        bool complete;
    } cases[] = {
        {"whole", "#BEGINPREFS\r\n" + group + "#ENDPREFS\r\n", "G:k=v,;", true},
        {"no end marker", "#BEGINPREFS\r\n" + group, "G:k=v,;", true},
        {"empty file", "", "", true},
        {"other first word", "#BEGINDICT\r\n\"k\" \"v\"\r\n#ENDDICT\r\n", "", false},
        {"stray word", "#BEGINPREFS\r\n" + group + "junk\r\n" + group, "G:k=v,;", false},
        {"open block before a group", "#BEGINPREFS\r\n" + group + open + "\"H\"\r\n#BEGINDICT\r\n",
         "G:k=v,;", false},
        {"open last block closed by the end marker", "#BEGINPREFS\r\n" + open + "#ENDPREFS\r\n",
         "Bad:k=v,;", true},
        {"same name twice",
         "#BEGINPREFS\r\n\"G\"\r\n#BEGINDICT\r\n\"a\" \"1\"\r\n#ENDDICT\r\n" + group, "G:k=v,;",
         true},
        {"name cut off", "#BEGINPREFS\r\n" + group + "\"Cut", "G:k=v,;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = mFolders.Path("reader.uprefs");
        scratch::WriteFile(file, Utf16(c.text));
        GPrefGroups groups;
        EXPECT_EQ(ReadPreferenceFile(PreferenceFilesPathOf(file), GetPreferenceEncoding(), groups),
                  c.complete);
        EXPECT_EQ(PreferenceFilesDescribe(groups), c.groups);
    }
}

TEST_F(PreferenceFilesTest, DamagedFileIsKeptBesideTheNewOne) {
    const std::string file = mFolders.Path("damaged.uprefs");
    const std::string damaged =
        Utf16("#BEGINPREFS\r\n\"A\"\r\n#BEGINDICT\r\n\"k\" \"v\"\r\n#ENDDICT\r\n"
              "\"B\"\r\n#BEGINDICT\r\n\"lost\" \"unless kept\"\r\n"
              "\"C\"\r\n#BEGINDICT\r\n\"c\" \"1\"\r\n#ENDDICT\r\n#ENDPREFS\r\n");
    scratch::WriteFile(file, damaged);
    GPrefFileModule module(PreferenceFilesPathOf(file), GetPreferenceEncoding());
    EXPECT_TRUE(module.IsDamaged());
    EXPECT_EQ(PreferenceFilesDescribe(module.GetGroups()), "A:k=v,;");

    module.Set("A", "new", "1");
    module.Save();
    EXPECT_EQ(scratch::ReadFile(file + ".damaged"), damaged);
    GPrefFileModule reread(PreferenceFilesPathOf(file), GetPreferenceEncoding());
    EXPECT_FALSE(reread.IsDamaged());
    EXPECT_TRUE(reread.Has("A", "new"));

    // A file read completely leaves no copy behind.
    ::unlink((file + ".damaged").c_str());
    reread.Set("A", "more", "2");
    reread.Save();
    EXPECT_FALSE(scratch::Exists(file + ".damaged"));
}

TEST_F(PreferenceFilesTest, FailedWriteLeavesTheOldFile) {
    const std::string folder = mFolders.Path("atomic");
    const std::string file = folder + "/atomic.uprefs";
    {
        GPrefFileModule module(PreferenceFilesPathOf(file), GetPreferenceEncoding());
        module.Set("G", "k", "old");
        module.Save();
    }
    const std::string before = scratch::ReadFile(file);

    // The file-size limit makes the write fail part way, as a full disk would.
    const int code = InChild([&] {
        GPrefFileModule module(PreferenceFilesPathOf(file), GetPreferenceEncoding());
        std::string big(1 << 16, 'x');
        module.Set("G", "k", GString(big.c_str()));
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            module.Save();
        } catch (const GException&) {
            return module.IsModified() ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(code, 0) << "the save throws and the module stays modified";
    EXPECT_EQ(scratch::ReadFile(file), before);
    EXPECT_EQ(PreferenceFilesCountEntries(folder), 1) << "the temporary file is removed";
}

TEST_F(PreferenceFilesTest, ModulesLiveInTheSpecialFolders) {
    LoadPreferenceModules("Prog", kPrefModuleAll);
    ASSERT_NE(GetPreferenceModule(kPrefLevelShared), nullptr);
    ASSERT_NE(GetPreferenceModule(kPrefLevelMemory), nullptr);
    SetPreference(kPrefLevelUser, "G", "k", "user");
    SetPreference(kPrefLevelSystem, "G", "k", "system");
    SetPreference(kPrefLevelMemory, "PrefSharing", "S", "true");
    SetPreference(kPrefLevelUser, "S", "k", "shared");
    SavePreferences();

    const std::string user = mFolders.Path("user/Ostrivo Prefs Folder/");
    const std::string common = mFolders.Path("common/Ostrivo Prefs Folder/");
    EXPECT_TRUE(scratch::Exists(user + "Prog.uprefs"));
    EXPECT_TRUE(scratch::Exists(user + "Ostrivo.uprefs"));
    EXPECT_TRUE(scratch::Exists(user + "Ostrivo.uprefslock"));
    EXPECT_TRUE(scratch::Exists(common + "Prog.sprefs"));
    EXPECT_EQ(scratch::ReadFile(user + "Ostrivo.uprefs").substr(0, 24), Utf16("#BEGINPREFS"));

    TerminatePreferences();
    InitPreferenceEncoding();
    LoadPreferenceModules("Prog",
                          kPrefModuleUserFile | kPrefModuleSharedFile | kPrefModuleSystemFile);
    EXPECT_EQ(PreferenceFilesText(GetPreferenceValue("G", "k")), "user");
    EXPECT_EQ(PreferenceFilesText(GetPreferenceValueAtLevel(kPrefLevelSystem, "G", "k")), "system");
    EXPECT_EQ(PreferenceFilesText(GetPreferenceValueAtLevel(kPrefLevelShared, "S", "k")), "shared");
}

TEST_F(PreferenceFilesTest, RefusedCommonFolderFailsQuietly) {
    scratch::WithoutRightsOverride noOverride;
    const std::string common = mFolders.Path("common");
    ::mkdir(common.c_str(), 0755);
    if (!scratch::WithoutRightsOverride::RightsEnforced(common))
        GTEST_SKIP() << "file rights are not enforced for this user";
    ::chmod(common.c_str(), 0555);

    LoadPreferenceModules("Prog", kPrefModuleSystemFile | kPrefModuleUserFile);
    SetPreference(kPrefLevelSystem, "G", "k", "v");
    EXPECT_NO_THROW(GetPreferenceModule(kPrefLevelSystem)->Flush());
    EXPECT_TRUE(GetPreferenceModule(kPrefLevelSystem)->IsModified());

    // Elsewhere a refused save is an error.
    const std::string user = mFolders.Path("user");
    ::mkdir(user.c_str(), 0555);
    SetPreference(kPrefLevelUser, "G", "k", "v");
    EXPECT_THROW(GetPreferenceModule(kPrefLevelUser)->Flush(), GException);
    ::chmod(common.c_str(), 0755);
    ::chmod(user.c_str(), 0755);
}

TEST_F(PreferenceFilesTest, SharedFileReadsOtherEncodings) {
    const std::string file = mFolders.Path("Ostrivo.uprefs");
    scratch::WriteFile(file, "\xEF\xBB\xBF#BEGINPREFS\r\n\"G\"\r\n#BEGINDICT\r\n"
                             "\"k\" \"caf\xC3\xA9\"\r\n#ENDDICT\r\n#ENDPREFS\r\n");
    GPrefSharedFileModule shared(PreferenceFilesPathOf(file), GUnicodeEncodingGet());
    EXPECT_EQ(PreferenceFilesText(shared.Get("G", "k")), "caf\xC3\xA9");
    GPrefFileModule user(PreferenceFilesPathOf(file), GetPreferenceEncoding());
    EXPECT_FALSE(user.Has("G", "k")) << "the per-user file is read as UTF-16 only";
}

TEST_F(PreferenceFilesTest, SharedSaveMergesWhatAnotherProcessWrote) {
    const std::string file = mFolders.Path("shared/Ostrivo.uprefs");
    GPrefSharedFileModule mine(PreferenceFilesPathOf(file), GUnicodeEncodingGet());
    mine.Set("G", "keep", "1");
    mine.Set("G", "drop", "1");
    mine.Set("G", "theirs", "1");
    mine.Save();

    const int code = InChild([&] {
        GPrefSharedFileModule other(PreferenceFilesPathOf(file), GUnicodeEncodingGet());
        other.Set("G", "theirs", "changed");
        other.Set("H", "added", "2");
        other.Save();
        return 0;
    });
    ASSERT_EQ(code, 0);

    mine.Set("G", "mine", "3");
    mine.Remove("G", "drop");
    mine.Save();
    EXPECT_EQ(PreferenceFilesDescribe(mine.GetGroups()),
              PreferenceFilesDescribe(
                  GPrefSharedFileModule(PreferenceFilesPathOf(file), nullptr).GetGroups()));
    EXPECT_EQ(PreferenceFilesText(mine.Get("G", "theirs")), "changed");
    EXPECT_EQ(PreferenceFilesText(mine.Get("H", "added")), "2");
    EXPECT_EQ(PreferenceFilesText(mine.Get("G", "mine")), "3");
    EXPECT_FALSE(mine.Has("G", "drop"));
    EXPECT_TRUE(mine.Has("G", "keep"));
}

TEST_F(PreferenceFilesTest, ConcurrentSharedSavesLoseNothing) {
    const std::string file = mFolders.Path("shared/Ostrivo.uprefs");
    constexpr int kChildren = 4;
    constexpr int kKeys = 8;
    pid_t children[kChildren];
    for (int c = 0; c < kChildren; ++c) {
        children[c] = ::fork();
        if (children[c] == 0) {
            int code = 0;
            try {
                for (int k = 0; k < kKeys; ++k) {
                    GPrefSharedFileModule module(PreferenceFilesPathOf(file),
                                                 GUnicodeEncodingGet());
                    module.Set(GBuffer(c), GBuffer(k), GString(c * 100 + k));
                    module.Save();
                }
            } catch (...) {
                code = 1;
            }
            ::_exit(code);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    GPrefSharedFileModule result(PreferenceFilesPathOf(file), nullptr);
    for (int c = 0; c < kChildren; ++c) {
        for (int k = 0; k < kKeys; ++k) {
            SCOPED_TRACE(c * 100 + k);
            EXPECT_EQ(result.Get(GBuffer(c), GBuffer(k)).ToInt(), c * 100 + k);
        }
    }
}

TEST_F(PreferenceFilesTest, SharedFileWaitsForTheLockHeldByAnotherProcess) {
    const std::string file = mFolders.Path("shared/Ostrivo.uprefs");
    GPrefSharedFileModule module(PreferenceFilesPathOf(file), GUnicodeEncodingGet());
    module.Set("G", "k", "v");
    module.Save();
    const std::string before = scratch::ReadFile(file);
    GPrefSharedFileModule reader(PreferenceFilesPathOf(file), nullptr);

    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 1;
        try {
            GLockFile lock(module.GetLockPath(), GLockFileImp::kExclusive, false);
            if (lock.IsLocked()) {
                char byte = 'x';
                (void)::write(ready[1], &byte, 1);
                (void)::read(release[0], &byte, 1);
                code = 0;
            }
        } catch (...) {
        }
        ::_exit(code);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    GLockFile::SetWaitLimitMilliseconds(300);
    module.Set("G", "k", "blocked");
    EXPECT_THROW(module.Save(), GException) << "a held lock ends the wait with an error";
    EXPECT_TRUE(module.IsModified());
    EXPECT_EQ(scratch::ReadFile(file), before);
    EXPECT_THROW(reader.Reload(), GException) << "reading waits for the writer too";

    (void)::write(release[1], &byte, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);

    module.Save();
    EXPECT_EQ(PreferenceFilesText(
                  GPrefSharedFileModule(PreferenceFilesPathOf(file), nullptr).Get("G", "k")),
              "blocked");
}

} // namespace
