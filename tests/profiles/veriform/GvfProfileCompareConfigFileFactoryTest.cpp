// The file manager's client of profile-compare configurations: opening by kind, working copies
// of valid files only, new configurations, and commits that put a changed copy in place of its
// source.

#include "profiles/veriform/GvfProfileCompareConfigFileFactory.h"

#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFile.h"
#include "profiles/veriform/GvfAcquiredProfileCompareConfig.h"
#include "profiles/veriform/GvfProfileCompareConfig.h"
#include "profiles/veriform/GvfProfileCompareConfigFile.h"
#include "tests/profiles/veriform/CompareConfigFixture.h"

#include <gtest/gtest.h>

#include <dirent.h>

namespace {

using namespace compareconfig;

// Stands for whatever a holder owned before a call.
class OtherFile : public GfmFile {
public:
    // None of these overrides is exercised for its result. The class exists so that a GfmFile that
    // is not a compare configuration can sit in a holder and be recognised by its address.
    GfmFileProperties* GetProperties() override { return nullptr; }
    const GfmFileProperties* GetProperties() const override { return nullptr; }
    bool CanSave() const override { return false; }
    bool Save() override { return false; }
};

// Names in the private temporary folder, where working copies live.
int CountWorkingFiles() {
    // The count stays 0 when the folder cannot be opened, so the result is meaningful as a
    // difference between two calls rather than as proof that the folder was read.
    int count = 0;
    const std::string folder = compareconfig::Text(GPathName(-2).GetPathString());
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            count += std::string(entry->d_name).rfind("tmpAcquiredFile_", 0) == 0 ? 1 : 0;
        ::closedir(dir);
    }
    return count;
}

// Looks up both file types by id once per test, so the cases can ask the same factory for the kind
// it serves (31) and for one it must refuse (2).
class GvfProfileCompareConfigFileFactoryTest : public CompareConfigFixture {
protected:
    void SetUp() override {
        mConfigType = FindFileType(31);
        mProfileType = FindFileType(2);
        // A fatal failure here makes gtest skip the test body, so the tests may use both pointers
        // without checking them again.
        ASSERT_NE(mConfigType, nullptr);
        ASSERT_NE(mProfileType, nullptr);
        const std::string a = compareconfig::Text(MakeProfile("a.vpp", "A").GetPathString());
        // The two files differ in the announced count alone: both carry the entry for index 0, but
        // "2" also promises an entry for index 1, which makes the second file invalid.
        WriteConfig("valid.vcc", Properties("1") + ProfileEntry(0, a));
        WriteConfig("invalid.vcc", Properties("2") + ProfileEntry(0, a));
        scratch::WriteFile(Native("other.vcc"), "#BEGINDICT\r\n#ENDDICT\r\n");
    }

    const FileTypeEntry* mConfigType = nullptr;
    const FileTypeEntry* mProfileType = nullptr;
    GvfProfileCompareConfigFileFactory mFactory;
};

TEST_F(GvfProfileCompareConfigFileFactoryTest, ConfigurationFileTypeIsTheOneOfVccFiles) {
    EXPECT_EQ(mConfigType->GetId(), 31);
    // Compared by address, not by id: looking the type up by id, by extension and through a
    // configuration must lead to the same table entry.
    EXPECT_EQ(FileTypeForExtension(GString("vcc")), mConfigType);
    GvfProfileCompareConfig config;
    EXPECT_EQ(config.GetFileType(), mConfigType);
}

TEST_F(GvfProfileCompareConfigFileFactoryTest, OpenFileAnswersOnlyForValidConfigurations) {
    // The answer and the content of the holder are separate results. A file of the right kind that
    // is invalid or missing still puts a file object into the holder while the call answers false,
    // so a caller must go by the answer and not by a filled holder.
    struct Case {
        const char* name;
        const char* file;
        bool profileType;
        bool answer;
        bool holdsConfigFile;
    } cases[] = {
        {"valid", "valid.vcc", false, true, true},
        {"count beyond the entries", "invalid.vcc", false, false, true},
        {"not a preferences file", "other.vcc", false, false, true},
        {"missing", "missing.vcc", false, false, true},
        {"valid file asked as a profile", "valid.vcc", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address is kept for comparison and is never dereferenced. It is compared just in the
        // case where the holder must still hold this object; in the others the holder has moved on
        // to a new one.
        OtherFile* before = new OtherFile;
        GAutoPtr<GfmFile> holder(before);
        const bool answer =
            mFactory.OpenFile(PathOf(c.file), c.profileType ? mProfileType : mConfigType, holder);
        EXPECT_EQ(answer, c.answer);
        if (!c.holdsConfigFile) {
            EXPECT_EQ(holder.Get(), before) << "another kind leaves the holder alone";
            continue;
        }
        const auto* file = dynamic_cast<GvfProfileCompareConfigFile*>(holder.Get());
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(holder.IsOwner());
        // The answer is the validity of the opened file, so "invalid.vcc" gives false twice: once
        // from the call and once from the object.
        EXPECT_EQ(file->IsValid(), c.answer);
    }
}

TEST_F(GvfProfileCompareConfigFileFactoryTest, AcquireFileKeepsValidConfigurationsOnly) {
    // Taken as a baseline because the temporary folder may already hold working copies that have
    // nothing to do with this test.
    const int workingBefore = CountWorkingFiles();
    struct Case {
        const char* name;
        const char* file;
        bool profileType;
        bool held;
    } cases[] = {
        {"valid", "valid.vcc", false, true},
        {"invalid", "invalid.vcc", false, false},
        {"not a preferences file", "other.vcc", false, false},
        {"missing", "missing.vcc", false, false},
        {"another kind", "valid.vcc", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder starts filled, so a null pointer afterwards proves that the call emptied it.
        // This differs from OpenFile: when asked for another kind, AcquireFile drops what the
        // holder had instead of leaving it alone.
        GAutoPtr<GfmAcquiredFile> holder(new GvfAcquiredProfileCompareConfig());
        mFactory.AcquireFile(holder, PathOf(c.file), c.profileType ? mProfileType : mConfigType);
        EXPECT_EQ(holder.Get() != nullptr, c.held);
        if (c.held) {
            auto* acquired = dynamic_cast<GvfAcquiredProfileCompareConfig*>(holder.Get());
            ASSERT_NE(acquired, nullptr);
            EXPECT_TRUE(acquired->IsValid());
            // The source path names the file that was asked for, not the working copy in the
            // temporary folder; a later commit goes there.
            EXPECT_EQ(acquired->GetSourcePath(), PathOf(c.file));
            EXPECT_NE(acquired->GetObject(), nullptr);
        }
        // The copy must be released before counting, since its working file lives as long as the
        // acquired object does.
        holder.Reset();
        EXPECT_EQ(CountWorkingFiles(), workingBefore) << "a dropped copy leaves no file";
    }
}

TEST_F(GvfProfileCompareConfigFileFactoryTest, AcquireNewMakesANewConfiguration) {
    GAutoPtr<GfmAcquiredFile> holder;
    // Asked for a profile, the factory leaves the empty holder empty; the same holder is then
    // filled by the request for its own kind.
    mFactory.AcquireNew(holder, mProfileType);
    EXPECT_EQ(holder.Get(), nullptr);

    mFactory.AcquireNew(holder, mConfigType);
    auto* acquired = dynamic_cast<GvfAcquiredProfileCompareConfig*>(holder.Get());
    ASSERT_NE(acquired, nullptr);
    EXPECT_TRUE(acquired->IsValid());
    // A new configuration has no source, so Commit has nowhere to write and reports false until
    // SetSourcePath names a place.
    EXPECT_TRUE(acquired->GetSourcePath().IsEmpty());
    EXPECT_FALSE(acquired->Commit()) << "no place yet";

    // Committed unchanged, the new configuration arrives whole.
    acquired->SetSourcePath(PathOf("fresh.vcc"));
    ASSERT_TRUE(acquired->Commit());
    const std::map<std::string, std::string> saved = DumpConfig("fresh.vcc");
    EXPECT_EQ(saved.at("ConfigProperties/ConfigName"), "Untitled");
    EXPECT_EQ(saved.at("ConfigProperties/NumProfiles"), "0");
    // Opened with false, that is from disk, to show that the committed file is complete enough to
    // be read back as valid.
    GvfProfileCompareConfigFile reopened(PathOf("fresh.vcc"), false);
    EXPECT_TRUE(reopened.IsValid());
}

TEST_F(GvfProfileCompareConfigFileFactoryTest, CommittedChangesReplaceTheSource) {
    const std::map<std::string, std::string> before = DumpConfig("valid.vcc");
    GAutoPtr<GfmAcquiredFile> holder;
    mFactory.AcquireFile(holder, PathOf("valid.vcc"), mConfigType);
    auto* acquired = dynamic_cast<GvfAcquiredProfileCompareConfig*>(holder.Get());
    ASSERT_NE(acquired, nullptr);
    // The change goes into the working copy. The dump that follows would differ if edits reached
    // the source before the commit.
    acquired->GetObject()->SetName(GString("Renamed"));
    EXPECT_EQ(DumpConfig("valid.vcc"), before) << "the source waits for the commit";

    ASSERT_TRUE(acquired->Commit());
    // Built from the first dump with one key replaced, so a commit that lost or altered another
    // key, such as the profile entry, would fail the comparison.
    std::map<std::string, std::string> expected = before;
    expected["ConfigProperties/ConfigName"] = "Renamed";
    EXPECT_EQ(DumpConfig("valid.vcc"), expected);

    // "valid.vcc" still exists, so the new file takes the next free name, "valid (2).vcc". The
    // source path moves along with it, which means later commits of this object would go to the
    // new file.
    ASSERT_TRUE(acquired->CommitAsNew());
    EXPECT_EQ(acquired->GetSourcePath(), PathOf("valid (2).vcc"));
    EXPECT_EQ(DumpConfig("valid (2).vcc"), expected);
}

} // namespace
