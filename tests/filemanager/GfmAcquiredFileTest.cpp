/*
 * Checks how an acquired file carries a document's changes from a private working copy back to its
 * source. EditedCopy joins a GfmAcquiredFile to an EditedFile whose Save writes given content,
 * refuses or throws, so that Commit and CommitAsNew meet a chosen outcome. FailingOperations puts
 * itself in place of the save's file operations and throws at one chosen step. The tests work on
 * real files in a scratch folder and compare contents, modes and whole listings, so that a
 * leftover temporary file is noticed too.
 */
#include "filemanager/GfmAcquiredFile.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "pdf/native/GASaveFileOperations.h"
#include "tests/core/files/NativePaths.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using scratch::Native;
using scratch::PathOf;

// Names come straight from the folder, so hidden files and links to nothing are included. A folder
// that can't be opened gives an empty set, just like an empty one.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

std::string PrivateTempFolder() {
    return Native(GPathName(-2));
}

// "tmpAcquiredFile_" with seven decimal digits and ".tmp".
bool IsWorkingCopyName(const std::string& name) {
    const std::string prefix = "tmpAcquiredFile_";
    // The length is checked first, which keeps the later offsets inside the name: 16 + 7 + 4 makes
    // 27 characters, so "tmpAcquiredFile_0001234.tmp" passes and a name with six digits fails
    // here.
    if (name.size() != prefix.size() + 7 + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + 7; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return true;
}

// The document an editor changed: saving writes its content to the working copy, or fails the
// way a document may.
class EditedFile : public GfmFile {
public:
    // kRefuses returns false and kThrows raises an exception, both before anything is written, so
    // the working copy keeps its earlier content.
    enum class Outcome { kWrites, kRefuses, kThrows };

    EditedFile(const GPathName& path, std::string content, Outcome save)
        : mPath(Native(path)), mContent(std::move(content)), mSave(save) {}

    GfmFileProperties* GetProperties() override { return nullptr; }
    const GfmFileProperties* GetProperties() const override { return nullptr; }
    bool CanSave() const override { return true; }
    bool Save() override {
        if (mSave == Outcome::kThrows)
            throw GSimpleException(GException::kGeneral);
        if (mSave == Outcome::kRefuses)
            return false;
        scratch::WriteFile(mPath, mContent, 0600);
        return true;
    }

private:
    std::string mPath;
    std::string mContent;
    Outcome mSave;
};

// The base is constructed before mFile, so GetWorkingPath can already be asked for the path that
// mFile will write to. CanSave is always true here, which means a refused commit in these tests
// has another cause.
class EditedCopy : public GfmAcquiredFile {
public:
    explicit EditedCopy(const GPathName& source, const std::string& content = "new",
                        EditedFile::Outcome save = EditedFile::Outcome::kWrites)
        : GfmAcquiredFile(source), mFile(GetWorkingPath(), content, save) {}
    EditedCopy()
        : GfmAcquiredFile(), mFile(GetWorkingPath(), "new", EditedFile::Outcome::kWrites) {}

    bool CanSave() const override { return true; }
    const GfmFile* GetFile() const override { return &mFile; }
    GfmFile* GetFile() override { return &mFile; }

private:
    EditedFile mFile;
};

// Each value except kNone matches one override of FailingOperations; kNone matches no call, so
// nothing would fail.
enum class Step { kNone, kCreateTemp, kCopy, kSync, kMode, kReplace };

const char* StepName(Step step) {
    // Without a default label, compilers can warn when a new step has no name here.
    switch (step) {
    case Step::kNone:
        return "no failure";
    case Step::kCreateTemp:
        return "creating the temporary file";
    case Step::kCopy:
        return "copying";
    case Step::kSync:
        return "syncing";
    case Step::kMode:
        return "taking the mode";
    case Step::kReplace:
        return "replacing";
    }
    return "?";
}

// The save's file operations, failing at one step like a full disk or a yanked volume would.
class FailingOperations : public GASaveFileOperations {
public:
    // Takes effect on construction and lasts until destruction, when the earlier operations are
    // put back. Tests therefore keep it in an inner scope, and nested instances would have to end
    // in reverse order.
    explicit FailingOperations(Step step) : mStep(step) { mPrevious = Install(this); }
    ~FailingOperations() override { Install(mPrevious); }

    // Like the other overrides, it fails before the real operation starts: the chosen step leaves
    // nothing behind, while the steps before it have really happened and must be undone by the
    // code under test.
    void CreateTempFile(const GPathName& pattern, GPathName& created) override {
        Fail(Step::kCreateTemp);
        GASaveFileOperations::CreateTempFile(pattern, created);
    }
    void CopyContents(const GPathName& source, const GPathName& target) override {
        Fail(Step::kCopy);
        GASaveFileOperations::CopyContents(source, target);
    }
    void SyncFile(const GPathName& path) override {
        Fail(Step::kSync);
        GASaveFileOperations::SyncFile(path);
    }
    void TakeMode(const GPathName& path, const GPathName& model) override {
        Fail(Step::kMode);
        GASaveFileOperations::TakeMode(path, model);
    }
    void ReplaceFile(const GPathName& source, const GPathName& target) override {
        Fail(Step::kReplace);
        GASaveFileOperations::ReplaceFile(source, target);
    }

    // Tells the planned failure from a commit that gave up earlier or never used the step; both
    // would return false as well.
    bool Reached() const { return mReached; }

private:
    void Fail(Step step) {
        if (step == mStep) {
            mReached = true;
            throw GSimpleException(GException::kGeneral);
        }
    }

    Step mStep;
    bool mReached = false;
    GASaveFileOperations* mPrevious = nullptr;
};

// Leaves out kNone, because the loops over this list expect a failure each time. A new step needs
// an entry here as well as an override, or it goes untested.
const Step kFailingSteps[] = {Step::kCreateTemp, Step::kCopy, Step::kSync, Step::kMode,
                              Step::kReplace};

} // namespace

TEST(GfmAcquiredFileTest, WorkingCopiesArePrivateNumberedCopiesDeletedWithTheObject) {
    scratch::ScratchFolder folder;
    const std::string source = folder.Path("Shared.vpp");
    scratch::WriteFile(source, "document bytes", 0644);
    ::chmod(source.c_str(), 0444);

    std::string firstPath;
    {
        // Two copies of one source and one without a source are alive together, so their names
        // have to differ. The source is read-only by now, and the mode 0600 expected below shows
        // that the copies don't inherit that.
        EditedCopy first(PathOf(source));
        EditedCopy second(PathOf(source));
        EditedCopy fresh;
        for (const EditedCopy* copy : {&first, &second, &fresh}) {
            const std::string working = Native(copy->GetWorkingPath());
            SCOPED_TRACE(working);
            EXPECT_EQ(Native(copy->GetWorkingPath().GetParent()), PrivateTempFolder());
            EXPECT_TRUE(IsWorkingCopyName(Native(copy->GetWorkingPath().GetFileName())));
            EXPECT_EQ(scratch::ModeOf(working), 0600u) << "the user's alone, and writable";
        }
        EXPECT_EQ(scratch::ModeOf(PrivateTempFolder()), 0700u);
        EXPECT_NE(first.GetWorkingPath(), second.GetWorkingPath());
        EXPECT_EQ(scratch::ReadFile(Native(first.GetWorkingPath())), "document bytes");
        EXPECT_EQ(scratch::ReadFile(Native(fresh.GetWorkingPath())), "");
        EXPECT_TRUE(fresh.GetSourcePath().IsEmpty());
        // Kept outside the scope, since the deletion can only be checked once the object is gone.
        firstPath = Native(first.GetWorkingPath());
    }
    EXPECT_FALSE(scratch::Exists(firstPath));
    EXPECT_EQ(scratch::ReadFile(source), "document bytes");
}

TEST(GfmAcquiredFileTest, AFailedAcquisitionLeavesNoWorkingFile) {
    scratch::ScratchFolder folder;
    // The name exists but leads nowhere, so acquiring it fails. A path that doesn't exist at all
    // is accepted and starts with an empty working copy, as the test of a missing source shows.
    const std::string dangling = folder.Path("Gone.vpp");
    ASSERT_EQ(::symlink(folder.Path("nowhere.vpp").c_str(), dangling.c_str()), 0);
    const std::set<std::string> before = Listing(PrivateTempFolder());
    // When a constructor throws, the destructor of that object doesn't run, so the half-made
    // working file has to be removed on the way out of the construction.
    EXPECT_THROW(EditedCopy copy(PathOf(dangling)), GException);
    EXPECT_EQ(Listing(PrivateTempFolder()), before);
}

TEST(GfmAcquiredFileTest, CommitReplacesTheSourceAndKeepsItsMode) {
    scratch::ScratchFolder folder;
    const std::string source = folder.Path("List.vpp");
    // The mode differs from the 0600 of working copies, so finding 0640 after the commit shows
    // that it was taken from the old file.
    scratch::WriteFile(source, "old", 0640);
    EditedCopy copy(PathOf(source), "new content");
    // A reader that has the old file open keeps reading the old file: it is replaced whole,
    // never rewritten in place.
    const int reader = ::open(source.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    ASSERT_TRUE(copy.Commit());
    EXPECT_EQ(scratch::ReadFile(source), "new content");
    EXPECT_EQ(scratch::ModeOf(source), 0640u);
    char bytes[8] = {};
    // The descriptor was opened before the commit. Had the file been rewritten in place, this read
    // would fill all eight bytes with "new cont" instead of returning the three of "old".
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 3);
    EXPECT_EQ(std::string(bytes, 3), "old");
    ::close(reader);
    // The exact listing also proves that no temporary file stays beside the source.
    EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{"List.vpp"});
    EXPECT_EQ(Native(copy.GetSourcePath()), source);
}

TEST(GfmAcquiredFileTest, CommitCreatesAMissingSourceAndFollowsLinks) {
    scratch::ScratchFolder folder;
    {
        // The folder is missing as well as the file, so the commit has to create both.
        const std::string missing = folder.Path("New Folder/New.vpp");
        EditedCopy copy(PathOf(missing), "first save");
        EXPECT_EQ(scratch::ReadFile(Native(copy.GetWorkingPath())), "");
        ASSERT_TRUE(copy.Commit());
        EXPECT_EQ(scratch::ReadFile(missing), "first save");
    }
    {
        ::mkdir(folder.Path("versions").c_str(), 0700);
        const std::string target = folder.Path("versions/List.vpp");
        const std::string link = folder.Path("Current.vpp");
        scratch::WriteFile(target, "old");
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        EditedCopy copy(PathOf(link), "through the link");
        EXPECT_EQ(scratch::ReadFile(Native(copy.GetWorkingPath())), "old");
        ASSERT_TRUE(copy.Commit());
        struct stat st {};
        // lstat looks at the link itself, where stat would follow it. A commit that replaced the
        // link would leave a regular file here and "old" in the versions folder.
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
        EXPECT_EQ(scratch::ReadFile(target), "through the link");
    }
}

TEST(GfmAcquiredFileTest, RefusedCommitsLeaveEverythingAsItWas) {
    enum class Setup { kNoSource, kReadOnlyFolder, kReadOnlyFile, kSaveRefused, kSaveThrows };
    const struct {
        const char* name;
        Setup setup;
        bool asNewRefused; // a file of its own beside the source would be fine
    } cases[] = {
        {"a new document without a place", Setup::kNoSource, true},
        {"inside a folder listed read-only", Setup::kReadOnlyFolder, true},
        {"a file without the owner's write right", Setup::kReadOnlyFile, false},
        {"the document refuses to save", Setup::kSaveRefused, true},
        {"the document's save throws", Setup::kSaveThrows, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        ::mkdir(folder.Path("Locked").c_str(), 0700);
        const std::string source = folder.Path("Locked/List.vpp");
        scratch::WriteFile(source, "old", c.setup == Setup::kReadOnlyFile ? 0444 : 0644);
        const EditedFile::Outcome save =
            c.setup == Setup::kSaveRefused  ? EditedFile::Outcome::kRefuses
            : c.setup == Setup::kSaveThrows ? EditedFile::Outcome::kThrows
                                            : EditedFile::Outcome::kWrites;
        // The folder's own mode still allows writing, so the refusal in this case comes from the
        // list alone.
        if (c.setup == Setup::kReadOnlyFolder)
            GfmReadOnlyFiles::Instance().SetReadOnly(PathOf(folder.Path("Locked")), true);
        {
            std::unique_ptr<EditedCopy> copy =
                c.setup == Setup::kNoSource
                    ? std::make_unique<EditedCopy>()
                    : std::make_unique<EditedCopy>(PathOf(source), "new", save);
            // This also covers the save that throws: the exception must end inside Commit and come
            // out as false.
            EXPECT_FALSE(copy->Commit());
            // The read-only file is left out because a new file beside it could succeed, and "List
            // (2).vpp" would then upset the listing below.
            if (c.asNewRefused) {
                EXPECT_FALSE(copy->CommitAsNew());
            }
        }
        // The list is shared by the whole process, so the entry would outlast this case and its
        // scratch folder. Clearing it for the other cases as well keeps the loop simple.
        GfmReadOnlyFiles::Instance().SetReadOnly(PathOf(folder.Path("Locked")), false);
        EXPECT_EQ(scratch::ReadFile(source), "old");
        EXPECT_EQ(Listing(folder.Path("Locked")), std::set<std::string>{"List.vpp"});
    }
}

TEST(GfmAcquiredFileTest, ACommitFailingAtAnyStepLeavesTheFileUnchanged) {
    for (const Step step : kFailingSteps) {
        SCOPED_TRACE(StepName(step));
        scratch::ScratchFolder folder;
        const std::string source = folder.Path("List.vpp");
        scratch::WriteFile(source, "old", 0640);
        EditedCopy copy(PathOf(source), "new");
        {
            // The scope ends before the second Commit, which therefore runs with the real
            // operations again.
            FailingOperations failing(step);
            EXPECT_FALSE(copy.Commit());
            EXPECT_TRUE(failing.Reached());
        }
        EXPECT_EQ(scratch::ReadFile(source), "old");
        EXPECT_EQ(scratch::ModeOf(source), 0640u);
        EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{"List.vpp"});
        // Once the disk is back, the same working copy goes in.
        EXPECT_TRUE(copy.Commit());
        // A failed commit must leave the object usable: the edited content isn't lost, and the
        // same source can be tried again.
        EXPECT_EQ(scratch::ReadFile(source), "new");
    }
}

TEST(GfmAcquiredFileTest, CommitAsNewNumbersTheNameAndNeverOverwrites) {
    struct Case {
        std::vector<std::string> existing;
        std::string danglingLink; // a name taken by a link to nothing, or empty
        std::string source;
        std::string expected;
    };
    // The number goes before the last extension, or at the end if there is none, and counts up
    // from 2 to the first free name. A number already there is continued: "Plan (2).vpp" leads to
    // "Plan (3).vpp", neither to "Plan (2) (2).vpp" nor back to the free "Plan.vpp". A source name
    // that is still free is used unchanged.
    const Case cases[] = {
        // The X of the name is a letter of the name, not a place for digits.
        {{"PDFX-4.vpp"}, "", "PDFX-4.vpp", "PDFX-4 (2).vpp"},
        {{"Copy_XXXXX.vpp"}, "", "Copy_XXXXX.vpp", "Copy_XXXXX (2).vpp"},
        {{"Plan.vpp", "Plan (2).vpp"}, "", "Plan.vpp", "Plan (3).vpp"},
        {{"Plan (2).vpp"}, "", "Plan (2).vpp", "Plan (3).vpp"},
        {{"Plan.vpp"}, "Plan (2).vpp", "Plan.vpp", "Plan (3).vpp"},
        {{"Notes"}, "", "Notes", "Notes (2)"},
        {{"a.b.vpp"}, "", "a.b.vpp", "a.b (2).vpp"},
        {{}, "", "Fresh.vpp", "Fresh.vpp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        scratch::ScratchFolder folder;
        std::set<std::string> expectedListing;
        for (const std::string& name : c.existing) {
            scratch::WriteFile(folder.Path(name), "kept " + name);
            expectedListing.insert(name);
        }
        // A test for existence that follows links would call this name free, yet it is taken and
        // the link must survive. The listing below therefore expects it too.
        if (!c.danglingLink.empty()) {
            ASSERT_EQ(
                ::symlink(folder.Path("nowhere").c_str(), folder.Path(c.danglingLink).c_str()), 0);
            expectedListing.insert(c.danglingLink);
        }
        EditedCopy copy(PathOf(folder.Path(c.source)), "saved as new");
        ASSERT_TRUE(copy.CommitAsNew());
        // After success the object's source is the new file, no longer the one it was acquired
        // from.
        EXPECT_EQ(Native(copy.GetSourcePath()), folder.Path(c.expected));
        EXPECT_EQ(scratch::ReadFile(folder.Path(c.expected)), "saved as new");
        // Each file holds its own name, so an overwritten or exchanged file shows up in its
        // content.
        for (const std::string& name : c.existing)
            EXPECT_EQ(scratch::ReadFile(folder.Path(name)), "kept " + name);
        expectedListing.insert(c.expected);
        EXPECT_EQ(Listing(folder.Path()), expectedListing);
    }
}

TEST(GfmAcquiredFileTest, ACommitAsNewFailingAtAnyStepLeavesNoNewFile) {
    for (const Step step : kFailingSteps) {
        SCOPED_TRACE(StepName(step));
        scratch::ScratchFolder folder;
        const std::string source = folder.Path("List.vpp");
        scratch::WriteFile(source, "old");
        EditedCopy copy(PathOf(source), "new");
        {
            FailingOperations failing(step);
            // The source name is taken, so success would have made "List (2).vpp". If that name is
            // reserved before the failing step, the reservation must go too, or the listing below
            // would show it.
            EXPECT_FALSE(copy.CommitAsNew());
            EXPECT_TRUE(failing.Reached());
        }
        // The source path may move to the new name only after the last step has succeeded;
        // otherwise a later Commit would aim at a file that was never made.
        EXPECT_EQ(Native(copy.GetSourcePath()), source);
        EXPECT_EQ(scratch::ReadFile(source), "old");
        EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{"List.vpp"});
    }
}
