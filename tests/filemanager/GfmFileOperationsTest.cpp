// The file operations of the file database in a scratch folder: what they leave on the disk, in
// the tree and in the notifications, the naming rules, deletion into the desktop trash (listed by
// trash-list) and folders with links that lead out of the tree.
#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace gfmtest;

namespace {

// Documents of their own kind ("odoc", the "tdoc" text form) whose client can acquire them, so
// that names can be changed and committed.
class OpsFile : public GfmFile {
public:
    OpsFile(const FileTypeEntry* type, const std::string& path, std::string name)
        : mPath(path), mProperties(type, std::move(name)) {}
    GfmFileProperties* GetProperties() override { return &mProperties; }
    const GfmFileProperties* GetProperties() const override { return &mProperties; }
    bool CanSave() const override { return true; }
    // Writes the current name back in the form NameIn reads: the "TDOC" line, then the name on a
    // line of its own. The path is the working copy, as OpsCopy passes it in.
    bool Save() override {
        GString name;
        mProperties.GetName(name);
        scratch::WriteFile(mPath, "TDOC\n" + Utf8(name) + "\n", 0600);
        return true;
    }

private:
    std::string mPath;
    TestProperties mProperties;
};

// The header takes 5 bytes, so the name starts at offset 5 and ends before the next line break. In
// "TDOC\nProfile\n" the break is at 12, which gives 7 characters, "Profile". Bytes without the
// header and documents with an empty name both yield an empty string.
std::string NameIn(const std::string& bytes) {
    if (bytes.compare(0, 5, "TDOC\n") != 0)
        return std::string();
    const size_t end = bytes.find('\n', 5);
    return bytes.substr(5, end == std::string::npos ? std::string::npos : end - 5);
}

// The working copy of a document. The base class is constructed first, so GetWorkingPath can
// already be used to initialise mFile, and the name is read from the working copy instead of the
// source.
class OpsCopy : public GfmAcquiredFile {
public:
    OpsCopy(const FileTypeEntry* type, const GPathName& source)
        : GfmAcquiredFile(source),
          mFile(type, Utf8(GetWorkingPath().GetString()),
                NameIn(scratch::ReadFile(Utf8(GetWorkingPath().GetString())))) {}
    // A new document starts without a name; the database supplies one, as the "Untitled" cases
    // below show.
    explicit OpsCopy(const FileTypeEntry* type)
        : GfmAcquiredFile(), mFile(type, Utf8(GetWorkingPath().GetString()), "") {}
    bool CanSave() const override { return true; }
    const GfmFile* GetFile() const override { return &mFile; }
    GfmFile* GetFile() override { return &mFile; }

private:
    OpsFile mFile;
};

class OpsClient : public GfmFileBaseFactoryClient {
public:
    // Accepts whatever carries the header, even when the name is empty, and leaves out untouched
    // on refusal.
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override {
        const std::string bytes = scratch::ReadFile(Utf8(path.GetString()));
        if (bytes.compare(0, 5, "TDOC\n") != 0)
            return false;
        out = GAutoPtr<GfmFile>(new TestFile(type, NameIn(bytes)));
        return true;
    }
    void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) override {
        out = GAutoPtr<GfmAcquiredFile>(new OpsCopy(type));
    }
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override {
        // Stricter than OpenFile: a document whose name is empty is not acquired either, and out
        // then stays as the caller passed it.
        if (NameIn(scratch::ReadFile(Utf8(path.GetString()))).empty())
            return;
        out = GAutoPtr<GfmAcquiredFile>(new OpsCopy(type, path));
    }
};

// Registers the kind and its client once for the whole test binary. The entry is handed over to
// the registry, so it is looked up again by its extension, and the client is registered for that
// pointer, which is also the one the tests pass to AddRoot.
const FileTypeEntry* OpsKind() {
    static const FileTypeEntry* kind = [] {
        AddFileType(
            GAutoPtr<FileTypeEntry>(new FileTypeEntry(-1, GString("Ops documents"), GString("odoc"),
                                                      GBuffer("????"), GBuffer("????"), 7703)));
        const FileTypeEntry* made = FileTypeForExtension(GString("odoc"));
        GfmFactoryClientRegistry::Instance().Register(
            made, GAutoPtr<GfmFileBaseFactoryClient>(new OpsClient()), true);
        return made;
    }();
    return kind;
}

// One notification: its code and the kind of the tree change pending at that moment, or -1 when
// there was none.
struct Seen {
    int32_t code;
    int32_t kind;
};

class GfmFileOperationsRecorder : public GObserverT<> {
public:
    explicit GfmFileOperationsRecorder(GfmFileDatabase& database) : mDatabase(database) {}
    void Update(Subject*, int32_t hint) override {
        // The pending change is asked for while the notification is being delivered, so that its
        // kind is stored together with the code it belongs to.
        const GTreeChange* change = mDatabase.GetPendingChange();
        mSeen.push_back({hint, change ? change->mKind : -1});
    }
    // The kinds of the changes announced with 10, in order.
    std::vector<int32_t> Changes() const {
        std::vector<int32_t> kinds;
        for (const Seen& seen : mSeen) {
            if (seen.code == GfmFileDatabase::kTreeChanged)
                kinds.push_back(seen.kind);
        }
        return kinds;
    }
    // The comparison counts as 1 or 0, so n ends as the number of notifications with this code.
    int Count(int32_t code) const {
        int n = 0;
        for (const Seen& seen : mSeen)
            n += seen.code == code;
        return n;
    }
    GfmFileDatabase& mDatabase;
    std::vector<Seen> mSeen;
};

// Returns the names sorted and without "." and "..". Comparing the whole set also catches
// leftovers such as half-made copies, which a check for single files would miss.
std::set<std::string> GfmFileOperationsListing(const std::string& folder) {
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

// The display names of the children in tree order; a null node yields an empty list.
std::vector<std::string> EntryNames(GTreeNode* node) {
    std::vector<std::string> names;
    for (int32_t i = 0; node && i < node->GetChildren().GetCount(); ++i) {
        GString name;
        EntryOfNode(node->GetChildren()[i])->GetName(name);
        names.push_back(Utf8(name));
    }
    return names;
}

// Collects the standard output until the end of the pipe. The exit status is not looked at, and a
// command that cannot be started gives an empty string.
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        ::pclose(pipe);
    }
    return out;
}

// Builds a tree path from the root downwards: {0, 0} is the first position in the first root, {1,
// 0} the first in the second. As a target, the last index is the place where the entry is to go.
GTreePath At(std::initializer_list<int32_t> indexes) {
    GTreePath path;
    for (int32_t index : indexes)
        path.Append(index);
    return path;
}

class GfmFileOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpsKind();
        mRoot = mFolder.Path("root");
        ::mkdir(mRoot.c_str(), 0755);
    }

    void AddDocument(const std::string& file, const std::string& name) {
        WriteDocument(mRoot + "/" + file, name);
    }

    // The database over the root, observed by the recorder.
    void Open() {
        // The root is added before the recorder is attached, so reading the folder in is not
        // recorded. Files a test needs in the tree are therefore written before Open, or followed
        // by a resync.
        mDatabase.AddRoot(Path(mRoot), OpsKind(), GPathName(), false);
        mDatabase.Attach(&mRecorder, 0);
        mRecorder.mSeen.clear();
    }

    // The recorder is declared after the database and so is destroyed before it; detaching here
    // keeps the database from holding an observer that is gone.
    void TearDown() override { mDatabase.Detach(&mRecorder); }

    GTreeNode* Top() { return mDatabase.GetTopLevelNode(0); }
    // A path that is not in the tree fails the test but does not stop it. Index paths shift when
    // entries come or go, so the tests look them up again after a change.
    GTreePath Find(const std::string& path) {
        GTreePath at;
        EXPECT_TRUE(mDatabase.FindIndexPathOf(Path(path), at)) << path;
        return at;
    }

    scratch::ScratchFolder mFolder;
    std::string mRoot;
    GfmFileDatabase mDatabase;
    GfmFileOperationsRecorder mRecorder{mDatabase};
};

} // namespace

TEST_F(GfmFileOperationsTest, NewDocumentsAndFoldersGetFreeNames) {
    AddDocument("profile.odoc", "Profile");
    Open();
    // The cases build on each other, as the documents made earlier stay: the second "Profile"
    // finds "Profile (2)" taken and becomes "Profile (3)". "Report (007)" is free and is kept as
    // given, so its number is not rewritten.
    struct Case {
        const char* given;
        const char* expected;
    } const cases[] = {
        {"Profile", "Profile (2)"}, {"Profile", "Profile (3)"},       {"", "Untitled"},
        {"", "Untitled (2)"},       {"Report (007)", "Report (007)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        mRecorder.mSeen.clear();
        GPathName made;
        ASSERT_TRUE(mDatabase.NewFile(At({0, 0}), Text(c.given), made));
        // The free name has to stand in the document itself as well as in the tree entry checked
        // below.
        EXPECT_EQ(NameIn(scratch::ReadFile(Utf8(made.GetString()))), c.expected);
        ASSERT_FALSE(mDatabase.FindFile(made).IsNull());
        GString name;
        mDatabase.FindFile(made)->GetName(name);
        EXPECT_EQ(Utf8(name), c.expected);
        EXPECT_EQ(mRecorder.Changes(), std::vector<int32_t>{GTreeChange::kInsert});
    }
    // The one document from the start and the five from the cases.
    EXPECT_EQ(GfmFileOperationsListing(mRoot).size(), 6u) << "one file per new document";

    GPathName folder;
    // Characters that cannot stand in a file name become underscores, and the search for a free
    // name runs on the result: the second folder collides with "a_b_c" and gets " (2)".
    ASSERT_TRUE(mDatabase.NewFolder(At({0, 0}), Text("a/b:c"), folder));
    EXPECT_EQ(Utf8(folder.GetFileName()), "a_b_c");
    ASSERT_TRUE(mDatabase.NewFolder(At({0, 0}), Text("a/b:c"), folder));
    EXPECT_EQ(Utf8(folder.GetFileName()), "a_b_c (2)");
    EXPECT_TRUE(scratch::Exists(Utf8(folder.GetString())));

    GPathName none;
    EXPECT_FALSE(mDatabase.NewFile(At({0, 99}), Text("X"), none)) << "a position past the end";
    EXPECT_FALSE(mDatabase.NewFile(At({5, 0}), Text("X"), none)) << "no such folder";
}

TEST_F(GfmFileOperationsTest, ALinkIsNamedAfterItsDocumentFileSafe) {
    AddDocument("doc.odoc", "A/B*C");
    ::mkdir((mRoot + "/links").c_str(), 0755);
    Open();
    const GTreePath doc = Find(mRoot + "/doc.odoc");
    const GTreePath links = Find(mRoot + "/links");
    GPathName link;
    // The target is position 0 inside the links folder, hence its two indexes followed by 0.
    ASSERT_TRUE(mDatabase.CreateLink(At({links[0], links[1], 0}), doc, link));
    // The link takes the name of the document, "A/B*C", and not that of its file, "doc".
    EXPECT_EQ(Utf8(link.GetFileName()), "A_B_C.ln_");
    // The second link goes through the other call and has to follow the same naming; its number
    // stands before the extension.
    ASSERT_TRUE(mDatabase.LinkIntoFolder(Path(mRoot + "/links"), Path(mRoot + "/doc.odoc")));
    EXPECT_EQ(GfmFileOperationsListing(mRoot + "/links"),
              (std::set<std::string>{"A_B_C.ln_", "A_B_C (2).ln_"}));
    const GSharedObject<GfmFileLink> made = mDatabase.FindLink(link);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(Utf8(made->GetOriginal().GetString()), mRoot + "/doc.odoc");
    // One insertion for each of the two links, whichever call made it.
    EXPECT_EQ(mRecorder.Changes(),
              (std::vector<int32_t>{GTreeChange::kInsert, GTreeChange::kInsert}));
}

TEST_F(GfmFileOperationsTest, DroppingOntoItselfMovesNothingButCopiesADuplicate) {
    AddDocument("a.odoc", "A");
    AddDocument("b.odoc", "B");
    Open();
    struct Case {
        const char* name;
        bool move;
        int32_t to;
        bool changesDisk;
    } const cases[] = {
        {"move onto itself", true, 0, false},
        {"move just after itself", true, 1, false},
        {"copy just after itself", false, 1, true},
        {"copy onto itself", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up anew for each case, because the copy dropped onto the entry in the last case
        // pushes it down by one.
        const GTreePath from = Find(mRoot + "/a.odoc");
        const size_t before = GfmFileOperationsListing(mRoot).size();
        mRecorder.mSeen.clear();
        GPathName out;
        GTreePath to(from);
        // The target is a gap between siblings: offset 0 is the place before the entry, offset 1
        // the place right behind it. For a move both mean that the entry stays where it is.
        to[1] = from[1] + c.to;
        // A move that changes nothing still reports success; that it did nothing shows in the
        // unchanged listing and the absence of notifications.
        ASSERT_TRUE(c.move ? mDatabase.MoveEntry(from, to, out)
                           : mDatabase.CopyEntryAt(from, to, out));
        EXPECT_EQ(GfmFileOperationsListing(mRoot).size(), before + (c.changesDisk ? 1 : 0));
        EXPECT_EQ(mRecorder.mSeen.empty(), !c.changesDisk);
        if (c.changesDisk) {
            EXPECT_NE(Utf8(out.GetString()), mRoot + "/a.odoc");
            EXPECT_FALSE(mDatabase.FindFile(out).IsNull()) << "the duplicate has its entry";
        }
    }
    // Starting from A, B, the copy behind the entry gives A, A (2), B. The copy onto the entry
    // then goes in at its own place, which gives A (3), A, A (2), B.
    EXPECT_EQ(EntryNames(Top()), (std::vector<std::string>{"A (3)", "A", "A (2)", "B"}))
        << "the copies stand where they were dropped";
    EXPECT_TRUE(scratch::Exists(mRoot + "/A (2).odoc"));
    EXPECT_TRUE(scratch::Exists(mRoot + "/A (3).odoc"));
}

TEST_F(GfmFileOperationsTest, AMoveCarriesFileEntryAndLinksIntoTheOtherFolder) {
    ::mkdir((mRoot + "/sub").c_str(), 0755);
    ::mkdir((mRoot + "/links").c_str(), 0755);
    AddDocument("doc.odoc", "Doc");
    Open();
    // Made through the database and not written by hand, so that the link is known to it and can
    // follow the move.
    ASSERT_TRUE(mDatabase.LinkIntoFolder(Path(mRoot + "/links"), Path(mRoot + "/doc.odoc")));
    mRecorder.mSeen.clear();
    const GTreePath from = Find(mRoot + "/doc.odoc");
    const GTreePath sub = Find(mRoot + "/sub");
    GPathName out;
    ASSERT_TRUE(mDatabase.MoveEntry(from, At({sub[0], sub[1], 0}), out));
    EXPECT_EQ(Utf8(out.GetString()), mRoot + "/sub/Doc.odoc") << "the file takes the name";
    EXPECT_FALSE(scratch::Exists(mRoot + "/doc.odoc"));
    EXPECT_EQ(NameIn(scratch::ReadFile(mRoot + "/sub/Doc.odoc")), "Doc");
    EXPECT_TRUE(mDatabase.FindFile(Path(mRoot + "/doc.odoc")).IsNull());
    EXPECT_FALSE(mDatabase.FindFile(out).IsNull());
    // Just the first change is compared; it has to be the move itself, whatever the update of the
    // link announces afterwards.
    EXPECT_EQ(mRecorder.Changes().front(), GTreeChange::kMove);
    // The link file was named after the document when it was made and stays where it is; what
    // changes is the original it points to, in memory and on the disk.
    const GSharedObject<GfmFileLink> link = mDatabase.FindLink(Path(mRoot + "/links/Doc.ln_"));
    ASSERT_FALSE(link.IsNull());
    EXPECT_EQ(Utf8(link->GetOriginal().GetString()), mRoot + "/sub/Doc.odoc");
    EXPECT_FALSE(link->IsBroken());
    EXPECT_NE(scratch::ReadFile(mRoot + "/links/Doc.ln_").find(mRoot + "/sub/Doc.odoc"),
              std::string::npos)
        << "the link file follows";

    SCOPED_TRACE("a folder of another kind refuses");
    const std::string other = mFolder.Path("other");
    ::mkdir(other.c_str(), 0755);
    mDatabase.AddRoot(Path(other), TestKind(), GPathName(), false);
    const GTreePath moved = Find(mRoot + "/sub/Doc.odoc");
    // Cleared after the second root was added, so that the empty list below speaks for the refused
    // move alone.
    mRecorder.mSeen.clear();
    EXPECT_FALSE(mDatabase.MoveEntry(moved, At({1, 0}), out));
    EXPECT_TRUE(scratch::Exists(mRoot + "/sub/Doc.odoc"));
    EXPECT_TRUE(mRecorder.mSeen.empty());

    SCOPED_TRACE("a folder never goes into itself");
    const GTreePath folder = Find(mRoot + "/sub");
    // The target is the first position inside the folder that is being copied. The listing after
    // it shows that the refusal comes before anything is written, as no partial copy is left
    // inside.
    EXPECT_FALSE(mDatabase.CopyEntryAt(folder, At({folder[0], folder[1], 0}), out));
    EXPECT_EQ(GfmFileOperationsListing(mRoot + "/sub"), std::set<std::string>{"Doc.odoc"});
}

TEST_F(GfmFileOperationsTest, RenamingChangesTheDocumentAndItsFileWhenTheNameIsFree) {
    AddDocument("a.odoc", "A");
    AddDocument("Taken.odoc", "Other");
    ::mkdir((mRoot + "/links").c_str(), 0755);
    Open();
    ASSERT_TRUE(mDatabase.LinkIntoFolder(Path(mRoot + "/links"), Path(mRoot + "/a.odoc")));
    // The cases depend on their order: the first turns a.odoc into Fresh.odoc, which the second
    // and, through the link, the third go on with. In the second, the name "Taken" is free among
    // the documents but Taken.odoc exists, so the document is renamed and its file is not.
    struct Case {
        const char* name;
        const char* through;
        const char* newName;
        const char* fileAfter;
    } const cases[] = {
        {"a free name renames the file", "/a.odoc", "Fresh", "/Fresh.odoc"},
        {"a taken file name keeps the file", "/Fresh.odoc", "Taken", "/Fresh.odoc"},
        {"a link renames its original", "/links/A.ln_", "Linked", "/Linked.odoc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GTreePath at = Find(mRoot + c.through);
        GPathName out;
        ASSERT_TRUE(mDatabase.RenameEntryAt(at, Text(c.newName), out));
        EXPECT_EQ(NameIn(scratch::ReadFile(mRoot + c.fileAfter)), c.newName);
        EXPECT_FALSE(mDatabase.FindFile(Path(mRoot + c.fileAfter)).IsNull());
    }
    EXPECT_TRUE(scratch::Exists(mRoot + "/links/A.ln_")) << "the link keeps its own file";
    // The file that was in the way must not have been overwritten by the second case.
    EXPECT_EQ(NameIn(scratch::ReadFile(mRoot + "/Taken.odoc")), "Other");
    GPathName out;
    // An empty name is refused when renaming, whereas a new document without a name becomes
    // "Untitled".
    EXPECT_FALSE(mDatabase.RenameEntryAt(Find(mRoot + "/Taken.odoc"), GString(), out));

    SCOPED_TRACE("a folder");
    ::mkdir((mRoot + "/old").c_str(), 0755);
    WriteDocument(mRoot + "/old/in.odoc", "In");
    // The folder and its document were written directly to the disk, so the tree learns of them
    // through this resync; without it the lookup of "/old" would fail.
    mDatabase.ResyncRootsContaining(Path(mRoot));
    ASSERT_TRUE(mDatabase.RenameEntryAt(Find(mRoot + "/old"), Text("new:er"), out));
    EXPECT_EQ(Utf8(out.GetString()), mRoot + "/new_er");
    // The document inside has to be found under the new path, so renaming a folder also has to
    // reach the entries below it.
    EXPECT_FALSE(mDatabase.FindFile(Path(mRoot + "/new_er/in.odoc")).IsNull());
    EXPECT_FALSE(scratch::Exists(mRoot + "/old"));
}

TEST_F(GfmFileOperationsTest, DeletedFilesGoToTheTrashWithOrWithoutTheirLinks) {
    QZV_NEED_TOOLS("trash-list");
    ::mkdir((mRoot + "/links").c_str(), 0755);
    AddDocument("keep.odoc", "Keep");
    AddDocument("gone.odoc", "Gone");
    Open();
    ASSERT_TRUE(mDatabase.LinkIntoFolder(Path(mRoot + "/links"), Path(mRoot + "/keep.odoc")));
    ASSERT_TRUE(mDatabase.LinkIntoFolder(Path(mRoot + "/links"), Path(mRoot + "/gone.odoc")));
    mRecorder.mSeen.clear();

    // The second argument decides about the links to the file: false leaves them in place, now
    // broken, and true deletes them along with the file.
    ASSERT_TRUE(mDatabase.Delete(Path(mRoot + "/keep.odoc"), false));
    EXPECT_FALSE(scratch::Exists(mRoot + "/keep.odoc"));
    EXPECT_EQ(mRecorder.Changes().front(), GTreeChange::kRemove);
    const GSharedObject<GfmFileLink> broken = mDatabase.FindLink(Path(mRoot + "/links/Keep.ln_"));
    ASSERT_FALSE(broken.IsNull()) << "without links the link stays";
    EXPECT_TRUE(broken->IsBroken());

    ASSERT_TRUE(mDatabase.Delete(Path(mRoot + "/gone.odoc"), true));
    EXPECT_FALSE(scratch::Exists(mRoot + "/links/Gone.ln_")) << "with links the link goes too";
    EXPECT_TRUE(mDatabase.FindLink(Path(mRoot + "/links/Gone.ln_")).IsNull());

    const std::string trashed = RunCommand("trash-list 2>/dev/null");
    for (const char* file : {"/keep.odoc", "/gone.odoc", "/links/Gone.ln_"}) {
        SCOPED_TRACE(file);
        // The space before and the line break after make the search match a complete path, so a
        // longer path that merely contains this one does not count.
        EXPECT_NE(trashed.find(" " + mRoot + file + "\n"), std::string::npos) << trashed;
    }

    SCOPED_TRACE("only a link is deleted as a link; read-only entries stay");
    // The links folder is an entry of the tree but not a link, so DeleteLink refuses it, while the
    // next line shows that a broken link can still be deleted.
    EXPECT_FALSE(mDatabase.DeleteLink(Path(mRoot + "/links")));
    EXPECT_TRUE(mDatabase.DeleteLink(Path(mRoot + "/links/Keep.ln_")));
    // The read-only marks are kept in one object for the whole process, so the mark is taken back
    // below and does not reach into later tests.
    GfmReadOnlyFiles::Instance().SetReadOnly(Path(mRoot + "/links"), true);
    EXPECT_FALSE(mDatabase.Delete(Path(mRoot + "/links"), false));
    GfmReadOnlyFiles::Instance().SetReadOnly(Path(mRoot + "/links"), false);
    EXPECT_TRUE(scratch::Exists(mRoot + "/links"));
}

TEST_F(GfmFileOperationsTest, ExportedFoldersKeepToThirtyOneCharacters) {
    const std::string longName = "A folder name of forty characters, about";
    ::mkdir((mRoot + "/" + longName).c_str(), 0755);
    WriteDocument(mRoot + "/" + longName + "/x.odoc", "Is?Named");
    Open();
    const std::string target = mFolder.Path("export");
    ::mkdir(target.c_str(), 0755);
    // The name has 40 characters and is cut to its first 31, "A folder name of forty characte".
    const std::string cut = longName.substr(0, 31);
    ASSERT_TRUE(mDatabase.Export(Path(mRoot + "/" + longName), Path(target), false));
    ASSERT_TRUE(mDatabase.Export(Path(mRoot + "/" + longName), Path(target), false));
    // The number counts towards the limit: the second export keeps 27 characters and adds the 4 of
    // " (2)", which makes 31 again.
    EXPECT_EQ(GfmFileOperationsListing(target),
              (std::set<std::string>{cut, cut.substr(0, 27) + " (2)"}));
    EXPECT_EQ(GfmFileOperationsListing(target + "/" + cut), std::set<std::string>{"Is_Named.odoc"});
    // The exported file is named after the document, with "?" replaced by an underscore, but the
    // name inside the document stays as it was.
    EXPECT_EQ(NameIn(scratch::ReadFile(target + "/" + cut + "/Is_Named.odoc")), "Is?Named");
}

TEST_F(GfmFileOperationsTest, ImportsTellWhyTheyFail) {
    ::mkdir((mRoot + "/sub").c_str(), 0755);
    AddDocument("doc.odoc", "Doc");
    const std::string outside = mFolder.Path("outside");
    ::mkdir(outside.c_str(), 0755);
    WriteDocument(outside + "/In.odoc", "Doc");
    scratch::WriteFile(outside + "/plain.txt", "not a document");
    // Nothing ever writes to this pipe, so opening it for reading in the usual way would block.
    // The import has to recognise it as no regular file before reading it.
    ASSERT_EQ(::mkfifo((outside + "/pipe.odoc").c_str(), 0600), 0);
    Open();
    // The folder the file goes into, as its first child; the root is "".
    struct Case {
        const char* name;
        std::string file;
        std::string into;
        bool readOnly;
        bool imported;
        // The reason handed back: 0 for success, 1 when the source cannot be used, 2 when the
        // target folder is read-only, 3 when the target is not a folder.
        int32_t failure;
    } const cases[] = {
        {"a document", outside + "/In.odoc", "", false, true, 0},
        {"not a document", outside + "/plain.txt", "", false, false, 1},
        {"a FIFO", outside + "/pipe.odoc", "", false, false, 1},
        {"missing", outside + "/none.odoc", "", false, false, 1},
        {"into a read-only folder", outside + "/In.odoc", "/sub", true, false, 2},
        {"into a document", outside + "/In.odoc", "/doc.odoc", false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each case, so the mark is also taken away again for the cases after the read-only
        // one.
        GfmReadOnlyFiles::Instance().SetReadOnly(Path(mRoot + "/sub"), c.readOnly);
        mRecorder.mSeen.clear();
        GPathName out;
        // Starts at a value that none of the cases expects, so a successful import has to write
        // its 0 as well.
        int32_t failure = -1;
        // The first part names the folder, {0} being the root itself, and the appended 0 the first
        // position in it. For "/doc.odoc" this makes a position inside a document, which is what
        // the last case needs.
        GTreePath to = c.into.empty() ? At({0}) : Find(mRoot + c.into);
        to.Append(0);
        EXPECT_EQ(mDatabase.ImportFile(Path(c.file), to, out, failure), c.imported);
        EXPECT_EQ(failure, c.failure);
        // The import is announced once when it succeeds and not at all when it is refused.
        EXPECT_EQ(mRecorder.Count(GfmFileDatabase::kImporting), c.imported ? 1 : 0);
    }
    GfmReadOnlyFiles::Instance().SetReadOnly(Path(mRoot + "/sub"), false);
    // The root already holds a document named "Doc" in doc.odoc, so the imported one becomes "Doc
    // (2)"; its file name In.odoc was free and is kept.
    EXPECT_EQ(NameIn(scratch::ReadFile(mRoot + "/In.odoc")), "Doc (2)")
        << "the imported document gets a free name among its siblings";
    EXPECT_EQ(NameIn(scratch::ReadFile(outside + "/In.odoc")), "Doc") << "the outside file stays";
}

TEST_F(GfmFileOperationsTest, FolderImportsAndMovesNeverFollowALinkOutOfTheTree) {
    const std::string outside = mFolder.Path("outside");
    const std::string secret = mFolder.Path("secret");
    ::mkdir(outside.c_str(), 0755);
    ::mkdir((outside + "/inner").c_str(), 0755);
    ::mkdir(secret.c_str(), 0755);
    WriteDocument(outside + "/inner/a.odoc", "A");
    WriteDocument(secret + "/s.odoc", "Secret");
    // One link leads to a folder beside the imported one. The other, inside inner, leads back up
    // to outside, so following it would make the import run in a circle.
    ASSERT_EQ(::symlink(secret.c_str(), (outside + "/away").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (outside + "/inner/up").c_str()), 0);
    ::mkdir((mRoot + "/sub").c_str(), 0755);
    Open();

    GPathName out;
    // The links do not make the import fail; they are left out, and the rest of the folder is
    // taken over, as the two listings below show.
    ASSERT_TRUE(mDatabase.Import(Path(outside), At({0, 0}), out));
    EXPECT_EQ(Utf8(out.GetString()), mRoot + "/outside");
    EXPECT_EQ(GfmFileOperationsListing(mRoot + "/outside"), std::set<std::string>{"inner"});
    EXPECT_EQ(GfmFileOperationsListing(mRoot + "/outside/inner"), std::set<std::string>{"a.odoc"});
    EXPECT_FALSE(mDatabase.FindFile(Path(mRoot + "/outside/inner/a.odoc")).IsNull());
    // The whole folder counts as one import, however many entries it holds.
    EXPECT_EQ(mRecorder.Count(GfmFileDatabase::kImporting), 1);

    SCOPED_TRACE("into a folder inside the imported one");
    const GTreePath inner = Find(mRoot + "/outside/inner");
    // The source is the root, and the target lies three levels down in it. Copying would keep
    // meeting its own output, so the import is refused.
    EXPECT_FALSE(mDatabase.Import(Path(mRoot), At({inner[0], inner[1], inner[2], 0}), out));

    SCOPED_TRACE("moving a folder that holds a link carries the link, not its target");
    // This link is put on the disk behind the back of the database, so the move has to carry along
    // something for which the tree was never told of an entry.
    ASSERT_EQ(::symlink(secret.c_str(), (mRoot + "/outside/inner/away").c_str()), 0);
    const GTreePath sub = Find(mRoot + "/sub");
    ASSERT_TRUE(mDatabase.MoveEntry(Find(mRoot + "/outside"), At({sub[0], sub[1], 0}), out));
    struct stat st;
    // The call is lstat because stat would follow the link and describe the folder behind it,
    // which would hide whether the link itself was moved.
    ASSERT_EQ(::lstat((mRoot + "/sub/outside/inner/away").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(scratch::Exists(mRoot + "/outside"));
    // The folder behind the link has to be unchanged: a move that followed the link could have
    // taken its document away or deleted it along with the old folder.
    EXPECT_EQ(GfmFileOperationsListing(secret), std::set<std::string>{"s.odoc"});
    EXPECT_EQ(NameIn(scratch::ReadFile(secret + "/s.odoc")), "Secret");
}
