// The file database: roots loaded from stored entries without opening documents, kept in step
// with the disk, links broken, rewritten and healed, and hostile folders that must not hang it.
#include "filemanager/GfmFileDatabase.h"
#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileDamaged.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace gfmtest;

namespace {

constexpr time_t kTime = 1700000000;

class Recorder : public GObserverT<> {
public:
    void Update(Subject*, int32_t hint) override { mCodes.push_back(hint); }
    std::vector<int32_t> mCodes;
};

std::string Md5Of(const std::string& path) {
    std::string out;
    if (FILE* pipe = ::popen(("md5sum '" + path + "'").c_str(), "r")) {
        char chunk[32];
        out.assign(chunk, std::fread(chunk, 1, 32, pipe));
        ::pclose(pipe);
    }
    return out;
}

std::vector<std::string> ChildNames(GTreeNode* node) {
    std::vector<std::string> names;
    for (int32_t i = 0; node && i < node->GetChildren().GetCount(); ++i)
        names.push_back(Utf8(EntryOfNode(node->GetChildren()[i])->GetPathName().GetFileName()));
    return names;
}

class GfmFileDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Client();
        mRoot = mFolder.Path("root");
        ::mkdir(mRoot.c_str(), 0755);
        mConfiguration = mFolder.Path("db.cfg");
    }

    void AddDocument(const std::string& file, const std::string& name) {
        WriteDocument(mRoot + "/" + file, name);
        SetFileTime(mRoot + "/" + file, kTime);
    }

    // Loads the root in a database of its own, saved when it goes; the client's opens counted.
    int LoadCountingOpens() {
        const int before = Client().mOpenCalls;
        GfmFileDatabase database;
        database.AddRoot(Path(mRoot), TestKind(), Path(mConfiguration), true);
        database.EnsureLoaded();
        return Client().mOpenCalls - before;
    }

    scratch::ScratchFolder mFolder;
    std::string mRoot;
    std::string mConfiguration;
};

} // namespace

TEST_F(GfmFileDatabaseTest, AWarmLoadOpensNoDocumentAndATouchedFileAloneIsOpenedAgain) {
    AddDocument("a.tdoc", "A");
    AddDocument("b.tdoc", "B");
    AddDocument("c.tdoc", "C");
    scratch::WriteFile(mRoot + "/notes.txt", "no document");
    SetFileTime(mRoot + "/notes.txt", kTime);

    EXPECT_EQ(LoadCountingOpens(), 4) << "cold: every file is tried once";
    const std::string stored = scratch::ReadFile(mConfiguration);
    EXPECT_EQ(LoadCountingOpens(), 0) << "warm: stored entries and the unknown file are reused";
    EXPECT_EQ(scratch::ReadFile(mConfiguration), stored) << "nothing changed, nothing written";

    SetFileTime(mRoot + "/b.tdoc", kTime + 5);
    EXPECT_EQ(LoadCountingOpens(), 1) << "only the touched document is opened";
    EXPECT_NE(scratch::ReadFile(mConfiguration), stored) << "the rebuilt entry is written";
    EXPECT_EQ(LoadCountingOpens(), 0);

    SetFileTime(mRoot + "/notes.txt", kTime + 5);
    EXPECT_EQ(LoadCountingOpens(), 1) << "a file of another kind is tried again after a change";
}

TEST_F(GfmFileDatabaseTest, AForeignConfigurationVersionRebuildsTheRootFromTheDisk) {
    AddDocument("a.tdoc", "A");
    EXPECT_EQ(LoadCountingOpens(), 1);
    std::string bytes = scratch::ReadFile(mConfiguration);
    const std::string five("\"\0V\0e\0r\0s\0i\0o\0n\0\"\0 \0\"\0"
                           "5",
                           24);
    const size_t at = bytes.find(five);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 22] = '4';
    scratch::WriteFile(mConfiguration, bytes);
    EXPECT_EQ(LoadCountingOpens(), 1);
}

TEST_F(GfmFileDatabaseTest, RootsTakeTheirPlacesAndAMissingFolderShowsEmptyAndBroken) {
    const std::string second = mFolder.Path("second");
    const std::string third = mFolder.Path("third");
    ::mkdir(second.c_str(), 0755);
    GfmFileDatabase database;
    database.AddRoot(Path(mRoot), TestKind(), GPathName(), false);
    database.AddRoot(Path(second), TestKind(), GPathName(), false);
    ASSERT_EQ(database.GetRootNode()->GetChildren().GetCount(), 2);
    database.InsertRoot(-4, Path(third), TestKind(), GPathName(), false);
    GTreeNode* top = database.GetTopLevelNode(0);
    ASSERT_TRUE(top);
    EXPECT_EQ(Utf8(EntryOfNode(top)->GetPathName().GetString()), third);
    EXPECT_TRUE(EntryOfNode(top)->IsBroken());
    EXPECT_EQ(top->GetChildren().GetCount(), 0);
    EXPECT_EQ(Utf8(EntryOfNode(database.GetTopLevelNode(2))->GetPathName().GetString()), second);
    EXPECT_EQ(database.GetSortingMode(GTreePath()), 0);

    database.RemoveRoot(Path(mRoot), TestKind());
    EXPECT_EQ(database.GetRootNode()->GetChildren().GetCount(), 2);
    EXPECT_EQ(database.FindRoot(Path(mRoot), TestKind()), -1);
}

TEST_F(GfmFileDatabaseTest, ObserversSeeEveryChangeAndSortingModeChanges) {
    AddDocument("b.tdoc", "B");
    AddDocument("a.tdoc", "A");
    GfmFileDatabase database;
    Recorder recorder;
    database.Attach(&recorder, 0);
    database.AddRoot(Path(mRoot), TestKind(), GPathName(), false);
    EXPECT_EQ(recorder.mCodes, (std::vector<int32_t>{11, 10})) << "an observed root loads at once";

    recorder.mCodes.clear();
    database.SetDefaultSortingMode(0);
    EXPECT_TRUE(recorder.mCodes.empty()) << "the same mode sends nothing";
    database.SetDefaultSortingMode(1);
    ASSERT_GE(recorder.mCodes.size(), 2u);
    EXPECT_EQ(recorder.mCodes.front(), 13);
    EXPECT_EQ(recorder.mCodes.back(), 12);
    EXPECT_EQ(ChildNames(database.GetTopLevelNode(0)),
              (std::vector<std::string>{"a.tdoc", "b.tdoc"}));
    database.Detach(&recorder);
}

TEST_F(GfmFileDatabaseTest, FilesAddedChangedAndDeletedOnDiskUpdateTreeAndLinks) {
    QZV_NEED_TOOLS("md5sum");
    ::mkdir((mRoot + "/links").c_str(), 0755);
    AddDocument("doc.tdoc", "Doc");
    const std::string linkPath = mRoot + "/links/Doc.ln_";
    {
        const GSharedObject<GfmFileBase> original =
            CreateSingleEntry(Path(mRoot + "/doc.tdoc"), TestKind(), false);
        ASSERT_FALSE(original.IsNull());
        ASSERT_FALSE(CreateLinkFile(Path(linkPath), *original).IsNull());
    }
    GfmFileDatabase database;
    database.AddRoot(Path(mRoot), TestKind(), GPathName(), false);
    Recorder recorder;
    database.Attach(&recorder, 0);
    ASSERT_FALSE(database.FindLink(Path(linkPath)).IsNull());
    EXPECT_FALSE(database.FindLink(Path(linkPath))->IsBroken());
    GTreeNode* followed = database.NodeForPath(Path(linkPath), true);
    ASSERT_TRUE(followed);
    EXPECT_EQ(Utf8(EntryOfNode(followed)->GetPathName().GetFileName()), "doc.tdoc");

    SCOPED_TRACE("a new file shows up");
    AddDocument("new.tdoc", "New");
    database.ResyncRootsContaining(Path(mRoot));
    EXPECT_FALSE(database.FindFile(Path(mRoot + "/new.tdoc")).IsNull());

    SCOPED_TRACE("a deleted original breaks its link");
    ::unlink((mRoot + "/doc.tdoc").c_str());
    database.ResyncRootsContaining(Path(mRoot));
    EXPECT_TRUE(database.FindFile(Path(mRoot + "/doc.tdoc")).IsNull());
    ASSERT_FALSE(database.FindLink(Path(linkPath)).IsNull());
    EXPECT_TRUE(database.FindLink(Path(linkPath))->IsBroken());
    EXPECT_EQ(database.NodeForPath(Path(linkPath), true), nullptr);

    SCOPED_TRACE("the original back heals the link");
    AddDocument("doc.tdoc", "Doc");
    database.ResyncRootsContaining(Path(mRoot));
    ASSERT_FALSE(database.FindLink(Path(linkPath)).IsNull());
    EXPECT_FALSE(database.FindLink(Path(linkPath))->IsBroken());

    SCOPED_TRACE("a replaced original rewrites the link with its new checksum");
    WriteDocument(mRoot + "/doc.tdoc", "Doc");
    scratch::WriteFile(mRoot + "/doc.tdoc", "TDOC\nDoc\nmore content\n");
    SetFileTime(mRoot + "/doc.tdoc", kTime + 100);
    database.ResyncPath(Path(mRoot + "/doc.tdoc"));
    const GSharedObject<GfmFileLink> link = database.FindLink(Path(linkPath));
    ASSERT_FALSE(link.IsNull());
    EXPECT_EQ(GBuffer::ToStdString(link->GetOriginalCheckSum()), Md5Of(mRoot + "/doc.tdoc"));
    EXPECT_NE(scratch::ReadFile(linkPath).find(Md5Of(mRoot + "/doc.tdoc")), std::string::npos);
    database.Detach(&recorder);
}

TEST_F(GfmFileDatabaseTest, LinkLoopsAndALinkToAFifoNeitherHangNorTouchAnythingOutside) {
    const std::string outside = mFolder.Path("outside");
    ::mkdir(outside.c_str(), 0755);
    ASSERT_EQ(::mkfifo((outside + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((mRoot + "/pipe.tdoc").c_str(), 0600), 0);
    scratch::WriteFile(outside + "/keep.tdoc", "TDOC\nKeep\n");
    SetFileTime(outside + "/keep.tdoc", kTime);
    ASSERT_EQ(::symlink(mRoot.c_str(), (mRoot + "/up").c_str()), 0);
    ASSERT_EQ(::symlink(mFolder.Path().c_str(), (mRoot + "/above").c_str()), 0);
    AddDocument("doc.tdoc", "Doc");
    const auto linkText = [](const std::string& original) {
        return "#BEGINDICT\r\n\"InfoType\" \"Link\"\r\n\"Name\" \"N\"\r\n\"FileType\" \"tdoc\"\r\n"
               "\"Original\" \"" +
               original + "\"\r\n\"OriginalCheckSum\" \"\"\r\n#ENDDICT\r\n";
    };
    scratch::WriteFile(mRoot + "/fifo.ln_", linkText(outside + "/fifo"));
    scratch::WriteFile(mRoot + "/keep.ln_", linkText(outside + "/keep.tdoc"));
    scratch::WriteFile(mRoot + "/one.ln_", linkText(mRoot + "/two.ln_"));
    scratch::WriteFile(mRoot + "/two.ln_", linkText(mRoot + "/one.ln_"));

    GfmFileDatabase database;
    database.AddRoot(Path(mRoot), TestKind(), Path(mConfiguration), true);
    Recorder recorder;
    database.Attach(&recorder, 0);
    EXPECT_EQ(ChildNames(database.GetTopLevelNode(0)),
              (std::vector<std::string>{"doc.tdoc", "fifo.ln_", "keep.ln_", "one.ln_", "two.ln_"}));
    EXPECT_EQ(database.NodeForPath(Path(mRoot + "/one.ln_"), true), nullptr);
    EXPECT_TRUE(database.FindLink(Path(mRoot + "/keep.ln_"))->IsBroken())
        << "an original outside every root";
    database.ResyncRootsContaining(Path(mRoot));
    database.SaveAll();
    database.Detach(&recorder);

    struct stat st;
    ASSERT_EQ(::lstat((outside + "/fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat((outside + "/keep.tdoc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, kTime);
    EXPECT_EQ(scratch::ReadFile(outside + "/keep.tdoc"), "TDOC\nKeep\n");
    EXPECT_EQ(scratch::ReadFile(mRoot + "/keep.ln_"), linkText(outside + "/keep.tdoc"))
        << "a link whose original is outside the database is not rewritten";
}

TEST_F(GfmFileDatabaseTest, AFailedConfigurationWriteKeepsTheChangedMark) {
    AddDocument("a.tdoc", "A");
    GfmFileDatabase database;
    const std::string unwritable = mFolder.Path("later/db.cfg");
    database.AddRoot(Path(mRoot), TestKind(), Path(unwritable), true);
    database.EnsureLoaded();
    GfmRootContext* context = database.GetRootContext(0);
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->mChanged);
    EXPECT_FALSE(WriteFileDatabaseConfiguration(*context, *database.GetTopLevelNode(0)));
    EXPECT_TRUE(context->mChanged) << "the next save tries again";
    ::mkdir(mFolder.Path("later").c_str(), 0755);
    database.SaveAll();
    EXPECT_FALSE(context->mChanged);
    EXPECT_NE(scratch::ReadFile(unwritable), "<missing>");
}

TEST_F(GfmFileDatabaseTest, ANewSubfolderArrivesWholeInOneInsertAndManualOrdersTakeNewFiles) {
    AddDocument("b.tdoc", "B");
    AddDocument("a.tdoc", "A");
    GfmFileDatabase database;
    database.AddRoot(Path(mRoot), TestKind(), Path(mConfiguration), true);
    Recorder recorder;
    database.Attach(&recorder, 0);
    EXPECT_EQ(ChildNames(database.GetTopLevelNode(0)),
              (std::vector<std::string>{"a.tdoc", "b.tdoc"}));

    ::mkdir((mRoot + "/new").c_str(), 0755);
    ::mkdir((mRoot + "/new/deeper").c_str(), 0755);
    WriteDocument(mRoot + "/new/deeper/x.tdoc", "X");
    AddDocument("0.tdoc", "Zero");
    recorder.mCodes.clear();
    database.ResyncRootsContaining(Path(mRoot));
    // Two inserts (the folder with its subtree, the file), each announced before and after.
    EXPECT_EQ(recorder.mCodes, (std::vector<int32_t>{11, 10, 11, 10}));
    EXPECT_FALSE(database.FindFile(Path(mRoot + "/new/deeper/x.tdoc")).IsNull());
    // Nobody arranged the folder: the new items take their places by name (A, B, new, Zero).
    EXPECT_EQ(ChildNames(database.GetTopLevelNode(0)),
              (std::vector<std::string>{"a.tdoc", "b.tdoc", "new", "0.tdoc"}))
        << "a folder in name order keeps it";

    // Arranged by hand (Zero first), the folder takes a new item at its end.
    GPathName moved;
    ASSERT_TRUE(database.MoveEntry(GTreePath({0, 3}), GTreePath({0, 0}), moved));
    ASSERT_EQ(ChildNames(database.GetTopLevelNode(0)),
              (std::vector<std::string>{"0.tdoc", "a.tdoc", "b.tdoc", "new"}));
    AddDocument("c.tdoc", "C");
    database.ResyncRootsContaining(Path(mRoot));
    EXPECT_EQ(ChildNames(database.GetTopLevelNode(0)),
              (std::vector<std::string>{"0.tdoc", "a.tdoc", "b.tdoc", "new", "c.tdoc"}))
        << "a folder kept by hand takes new items at its end";
    std::remove((mRoot + "/c.tdoc").c_str());
    database.ResyncRootsContaining(Path(mRoot));
    database.SaveAll();
    database.Detach(&recorder);

    const std::string sorting = scratch::ReadFile(mFolder.Path("db_SortingInfo.cfg"));
    const std::string zero("0\0.\0t\0d\0o\0c\0", 12);
    EXPECT_NE(sorting.find(zero), std::string::npos) << "the order list names the new file";

    SCOPED_TRACE("a folder deleted on disk loses its node and its subtree");
    scratch::RemoveTree(mRoot + "/new");
    GfmFileDatabase reloaded;
    reloaded.AddRoot(Path(mRoot), TestKind(), Path(mConfiguration), true);
    reloaded.Attach(&recorder, 0);
    EXPECT_EQ(ChildNames(reloaded.GetTopLevelNode(0)),
              (std::vector<std::string>{"0.tdoc", "a.tdoc", "b.tdoc"}))
        << "the stored order outlives the database";
    reloaded.Detach(&recorder);
}

TEST_F(GfmFileDatabaseTest, ADamagedDocumentIsListedBrokenWithItsReasonAndNeverStored) {
    struct Case {
        const char* name;
        // What is in the folder at the first load: nothing, a file no client takes (as older
        // versions recorded damaged documents), or the damaged document itself.
        const char* firstContent;
        bool damagedBeforeLoad;
    };
    const Case cases[] = {
        {"damaged at start", "TDMG\ntruncated at byte 7\n", true},
        {"recorded as unknown by an earlier load", "neither kind\n", true},
        {"damaged after the load, found at refresh", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        const std::string root = folder.Path("root");
        ::mkdir(root.c_str(), 0755);
        const std::string configuration = folder.Path("db.cfg");
        const std::string file = root + "/broken.tdoc";
        if (c.firstContent) {
            scratch::WriteFile(file, c.firstContent);
            SetFileTime(file, kTime);
            GfmFileDatabase first;
            first.AddRoot(Path(root), TestKind(), Path(configuration), true);
            first.EnsureLoaded();
        }
        GfmFileDatabase database;
        database.AddRoot(Path(root), TestKind(), Path(configuration), true);
        database.EnsureLoaded();
        // The same date as the record: only the file's name sends it to the client again.
        scratch::WriteFile(file, "TDMG\ntruncated at byte 7\n");
        SetFileTime(file, kTime);
        if (c.damagedBeforeLoad) {
            GfmFileDatabase reloaded;
            reloaded.AddRoot(Path(root), TestKind(), Path(configuration), true);
            reloaded.EnsureLoaded();
            const GSharedObject<GfmFileSingle> entry = reloaded.FindFile(Path(file));
            ASSERT_FALSE(entry.IsNull());
            EXPECT_TRUE(entry->IsBroken());
        }
        database.ResyncRootsContaining(Path(root));
        const GSharedObject<GfmFileSingle> entry = database.FindFile(Path(file));
        ASSERT_FALSE(entry.IsNull());
        EXPECT_TRUE(entry->IsBroken());
        const auto* damaged = dynamic_cast<const GfmFileDamaged*>(entry.Get());
        ASSERT_NE(damaged, nullptr);
        EXPECT_EQ(Utf8(damaged->GetReason()), "truncated at byte 7\n");
        GString name;
        entry->GetName(name);
        EXPECT_EQ(Utf8(name), "broken");
        database.SaveAll();

        GfmEntryDict stored(5);
        GfmFileInfoDict unknown(5);
        ReadFileDatabaseConfiguration(Path(configuration), TestKind(), stored, unknown);
        EXPECT_EQ(stored.Find(Path(file).GetString()), nullptr) << "never stored as a document";
        EXPECT_EQ(unknown.Find(Path(file).GetString()), nullptr) << "nor as an unknown file";

        scratch::WriteFile(file, "TDOC\nMended\n");
        SetFileTime(file, kTime + 10);
        database.ResyncRootsContaining(Path(root));
        const GSharedObject<GfmFileSingle> mended = database.FindFile(Path(file));
        ASSERT_FALSE(mended.IsNull());
        EXPECT_FALSE(mended->IsBroken());
    }
}
