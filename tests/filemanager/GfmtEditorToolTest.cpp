// The editor tool: acquiring a database document, writing it back in place, under the name of a
// new document or into the "Local" folder when its own place is read-only, with the user's
// answers scripted in place of the dialogs.
#include "filemanager/GfmtEditorTool.h"
#include "core/containers/GTreeNode.h"
#include "core/localization/GSilentUserMessage.h"
#include "core/streams/GCustomException.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmModule.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtSelection.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <deque>
#include <dirent.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace gfmtest;

namespace {

// Title and texts the tool is expected to ask with. kSaveLocal comes up when a local folder is
// available, and kCouldNotSave when there is none or when saving there failed as well.
const char kSaveFailed[] = "Save failed";
const char kCouldNotSave[] = "The changes could not be saved in this location.";
const char kSaveLocal[] = "Changes cannot be saved in a read-only location. Do you want to save "
                          "in the \"Local\" category instead?";

// Saving writes the name and a mark, so that a written file tells itself from the original.
bool gFailSaves = false;

// Takes the second line of a document as its name: "TDOC\ndoc\nedited\n" gives "doc". Bytes
// without the five-character header give an empty name, and without a second line break the rest
// of the bytes is the name.
std::string GfmtEditorToolNameIn(const std::string& bytes) {
    if (bytes.compare(0, 5, "TDOC\n") != 0)
        return std::string();
    const size_t end = bytes.find('\n', 5);
    return bytes.substr(5, end == std::string::npos ? std::string::npos : end - 5);
}

// The document behind a working copy. It saves to the path it was made with, which is the working
// copy's, so bringing the result to its final place is left to the tool.
class EditFile : public GfmFile {
public:
    EditFile(const FileTypeEntry* type, const std::string& path, std::string name)
        : mPath(path), mProperties(type, std::move(name)) {}
    GfmFileProperties* GetProperties() override { return &mProperties; }
    const GfmFileProperties* GetProperties() const override { return &mProperties; }
    bool CanSave() const override { return true; }
    bool Save() override {
        // Returns before anything is written, so a failed save leaves the working copy as it was.
        if (gFailSaves)
            return false;
        GString name;
        // The name is read at the time of saving, so a rename made through the tool's action list
        // ends up in the written bytes.
        mProperties.GetName(name);
        scratch::WriteFile(mPath, "TDOC\n" + Utf8(name) + "\nedited\n", 0600);
        return true;
    }

private:
    std::string mPath;
    TestProperties mProperties;
};

class EditCopy : public GfmAcquiredFile {
public:
    // The base class comes first in construction, so GetWorkingPath() can be used to build mFile.
    // Name and save path both refer to the working copy and not to the source.
    EditCopy(const FileTypeEntry* type, const GPathName& source, bool usable)
        : GfmAcquiredFile(source),
          mFile(type, Utf8(GetWorkingPath().GetString()),
                GfmtEditorToolNameIn(scratch::ReadFile(Utf8(GetWorkingPath().GetString())))),
          mUsable(usable) {}
    bool CanSave() const override { return mUsable; }
    const GfmFile* GetFile() const override { return &mFile; }
    GfmFile* GetFile() override { return &mFile; }

private:
    EditFile mFile;
    bool mUsable;
};

// A file holding "NONE" is not acquired at all, one holding "UNUSABLE" cannot be saved.
class EditClient : public GfmFileBaseFactoryClient {
public:
    // Used for reading documents, not for editing them. Only files with the "TDOC" header open, so
    // the marker files "NONE" and "UNUSABLE" are refused here.
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override {
        const std::string bytes = scratch::ReadFile(Utf8(path.GetString()));
        if (bytes.compare(0, 5, "TDOC\n") != 0)
            return false;
        out = GAutoPtr<GfmFile>(new TestFile(type, GfmtEditorToolNameIn(bytes)));
        return true;
    }
    // Leaves its output empty. New documents in these tests are written to disk first and then
    // opened with the isNew flag.
    void AcquireNew(GAutoPtr<GfmAcquiredFile>&, const FileTypeEntry*) override {}
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override {
        // Counted before the file is looked at, so a document that turns out to hold "NONE" still
        // counts as one call.
        ++mAcquireCalls;
        const std::string bytes = scratch::ReadFile(Utf8(path.GetString()));
        // The output stays empty, which is how the caller learns that nothing was acquired.
        if (bytes == "NONE")
            return;
        out = GAutoPtr<GfmAcquiredFile>(new EditCopy(type, path, bytes != "UNUSABLE"));
    }
    int mAcquireCalls = 0;
};

const FileTypeEntry* AddKind(const char* extension, int32_t id) {
    AddFileType(GAutoPtr<FileTypeEntry>(new FileTypeEntry(
        -1, GString(extension), GString(extension), GBuffer("????"), GBuffer("????"), id)));
    // The entry was handed over in its GAutoPtr, so the caller gets the pointer found under the
    // extension.
    return FileTypeForExtension(GString(extension));
}

// Gives the tests access to the call counter. The client itself is handed to the registry in a
// GAutoPtr, and this pointer is null until EditKind() has run once.
EditClient* gClient = nullptr;

const FileTypeEntry* EditKind() {
    // Registered once per process, as the registry outlives the single test. gClient is set before
    // the GAutoPtr takes the object over.
    static const FileTypeEntry* kind = [] {
        const FileTypeEntry* made = AddKind("edoc", 7721);
        gClient = new EditClient();
        GfmFactoryClientRegistry::Instance().Register(
            made, GAutoPtr<GfmFileBaseFactoryClient>(gClient), true);
        return made;
    }();
    return kind;
}

// Has a file type but registers no client for it, which the construction failure test relies on.
const FileTypeEntry* KindWithoutClient() {
    static const FileTypeEntry* kind = AddKind("ndoc", 7722);
    return kind;
}

// Answers the OK/Cancel questions from a script (Cancel once it runs out) and keeps them;
// declines the rest.
class ScriptedMessages : public GSilentUserMessage {
public:
    // Records the question before choosing an answer, so questions asked after the script has run
    // out are kept too.
    int32_t AskOkCancel(const GString& title, const GString& text) override {
        mAsked.emplace_back(Utf8(title), Utf8(text));
        // 1 is Cancel. An unexpected question is therefore declined and shows up in mAsked.
        if (mAnswers.empty())
            return 1;
        const int32_t answer = mAnswers.front();
        mAnswers.pop_front();
        return answer;
    }

    std::deque<int32_t> mAnswers;
    std::vector<std::pair<std::string, std::string>> mAsked;
};

using Asked = std::vector<std::pair<std::string, std::string>>;
constexpr int32_t kOk = 0;
constexpr int32_t kCancel = 1;

// Lists subfolders as well as files, which is why "links" appears in one of the expected sets.
std::set<std::string> GfmtEditorToolListing(const std::string& folder) {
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

std::string GfmtEditorToolP(const GPathName& path) {
    return Utf8(path.GetString());
}

// Keeps the order of the selection, since one test checks that a renamed document holds its
// position.
std::vector<std::string> Selected(GfmFileManagerSet& set) {
    GTable<GPathName> paths;
    set.GetSelection()->GetSelection(paths, false);
    std::vector<std::string> out;
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        out.push_back(GfmtEditorToolP(paths[i]));
    return out;
}

// Stands for a save that ends in an exception instead of a failed result. Commit() has to catch it
// and show its text.
class ThrowingTool : public GfmtEditorTool {
public:
    using GfmtEditorTool::GfmtEditorTool;

protected:
    bool PrepareSave() override {
        throw GCustomException(GException::kGeneral, GString("The disk went away"));
    }
};

class GfmtEditorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type and its client must be registered before a file manager set is made for them.
        EditKind();
        GfmModuleInit();
        mMessages = new ScriptedMessages();
        SetUserMessageHandler(mMessages);
        gFailSaves = false;
        mRoot = Folder("root");
        // Made after the module is initialized. TearDown goes the other way round and drops the
        // set before the module ends.
        mSet = std::make_unique<GfmFileManagerSet>(EditKind(), 0, GBuffer());
        // The root is a writable additional database at index 0, so most tests can save in place.
        // Tests that add roots count on from there.
        mSet->GetAdditionalDatabases()->InsertDatabase(0, Path(mRoot));
    }
    void TearDown() override {
        // The set goes first, while the message handler and the module it may use are still in
        // place.
        mSet.reset();
        SetUserMessageHandler(nullptr);
        GfmModuleExit();
        // A global flag, so a test that leaves it set would make the saves of later tests fail.
        gFailSaves = false;
    }

    // Makes one level only. "root/links" works because SetUp has already made "root".
    std::string Folder(const std::string& name) {
        const std::string path = mFolder.Path(name);
        ::mkdir(path.c_str(), 0755);
        return path;
    }
    // The written file holds just the header and the name, for example "TDOC\ndoc\n". The missing
    // "edited" line marks a file that no save has touched.
    std::string Document(const std::string& folder, const std::string& file,
                         const std::string& name) {
        const std::string path = folder + "/" + file;
        WriteDocument(path, name);
        return path;
    }
    // Returned as a pointer so that a test can end the tool at a chosen moment, which matters
    // because its destructor may discard a new document.
    std::unique_ptr<GfmtEditorTool> Open(const std::string& path, bool isNew) {
        return std::make_unique<GfmtEditorTool>(mSet.get(), Path(path), isNew);
    }
    // Changes the name in the working copy. The file on disk takes the new name only when the tool
    // saves.
    void Rename(GfmtEditorTool& tool, const std::string& name) {
        tool.GetActionList()->SetName(Text(name));
    }

    scratch::ScratchFolder mFolder;
    std::string mRoot;
    std::unique_ptr<GfmFileManagerSet> mSet;
    ScriptedMessages* mMessages = nullptr;
};

} // namespace

TEST_F(GfmtEditorToolTest, ConstructionFailuresNameTheirCause) {
    // A sibling of "root" and not inside it, so no database covers this file.
    const std::string outside = Document(Folder("outside"), "stray.edoc", "Stray");
    const std::string none = mRoot + "/none.edoc";
    scratch::WriteFile(none, "NONE");
    const std::string unusable = mRoot + "/unusable.edoc";
    scratch::WriteFile(unusable, "UNUSABLE");
    // Has a database of its own over the same root folder, so the file is found there and the lack
    // of a client is what fails.
    GfmFileManagerSet clientless(KindWithoutClient(), 0, GBuffer());
    clientless.GetAdditionalDatabases()->InsertDatabase(0, Path(mRoot));
    struct Case {
        const char* name;
        GfmFileManagerSet* set;
        std::string path;
        const char* text;
        // Shows how far the constructor got: 0 means it stopped before asking the client, and 1
        // means the client was asked and its answer was not usable.
        int acquireCalls;
    };
    const Case cases[] = {
        {"outside every root", mSet.get(), outside, "File is not part of the database", 0},
        {"no factory client", &clientless, Document(mRoot, "a.ndoc", "A"),
         "No GfmFileBaseFactoryClient is registered for the given file type", 0},
        {"nothing acquired", mSet.get(), none,
         "Could not acquire an instance of the give file type", 1},
        {"cannot be saved", mSet.get(), unusable,
         "Could not acquire an instance of the give file type", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gClient->mAcquireCalls = 0;
        try {
            GfmtEditorTool tool(c.set, Path(c.path), false);
            ADD_FAILURE() << "no exception";
        } catch (const GException& error) {
            // All the causes share one error number, so only the text tells them apart.
            EXPECT_EQ(error.GetErrorId(), 2450);
            EXPECT_EQ(Utf8(error.GetMessageText()), c.text);
        }
        EXPECT_EQ(gClient->mAcquireCalls, c.acquireCalls);
    }

    SCOPED_TRACE("an embedded document without a working copy");
    // This constructor takes a document that was already acquired elsewhere, without a set or a
    // path. An empty pointer must be refused there too.
    GAutoPtr<GfmAcquiredFile> empty;
    try {
        GfmtEditorTool tool(empty);
        ADD_FAILURE() << "no exception";
    } catch (const GException& error) {
        EXPECT_EQ(error.GetErrorId(), 2450);
        EXPECT_EQ(Utf8(error.GetMessageText()),
                  "Could not acquire an instance of the given file type");
    }
}

TEST_F(GfmtEditorToolTest, NewDocumentsAreSavedUnderTheirOwnNames) {
    struct Case {
        // Used for the failure messages only. The name given to the document is documentName.
        const char* name;
        const char* file;
        const char* documentName;
        const char* savedFile;
    };
    const Case cases[] = {
        // The file keeps its name when saved; the database then gives it the name of an
        // unnamed document.
        {"empty name", "draft.edoc", "", "Untitled.edoc"},
        {"slash and colon", "draft.edoc", "a/b:c", "a_b_c.edoc"},
        {"every forbidden character", "draft.edoc", "1\\2*3?4\"5<6>7|8", "1_2_3_4_5_6_7_8.edoc"},
        {"plain name", "Untitled.edoc", "Fresh", "Fresh.edoc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named after the expected file, which is different in each case, so every case lists a
        // folder holding its own document alone.
        const std::string folder = Folder(std::string("new-") + c.savedFile);
        mSet->GetAdditionalDatabases()->InsertDatabase(0, Path(folder));
        const std::string path = Document(folder, c.file, "");
        auto tool = Open(path, true);
        Rename(*tool, c.documentName);
        EXPECT_TRUE(tool->Save());
        EXPECT_FALSE(tool->IsNewFile());
        const std::string saved = folder + "/" + c.savedFile;
        EXPECT_EQ(GfmtEditorToolListing(folder), std::set<std::string>{c.savedFile});
        // Only the file name has its forbidden characters replaced by "_". The document keeps
        // "a/b:c" inside while its file is called "a_b_c.edoc".
        EXPECT_EQ(scratch::ReadFile(saved), std::string("TDOC\n") + c.documentName + "\nedited\n");
        EXPECT_EQ(GfmtEditorToolP(tool->GetPathName()), saved);
        // Saving a new document also selects it, although no test step selected the draft.
        EXPECT_EQ(Selected(*mSet), std::vector<std::string>{saved});
        EXPECT_FALSE(mSet->GetDatabase()->FindFile(Path(saved)).IsNull());
    }
}

TEST_F(GfmtEditorToolTest, ANewDocumentIsNumberedPastItsSiblings) {
    // The names N and "N (2)" are both taken, so the first free one is "N (3)".
    Document(mRoot, "N.edoc", "N");
    Document(mRoot, "N (2).edoc", "N (2)");
    auto tool = Open(Document(mRoot, "Untitled.edoc", ""), true);
    Rename(*tool, "N");
    EXPECT_TRUE(tool->Save());
    // The number becomes part of the document's own name and not just of its file name, so the
    // action list and the saved bytes show it as well.
    GString name;
    tool->GetActionList()->GetName(name);
    EXPECT_EQ(Utf8(name), "N (3)");
    EXPECT_EQ(GfmtEditorToolListing(mRoot),
              (std::set<std::string>{"N.edoc", "N (2).edoc", "N (3).edoc"}));
    EXPECT_EQ(scratch::ReadFile(mRoot + "/N (3).edoc"), "TDOC\nN (3)\nedited\n");
    // No "edited" line here, so the existing document of the same name was not overwritten.
    EXPECT_EQ(scratch::ReadFile(mRoot + "/N.edoc"), "TDOC\nN\n");
}

TEST_F(GfmtEditorToolTest, LinksToANewDocumentFollowItsNewName) {
    const std::string links = Folder("root/links");
    const std::string draft = Document(mRoot, "Untitled.edoc", "");
    GfmFileDatabase* database = mSet->GetDatabase();
    // The link is made while the draft still has its first name, so saving under "Fresh" has to
    // update it.
    ASSERT_TRUE(database->LinkIntoFolder(Path(links), Path(draft)));
    const std::set<std::string> linkFiles = GfmtEditorToolListing(links);
    // An ASSERT, because the next line takes the first element. The link's file name is read from
    // the folder, so the test does not depend on how links are named.
    ASSERT_EQ(linkFiles.size(), 1u);
    const GPathName link = Path(links + "/" + *linkFiles.begin());

    auto tool = Open(draft, true);
    Rename(*tool, "Fresh");
    ASSERT_TRUE(tool->Save());
    // The link keeps its own path. Only the original it points to changes, from "Untitled.edoc" to
    // "Fresh.edoc".
    GSharedObject<GfmFileLink> entry = database->FindLink(link);
    ASSERT_FALSE(entry.IsNull());
    EXPECT_EQ(GfmtEditorToolP(entry->GetOriginal()), mRoot + "/Fresh.edoc");
    EXPECT_EQ(GfmtEditorToolListing(mRoot), (std::set<std::string>{"Fresh.edoc", "links"}));
}

TEST_F(GfmtEditorToolTest, ARenamedDocumentStaysSelected) {
    const std::string doc = Document(mRoot, "doc.edoc", "doc");
    const std::string other = Document(mRoot, "other.edoc", "other");
    GTable<GPathName> selection;
    // The document comes first and the other one second. After the save the new path must stand in
    // the same position, with the other entry untouched.
    selection.Append(Path(doc));
    selection.Append(Path(other));
    mSet->GetSelection()->SetSelection(selection, false);
    auto tool = Open(doc, false);
    Rename(*tool, "Renamed");
    EXPECT_EQ(tool->Commit(), GfmtEditorTool::kSaved);
    EXPECT_EQ(Selected(*mSet), (std::vector<std::string>{mRoot + "/Renamed.edoc", other}));
    EXPECT_EQ(GfmtEditorToolListing(mRoot), (std::set<std::string>{"Renamed.edoc", "other.edoc"}));
    // A save that works in place asks nothing.
    EXPECT_TRUE(mMessages->mAsked.empty());
}

TEST_F(GfmtEditorToolTest, AReadOnlyPlaceOffersTheLocalFolder) {
    struct Case {
        const char* name;
        bool withLocal;
        bool failSaves;
        // Used up in order, one per question. After OK to the local folder, a second entry answers
        // the question that follows when saving there fails too.
        std::vector<int32_t> answers;
        // On the last question, OK gives up and yields kFailed, while Cancel goes back to the
        // editor and yields kDeclined. Cancel on the offer of the local folder yields kDeclined at
        // once.
        int32_t result;
        Asked asked;
        bool savedLocally;
    };
    const Case cases[] = {
        {"saved locally",
         true,
         false,
         {kOk},
         GfmtEditorTool::kSaved,
         {{kSaveFailed, kSaveLocal}},
         true},
        {"local declined",
         true,
         false,
         {kCancel},
         GfmtEditorTool::kDeclined,
         {{kSaveFailed, kSaveLocal}},
         false},
        {"local save fails too",
         true,
         true,
         {kOk, kOk},
         GfmtEditorTool::kFailed,
         {{kSaveFailed, kSaveLocal}, {kSaveFailed, kCouldNotSave}},
         false},
        {"local save fails, back to the editor",
         true,
         true,
         {kOk, kCancel},
         GfmtEditorTool::kDeclined,
         {{kSaveFailed, kSaveLocal}, {kSaveFailed, kCouldNotSave}},
         false},
        {"no local folder, given up",
         false,
         false,
         {kOk},
         GfmtEditorTool::kFailed,
         {{kSaveFailed, kCouldNotSave}},
         false},
        {"no local folder, back to the editor",
         false,
         false,
         {kCancel},
         GfmtEditorTool::kDeclined,
         {{kSaveFailed, kCouldNotSave}},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(++n);
        const std::string locked = Folder("locked" + tag);
        const std::string local = Folder("local" + tag);
        // A new set for each case, because the cases without a local folder need a set with no
        // built-in root left over from earlier ones.
        GfmFileManagerSet set(EditKind(), 0, GBuffer());
        set.GetAdditionalDatabases()->InsertDatabase(0, Path(locked));
        // The flag alone makes the place read-only. On disk the folder stays writable, so the
        // document can still be put there below.
        set.GetAdditionalDatabases()->SetReadOnly(0, true);
        if (c.withLocal)
            set.GetBuiltInDatabases()->AddLocalDatabase(Path(local));
        const std::string doc = Document(locked, "doc.edoc", "doc");
        // Makes every EditFile::Save fail, so accepting the local folder leads to the second
        // question.
        gFailSaves = c.failSaves;
        mMessages->mAsked.clear();
        mMessages->mAnswers.assign(c.answers.begin(), c.answers.end());
        GfmtEditorTool tool(&set, Path(doc), false);
        EXPECT_EQ(tool.Commit(), c.result);
        EXPECT_EQ(mMessages->mAsked, c.asked);
        // Holds in every case: whatever was answered, the document in the read-only place keeps
        // its bytes.
        EXPECT_EQ(scratch::ReadFile(doc), "TDOC\ndoc\n");
        if (!c.savedLocally) {
            EXPECT_TRUE(GfmtEditorToolListing(local).empty());
            // After a failed or declined commit no save folder is kept, and the tool still points
            // at the original document.
            EXPECT_TRUE(tool.GetSaveFolder().IsEmpty());
            EXPECT_EQ(GfmtEditorToolP(tool.GetPathName()), doc);
            continue;
        }
        EXPECT_EQ(GfmtEditorToolListing(local), std::set<std::string>{"doc.edoc"});
        EXPECT_EQ(scratch::ReadFile(local + "/doc.edoc"), "TDOC\ndoc\nedited\n");
        // The tool now works on the local copy, so further saves go there.
        EXPECT_EQ(GfmtEditorToolP(tool.GetPathName()), local + "/doc.edoc");

        SCOPED_TRACE("a second commit saves into the local folder again without asking");
        mMessages->mAsked.clear();
        // Puts the local file back to its unedited bytes, otherwise the second save could not be
        // told from the first. The script has run out by now, so a question would be recorded and
        // answered with Cancel.
        scratch::WriteFile(local + "/doc.edoc", "TDOC\ndoc\n");
        EXPECT_EQ(tool.Commit(), GfmtEditorTool::kSaved);
        EXPECT_TRUE(mMessages->mAsked.empty());
        // The second save replaces the tool's own file and does not number it as if it were a
        // stranger's.
        EXPECT_EQ(GfmtEditorToolListing(local), std::set<std::string>{"doc.edoc"});
        EXPECT_EQ(scratch::ReadFile(local + "/doc.edoc"), "TDOC\ndoc\nedited\n");
    }
}

TEST_F(GfmtEditorToolTest, AnErrorWhileSavingIsShownWithItsText) {
    const std::string doc = Document(mRoot, "doc.edoc", "doc");
    struct Case {
        int32_t answer;
        int32_t result;
    };
    // The same error gives both results: OK accepts the failure, and Cancel returns to the editor.
    const Case cases[] = {{kOk, GfmtEditorTool::kFailed}, {kCancel, GfmtEditorTool::kDeclined}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        mMessages->mAsked.clear();
        mMessages->mAnswers.assign(1, c.answer);
        ThrowingTool tool(mSet.get(), Path(doc), false);
        EXPECT_EQ(tool.Commit(), c.result);
        // The text of the exception takes the place of the general message, under the same title.
        EXPECT_EQ(mMessages->mAsked, (Asked{{kSaveFailed, "The disk went away"}}));
        // The exception comes while the save is being prepared, so the document has not been
        // touched.
        EXPECT_EQ(scratch::ReadFile(doc), "TDOC\ndoc\n");
    }
}

TEST_F(GfmtEditorToolTest, ANewDocumentIsDiscardedOnlyWhenNoSaveWasTried) {
    const std::string locked = Folder("locked");
    // Index 1, as SetUp has already put the root at 0.
    mSet->GetAdditionalDatabases()->InsertDatabase(1, Path(locked));
    mSet->GetAdditionalDatabases()->SetReadOnly(1, true);
    const std::string unsaved = Document(mRoot, "unsaved.edoc", "");
    const std::string failed = Document(locked, "failed.edoc", "");
    GfmFileDatabase* database = mSet->GetDatabase();
    // Confirms that the database knows the draft, so that not finding it later means it was
    // removed.
    ASSERT_FALSE(database->FindFile(Path(unsaved)).IsNull());

    // Ending the tool without any save discards the new document, both from disk and from the
    // database.
    Open(unsaved, true).reset();
    // ReadFile gives this text for a file that does not exist.
    EXPECT_EQ(scratch::ReadFile(unsaved), "<missing>");
    EXPECT_TRUE(database->FindFile(Path(unsaved)).IsNull());

    auto tool = Open(failed, true);
    // The set has no local folder, so the only question is the one about the failed save, and
    // Cancel makes the commit return kDeclined.
    mMessages->mAnswers.assign(1, kCancel);
    EXPECT_EQ(tool->Commit(), GfmtEditorTool::kDeclined);
    // A declined commit still counts as an attempt. From then on the document is kept when the
    // tool ends, so the header with its empty name is still there below.
    EXPECT_TRUE(tool->WasSaveAttempted());
    tool.reset();
    EXPECT_EQ(scratch::ReadFile(failed), "TDOC\n\n");

    SCOPED_TRACE("an existing document is never discarded");
    const std::string kept = Document(mRoot, "kept.edoc", "kept");
    // Opened with isNew false, so ending the tool without a save leaves the file alone.
    Open(kept, false).reset();
    EXPECT_EQ(scratch::ReadFile(kept), "TDOC\nkept\n");
}

TEST_F(GfmtEditorToolTest, TheLocalFolderIsTheLastShownWritableBuiltInRoot) {
    GfmtBuiltInDatabases* builtIn = mSet->GetBuiltInDatabases();
    const std::string writable = Folder("writable");
    const std::string readOnly = Folder("read-only");
    const std::string hidden = Folder("hidden");
    builtIn->AddLocalDatabase(Path(writable));
    // Ruled out by its read-only flag. The hidden root is ruled out by the filter, which leaves
    // the first one, although it is not the last in the list.
    builtIn->AddDatabase(1, Path(readOnly), Text("Standard"), true, GPathName());
    builtIn->AddLocalDatabase(Path(hidden));
    mSet->GetFilter()->HideFolder(Path(hidden), false);
    auto tool = Open(Document(mRoot, "doc.edoc", "doc"), false);
    // Filled with a wrong path, to show that the search overwrites its output.
    GPathName local("/stale");
    EXPECT_TRUE(tool->FindLocalSaveFolder(local));
    EXPECT_EQ(GfmtEditorToolP(local), writable);

    SCOPED_TRACE("the folder of the document itself is no save folder");
    tool->SetSaveFolder(Path(writable));
    EXPECT_EQ(GfmtEditorToolP(tool->GetSaveFolder()), writable);
    // Saving into the document's own folder is the normal case, so this clears the save folder set
    // just before and does not store a second one.
    tool->SetSaveFolder(Path(mRoot));
    EXPECT_TRUE(tool->GetSaveFolder().IsEmpty());

    SCOPED_TRACE("without a set there is none");
    // Built from an acquired document and without a set, so there are no built-in roots to search.
    GAutoPtr<GfmAcquiredFile> embedded(new EditCopy(EditKind(), Path(mRoot + "/doc.edoc"), true));
    GfmtEditorTool alone(embedded);
    EXPECT_FALSE(alone.FindLocalSaveFolder(local));
    // The path still held the writable folder from the first search, so finding it empty shows
    // that a failed search clears its output.
    EXPECT_TRUE(local.IsEmpty());
}
