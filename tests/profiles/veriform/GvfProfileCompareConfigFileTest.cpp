// Profile-compare configurations through their files: new configurations, the keys read and
// written, profiles left out, placeholders, untouched files, unknown groups and files that are
// no configuration. Files are written and decoded by vcc_file.py (Python's utf-16 codec).

#include "profiles/veriform/GvfProfileCompareConfigFile.h"

#include "core/files/GSpecialFolders.h"
#include "core/streams/GException.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/veriform/GvfProfileCompareConfig.h"
#include "tests/profiles/veriform/CompareConfigFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace compareconfig;

// GetName fills a string passed in by the caller; this wrapper turns it into a std::string so that
// it can stand directly in an expectation.
std::string NameOf(const GvfProfileCompareConfig& config) {
    GString name;
    config.GetName(name);
    return compareconfig::Text(name);
}

std::string DescriptionOf(const GvfProfileCompareConfig& config) {
    GString description;
    config.GetDescription(description);
    return compareconfig::Text(description);
}

// Keeps the order of the configuration's indexes, so comparing the result checks the sequence of
// the profiles as well as their presence.
std::vector<std::string> PathsOf(const GvfProfileCompareConfig& config) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < config.GetProfileCount(); ++i)
        out.push_back(compareconfig::Text(config.GetProfilePath(i).GetPathString()));
    return out;
}

// ASCII text as UTF-16 little-endian after its byte-order mark.
std::string Utf16(const std::string& ascii) {
    // A zero high byte after each character is right for ASCII alone: "#B" becomes FF FE 23 00 42
    // 00. Text beyond ASCII must go through the Python writer instead.
    std::string bytes("\xFF\xFE", 2);
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// Points special folder 17 at a path for the life of the object.
class CollectionFolder {
public:
    // The variable is process-wide, so the object has to be created before the first path in
    // folder 17 is resolved and must outlive the last one.
    explicit CollectionFolder(const std::string& path) {
        ::setenv(SpecialFolderVariable(17).c_str(), path.c_str(), 1);
        // Clearing follows the change of the variable, here and in the destructor, so that the
        // next lookup of a special folder starts from the new value. In the other order a lookup
        // in between could bring the old one back.
        ClearSpecialFolders();
    }
    // Removes the variable instead of restoring an earlier value, so two of these objects should
    // not overlap: the end of the inner one would also end the setting of the outer one.
    ~CollectionFolder() {
        ::unsetenv(SpecialFolderVariable(17).c_str());
        ClearSpecialFolders();
    }
    // A copy would unset the variable in its own destructor while the original is still in use,
    // hence no copying or assignment.
    CollectionFolder(const CollectionFolder&) = delete;
    CollectionFolder& operator=(const CollectionFolder&) = delete;
};

class GvfProfileCompareConfigFileTest : public CompareConfigFixture {
protected:
    std::string ProfileText(const std::string& file) const { return Native(file); }
};

TEST_F(GvfProfileCompareConfigFileTest, NewConfigurationIsSavedAndReopened) {
    {
        // The flag true asks for a new configuration, for which no file needs to exist; false,
        // used further down, reads an existing one.
        GvfProfileCompareConfigFile file(PathOf("new.vcc"), true);
        ASSERT_TRUE(file.IsValid());
        const GvfProfileCompareConfig& config = *file.GetConfig();
        // A new configuration does not count as modified, yet the Save below writes it. For a
        // configuration read from disk, unmodified means that Save leaves the file as it is.
        EXPECT_FALSE(config.IsModified());
        EXPECT_EQ(NameOf(config), "Untitled");
        EXPECT_EQ(DescriptionOf(config), "");
        EXPECT_EQ(config.GetCompareMethod(), 0);
        EXPECT_TRUE(config.IsStricterAllowed());
        EXPECT_TRUE(config.IsAdditionalAllowed());
        EXPECT_EQ(config.GetProfileCount(), 0);
        // The configuration itself serves as the file's properties; no second object has to be
        // kept in step with it.
        EXPECT_EQ(file.GetProperties(), file.GetConfig());
        EXPECT_TRUE(file.Save());
    }
    // The whole map is compared, so a surplus key fails the test as much as a missing one.
    // "#first/" carries the first line of the file, and method 0 appears as its long name.
    const std::map<std::string, std::string> expected = {
        {"#first/", "#BEGINPREFS"},
        {"ConfigProperties/ConfigName", "Untitled"},
        {"ConfigProperties/ConfigDescription", ""},
        {"ConfigProperties/CompareMethod", "MustHaveAtLeastOneOfTheProfiles"},
        {"ConfigProperties/StricterProfilesAllowed", "true"},
        {"ConfigProperties/AdditionalProfilesAllowed", "true"},
        {"ConfigProperties/NumProfiles", "0"},
    };
    EXPECT_EQ(DumpConfig("new.vcc"), expected);

    // Reading back the saved defaults must give the same values and an unmodified state, otherwise
    // opening and closing a file would already call for a save.
    GvfProfileCompareConfigFile reopened(PathOf("new.vcc"), false);
    ASSERT_TRUE(reopened.IsValid());
    EXPECT_FALSE(reopened.GetConfig()->IsModified());
    EXPECT_EQ(NameOf(*reopened.GetConfig()), "Untitled");
    EXPECT_EQ(reopened.GetConfig()->GetCompareMethod(), 0);
}

TEST_F(GvfProfileCompareConfigFileTest, ReadsKeysAndLeavesOutProfilesItCannotHold) {
    const std::string a = compareconfig::Text(MakeProfile("a.vpp", "A").GetPathString());
    const std::string b = compareconfig::Text(MakeProfile("b.vpp", "B").GetPathString());
    const std::string bound =
        compareconfig::Text(MakeProfileUsingVariables("bound.vpp").GetPathString());
    // The name ends like a profile's but the content is no PDF, so the file has to be turned down
    // for what it holds and not for its extension.
    scratch::WriteFile(Native("notes.vpp"), "plain text, no PDF file\n");
    ::mkdir(Native("folder.vpp").c_str(), 0700);
    {
        // Makes sure that the fixture's profile loads and really uses variables. Otherwise the
        // case below could pass because the profile was unreadable, which is a different reason
        // for leaving it out.
        GmAcquiredProfile check(PathOf("bound.vpp"));
        ASSERT_TRUE(check.IsValid());
        ASSERT_TRUE(UsesVariables(*check.GetProfile())) << "the fixture must use variables";
    }
    // These keys stop at CompareMethod, with ConfigName as the first recipe line. One case uses
    // them as they are; another cuts everything up to the first line break and so loses just
    // ConfigName.
    const std::string flags = Line("ConfigProperties", "ConfigName", "N") +
                              Line("ConfigProperties", "ConfigDescription", "D") +
                              Line("ConfigProperties", "CompareMethod", "Any");

    // Two kinds of trouble are kept apart. An announced entry that is absent or has no readable
    // path makes the whole configuration invalid. An entry that names an unusable profile is
    // merely left out: with count 2, a missing "gone.vpp" at index 0 and b at index 1, the result
    // is valid and holds b alone.
    struct Case {
        const char* name;
        // The count is read leniently: " +1x" gives 1, "none" gives 0, and "-3" yields no
        // profiles. A huge count with one entry must be found invalid without first making room
        // for two billion profiles.
        std::string recipe;
        bool valid;
        std::vector<std::string> paths;
        // Checked for valid cases alone, like the paths; for invalid ones the loop stops after the
        // validity check. "Any" and "MustHaveAllOfTheProfiles" both read as 1.
        int32_t method;
    } cases[] = {
        {"two profiles",
         Properties("2") + ProfileEntry(0, a) + ProfileEntry(1, b),
         true,
         {a, b},
         0},
        {"count 2 with only the entry for index 0",
         Properties("2") + ProfileEntry(0, a),
         false,
         {},
         0},
        {"the same profile twice",
         Properties("2") + ProfileEntry(0, a) + ProfileEntry(1, a),
         true,
         {a},
         0},
        {"\"Any\" reads as all of the profiles",
         Properties("1", "Any") + ProfileEntry(0, b),
         true,
         {b},
         1},
        {"all of the profiles", Properties("0", "MustHaveAllOfTheProfiles"), true, {}, 1},
        {"a missing profile",
         Properties("2") + ProfileEntry(0, Native("gone.vpp")) + ProfileEntry(1, b),
         true,
         {b},
         0},
        {"a profile using variables",
         Properties("2") + ProfileEntry(0, bound) + ProfileEntry(1, a),
         true,
         {a},
         0},
        {"a file that is no profile",
         Properties("1") + ProfileEntry(0, Native("notes.vpp")),
         true,
         {},
         0},
        {"a folder", Properties("1") + ProfileEntry(0, Native("folder.vpp")), true, {}, 0},
        {"a relative path", Properties("1") + ProfileEntry(0, "a.vpp"), true, {}, 0},
        {"count with leading blanks and a tail",
         Properties(" +1x") + ProfileEntry(0, a),
         true,
         {a},
         0},
        {"count without digits", Properties("none") + ProfileEntry(0, a), true, {}, 0},
        {"negative count", Properties("-3") + ProfileEntry(0, a), true, {}, 0},
        {"huge count, one entry", Properties("2000000000") + ProfileEntry(0, a), false, {}, 0},
        {"entry that is no block",
         Properties("1") + Line("ProfileConfig", "Profile0", a),
         false,
         {},
         0},
        {"block without a path",
         Properties("1") +
             Line("ProfileConfig", "Profile0", "#BEGINDICT\\n\\\"Path\\\" \\\"x\\\"\\n#ENDDICT\\n"),
         false,
         {},
         0},
        {"without ConfigName", flags.substr(flags.find('\n') + 1), false, {}, 1},
        {"only up to CompareMethod", flags, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteConfig("case.vcc", c.recipe);
        GvfProfileCompareConfigFile file(PathOf("case.vcc"), false);
        // An invalid configuration still exists as an object, because the file has the right first
        // line. A null pointer is kept for files that are no preferences file at all.
        ASSERT_NE(file.GetConfig(), nullptr);
        EXPECT_EQ(file.IsValid(), c.valid);
        if (!c.valid)
            continue;
        const GvfProfileCompareConfig& config = *file.GetConfig();
        // Leaving out a repeated or unusable profile does not count as a change, so opening such a
        // file does not by itself lead to a rewrite that would drop the entry.
        EXPECT_FALSE(config.IsModified());
        EXPECT_EQ(PathsOf(config), c.paths);
        EXPECT_EQ(config.GetCompareMethod(), c.method);
        // Profiles and paths must stay in step after entries have been left out. When index 0 of
        // the file is dropped, the profile and the path from its index 1 both move to index 0.
        for (int32_t i = 0; i < config.GetProfileCount(); ++i) {
            ASSERT_NE(config.GetProfile(i), nullptr);
            EXPECT_TRUE(config.GetProfile(i)->IsValid());
            EXPECT_EQ(config.GetProfile(i)->GetSourcePath(), config.GetProfilePath(i));
        }
    }
}

TEST_F(GvfProfileCompareConfigFileTest, TextsFromAPythonWrittenFile) {
    const std::string a = compareconfig::Text(MakeProfile("a.vpp", "A").GetPathString());
    struct Case {
        const char* name;
        // Just the exact lower-case word "true" switches a flag on; "TRUE", "yes", "1" and empty
        // text all read as false.
        std::string stricter;
        std::string additional;
        bool stricterAllowed;
        bool additionalAllowed;
    } cases[] = {
        {"both false", "false", "false", false, false},
        {"only the exact word", "TRUE", "true", false, true},
        {"anything else", "yes", "1", false, false},
        {"empty", "", "true", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is split after \xBC because a C++ hex escape takes as many hex digits as
        // follow, and the "f" of the next part would be swallowed. The doubled backslashes send a
        // backslash and a letter to the writer, not a finished tab or line break.
        WriteConfig("texts.vcc",
                    Line("ConfigProperties", "ConfigName",
                         "Pr\xC3\xBC"
                         "fung \"B\"\\tneu") +
                        Line("ConfigProperties", "ConfigDescription", "first\\nsecond \\ x") +
                        Line("ConfigProperties", "CompareMethod", "MustHaveAllOfTheProfiles") +
                        Line("ConfigProperties", "StricterProfilesAllowed", c.stricter) +
                        Line("ConfigProperties", "AdditionalProfilesAllowed", c.additional) +
                        Line("ConfigProperties", "NumProfiles", "1") + ProfileEntry(0, a));
        GvfProfileCompareConfigFile file(PathOf("texts.vcc"), false);
        ASSERT_TRUE(file.IsValid());
        const GvfProfileCompareConfig& config = *file.GetConfig();
        EXPECT_EQ(NameOf(config), "Pr\xC3\xBC"
                                  "fung \"B\"\tneu");
        // The line break arrives as CR LF although the recipe has a single \n, while the backslash
        // before a blank starts no escape and stays as it is.
        EXPECT_EQ(DescriptionOf(config), "first\r\nsecond \\ x");
        EXPECT_EQ(config.GetCompareMethod(), 1);
        EXPECT_EQ(config.IsStricterAllowed(), c.stricterAllowed);
        EXPECT_EQ(config.IsAdditionalAllowed(), c.additionalAllowed);
        EXPECT_EQ(PathsOf(config), std::vector<std::string>{a});
    }
}

TEST_F(GvfProfileCompareConfigFileTest, SaveWritesKeysAndKeepsWhatItDoesNotKnow) {
    const std::string a = compareconfig::Text(MakeProfile("a.vpp", "A").GetPathString());
    // Mixes keys that the configuration knows with ones it does not (Other/Colour, Extra, Note),
    // and gives known ones in forms it would not write itself: "Any" for the method and "no" for a
    // flag.
    WriteConfig("keep.vcc", Line("Other", "Colour", "cyan") + Properties("3", "Any") +
                                Line("ConfigProperties", "Extra", "kept") +
                                Line("ConfigProperties", "StricterProfilesAllowed", "no") +
                                ProfileEntry(0, a) + ProfileEntry(1, a) + ProfileEntry(2, a) +
                                ProfileEntry(4, a) + Line("ProfileConfig", "Note", "beside"));
    {
        GvfProfileCompareConfigFile file(PathOf("keep.vcc"), false);
        ASSERT_TRUE(file.IsValid());
        GvfProfileCompareConfig& config = *file.GetConfig();
        // Entries 0 to 2 name the same profile and fold into one. Profile4 lies beyond the count
        // of 3 and is not read.
        ASSERT_EQ(config.GetProfileCount(), 1);
        // The change is needed for Save to write at all. The lone \n in the text comes out as an
        // escaped CR LF in the file.
        config.SetDescription(FromUtf8("Two \"lines\"\nhere"));
        EXPECT_TRUE(config.IsModified());
        EXPECT_TRUE(file.Save());
        // A successful save clears the modified state; without that, the next save would write the
        // same content again.
        EXPECT_FALSE(config.IsModified());
    }
    // Profile3 is missing, so the removal stops there and Profile4 stays.
    const std::map<std::string, std::string> expected = {
        {"#first/", "#BEGINPREFS"},
        {"Other/Colour", "cyan"},
        {"ConfigProperties/ConfigName", "Press check"},
        {"ConfigProperties/ConfigDescription", "Two \"lines\"\\r\\nhere"},
        {"ConfigProperties/CompareMethod", "MustHaveAllOfTheProfiles"},
        {"ConfigProperties/StricterProfilesAllowed", "false"},
        {"ConfigProperties/AdditionalProfilesAllowed", "true"},
        {"ConfigProperties/NumProfiles", "1"},
        {"ConfigProperties/Extra", "kept"},
        {"ProfileConfig/Profile0",
         "#BEGINDICT\\r\\n\"ProfilePath\" \"" + a + "\"\\r\\n#ENDDICT\\r\\n"},
        {"ProfileConfig/Profile0.ProfilePath", a},
        {"ProfileConfig/Profile4",
         "#BEGINDICT\\r\\n\"ProfilePath\" \"" + a + "\"\\r\\n#ENDDICT\\r\\n"},
        {"ProfileConfig/Profile4.ProfilePath", a},
        {"ProfileConfig/Note", "beside"},
    };
    // Known values come back in their standard form: "Any" as the long name, "no" as "false" and
    // the count as 1. Profile1 and Profile2 must be gone, since entries left behind would
    // contradict the new count, while the unknown keys survive untouched.
    EXPECT_EQ(DumpConfig("keep.vcc"), expected);
}

TEST_F(GvfProfileCompareConfigFileTest, FoldersAreWrittenAsPlaceholders) {
    // Set up before the profile is made and the configuration is read, and kept to the end of the
    // test, because both reading and saving have to resolve the placeholder against this folder.
    const CollectionFolder collection(Native("collection"));
    ::mkdir(Native("collection").c_str(), 0700);
    const std::string inCollection =
        compareconfig::Text(MakeProfile("collection/c.vpp", "C").GetPathString());
    // The user's folder (special folder -4) is the scratch XDG_CONFIG_HOME of the environment.
    const std::string user = compareconfig::Text(GPathName(-4).GetPathString());
    // With an empty folder the paths below would begin at "/Profiles", directly under the root, so
    // the test must stop here.
    ASSERT_FALSE(user.empty());
    ::mkdir((user + "/Profiles").c_str(), 0700);
    GPathName userProfile(FromUtf8(user + "/Profiles/u.vpp"));
    {
        // Saved inside its own block, so that the profile file is closed before the configuration
        // tries to load it.
        GmProfileFile profile(userProfile, true);
        profile.GetProfile()->SetName(GString("U"));
        ASSERT_TRUE(profile.Save());
    }
    WriteConfig("folders.vcc", Properties("2") +
                                   ProfileEntry(0, "%OstrivoDefaultPDFProfileCollection%/c.vpp") +
                                   ProfileEntry(1, "%OstrivoUserPreferences%/Profiles/u.vpp"));
    {
        GvfProfileCompareConfigFile file(PathOf("folders.vcc"), false);
        ASSERT_TRUE(file.IsValid());
        // In memory the paths are full ones with the placeholders resolved; the placeholder form
        // exists in the file alone.
        EXPECT_EQ(PathsOf(*file.GetConfig()),
                  (std::vector<std::string>{inCollection, user + "/Profiles/u.vpp"}));
        // Without a change Save would leave the file alone, and the placeholders found below would
        // be those of the recipe, not ones that Save had produced from full paths.
        file.GetConfig()->SetName(GString("Moved"));
        ASSERT_TRUE(file.Save());
    }
    // Not const because operator[] is used on it. A missing key gives an empty string there, which
    // fails the comparison instead of throwing.
    std::map<std::string, std::string> saved = DumpConfig("folders.vcc");
    EXPECT_EQ(saved["ProfileConfig/Profile0.ProfilePath"],
              "%OstrivoDefaultPDFProfileCollection%/c.vpp");
    EXPECT_EQ(saved["ProfileConfig/Profile1.ProfilePath"],
              "%OstrivoUserPreferences%/Profiles/u.vpp");
    // The profile lies in the user's folder, where later tests would still find it, so it is
    // removed by hand.
    userProfile.DeleteFileNoThrow();
}

TEST_F(GvfProfileCompareConfigFileTest, UnchangedConfigurationLeavesTheFileAlone) {
    const std::string a = compareconfig::Text(MakeProfile("a.vpp", "A").GetPathString());
    // Written unlike this system would write it (no end marker, keys out of order), so that a
    // rewrite would show.
    WriteConfig("same.vcc", Line("ConfigProperties", "NumProfiles", "1") + Properties("1") +
                                ProfileEntry(0, a) + ProfileEntry(1, a));
    // The bytes are compared, not a decoded dump, since a rewrite could keep the meaning and still
    // change the order or the line ends. The surplus Profile1 beyond the count of 1 would
    // disappear as well.
    const std::string before = scratch::ReadFile(Native("same.vcc"));
    struct stat statBefore {};
    ASSERT_EQ(::stat(Native("same.vcc").c_str(), &statBefore), 0);
    {
        GvfProfileCompareConfigFile file(PathOf("same.vcc"), false);
        ASSERT_TRUE(file.IsValid());
        // Save answers true when there is nothing to do, so its result does not tell whether the
        // file was written.
        EXPECT_TRUE(file.Save());
    }
    EXPECT_EQ(scratch::ReadFile(Native("same.vcc")), before);
    struct stat statAfter {};
    ASSERT_EQ(::stat(Native("same.vcc").c_str(), &statAfter), 0);
    // The inode reveals a save that puts a new file in place of the old one; the modification
    // times reveal one that writes into the same file. Equal bytes alone would miss both.
    EXPECT_EQ(statAfter.st_ino, statBefore.st_ino);
    EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
    EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);

    // An invalid configuration is never written either.
    WriteConfig("invalid.vcc", Properties("2") + ProfileEntry(0, a));
    const std::string invalid = scratch::ReadFile(Native("invalid.vcc"));
    GvfProfileCompareConfigFile file(PathOf("invalid.vcc"), false);
    ASSERT_FALSE(file.IsValid());
    // The change makes sure that Save has something to write, so that the file stays the same
    // because the configuration is invalid and not because it is unmodified.
    file.GetConfig()->SetName(GString("Changed"));
    // True again although the change was not stored: callers have to ask IsValid before they rely
    // on a save.
    EXPECT_TRUE(file.Save());
    EXPECT_EQ(scratch::ReadFile(Native("invalid.vcc")), invalid);
}

TEST_F(GvfProfileCompareConfigFileTest, FilesThatHoldNoConfiguration) {
    // The first line must be the expected header exactly; "#BEGINPREFSX" begins with it and still
    // does not count.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"other first line", Utf16("#BEGINDICT\r\n\"ConfigName\" \"x\"\r\n#ENDDICT\r\n")},
        {"header with a tail", Utf16("#BEGINPREFSX\r\n")},
        {"binary", std::string("\x00\x01\xFF\xFE\x00\x00%PDF-1.4", 13)},
        {"PDF file", "%PDF-1.4\n%%EOF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::WriteFile(Native("bad.vcc"), c.bytes);
        GvfProfileCompareConfigFile file(PathOf("bad.vcc"), false);
        // Here there is no configuration object at all, so the properties are null too. Code that
        // takes the configuration from a file must test the pointer before using it.
        EXPECT_EQ(file.GetConfig(), nullptr);
        EXPECT_FALSE(file.IsValid());
        EXPECT_EQ(file.GetProperties(), nullptr);
        // With no configuration there is nothing to write: Save reports success, and the
        // comparison below shows that somebody else's file is not overwritten.
        EXPECT_TRUE(file.Save());
        EXPECT_EQ(scratch::ReadFile(Native("bad.vcc")), c.bytes);
    }
    GvfProfileCompareConfigFile missing(PathOf("missing.vcc"), false);
    EXPECT_EQ(missing.GetConfig(), nullptr);
    EXPECT_TRUE(missing.Save());
    // Opening a missing file for reading and then saving must not create it.
    EXPECT_FALSE(scratch::Exists(Native("missing.vcc")));
    ::mkdir(Native("dir.vcc").c_str(), 0700);
    // A folder with the right extension is handled like a file without a configuration, with a
    // null pointer and no exception.
    GvfProfileCompareConfigFile folder(PathOf("dir.vcc"), false);
    EXPECT_EQ(folder.GetConfig(), nullptr);
}

// A save that fails keeps the configuration modified, so that the next save writes it instead
// of finding nothing to do.
TEST_F(GvfProfileCompareConfigFileTest, FailedSaveIsTriedAgain) {
    // A regular file under the name "blocker" keeps "blocker/retry.vcc" from being created, which
    // fails for any user, unlike a folder with its write permission removed.
    scratch::WriteFile(Native("blocker"), "a file where the folder should be\n");
    // Creating the object succeeds although the path cannot be written yet; the folder matters
    // when Save runs.
    GvfProfileCompareConfigFile file(PathOf("blocker/retry.vcc"), true);
    ASSERT_TRUE(file.IsValid());
    file.GetConfig()->SetName(GString("Retried"));
    // A write that fails is reported by an exception, not by false, so callers need a handler in
    // addition to the return value.
    EXPECT_THROW(file.Save(), GException);
    EXPECT_TRUE(file.GetConfig()->IsModified());

    // The file has to go first, because mkdir fails while the name is taken.
    ASSERT_EQ(::unlink(Native("blocker").c_str()), 0);
    ASSERT_EQ(::mkdir(Native("blocker").c_str(), 0700), 0);
    // Nothing is set between the two saves, so the name found in the file must come from the
    // change that the first save failed to write.
    EXPECT_TRUE(file.Save());
    EXPECT_FALSE(file.GetConfig()->IsModified());
    EXPECT_EQ(DumpConfig("blocker/retry.vcc").at("ConfigProperties/ConfigName"), "Retried");
}

// A FIFO blocks whoever opens it for reading until a writer comes: reading it would hang the
// editor. The reads run in a child process that an alarm ends, so a fault fails the test
// instead of hanging it.
TEST_F(GvfProfileCompareConfigFileTest, FifosAreLeftOutWithoutBlocking) {
    const std::string a = compareconfig::Text(MakeProfile("a.vpp", "A").GetPathString());
    ASSERT_EQ(::mkfifo(Native("pipe.vpp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Native("pipe.vcc").c_str(), 0600), 0);
    // The FIFO stands at index 0, ahead of the good profile, so a reader that blocked or gave up
    // there would never reach a.vpp.
    WriteConfig("fifo.vcc",
                Properties("2") + ProfileEntry(0, Native("pipe.vpp")) + ProfileEntry(1, a));
    // The child inherits the files and paths prepared so far, while whatever it does to its memory
    // stays its own. It ends through _exit, which keeps it from running the rest of the test
    // program and the fixture's cleanup under the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);
        // Reported to the parent as the exit status: 0 when everything held, 2 when a condition
        // was false and 3 when an exception came. The child uses no gtest checks, since failures
        // recorded in its memory would not reach the parent.
        int code = 1;
        try {
            GvfProfileCompareConfigFile file(PathOf("fifo.vcc"), false);
            GvfProfileCompareConfigFile pipe(PathOf("pipe.vcc"), false);
            // The order matters: validity is checked before the configuration is used. The one
            // profile left must be a.vpp, moved from index 1 of the file to index 0, and the FIFO
            // opened as a configuration must give none.
            const bool ok = file.IsValid() && file.GetConfig()->GetProfileCount() == 1 &&
                            file.GetConfig()->GetProfilePath(0) == PathOf("a.vpp") &&
                            pipe.GetConfig() == nullptr;
            code = ok ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    // Waits for this child in particular. The wait is bounded by the child's alarm, which ends it
    // after 60 seconds if a read blocks.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit code has a meaning just after a normal exit, so this check is fatal. A child ended
    // by the alarm fails here, and the message gives the signal's number.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
