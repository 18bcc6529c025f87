// The document's save entry: what it refuses, what it announces, and that the file it replaces
// stays as it was whenever the save fails. The saved files are judged by qpdf.
#include "pdf/native/GADocNativeImp.h"

#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GProgressCenter.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/native/GADocWillSaveMessage.h"
#include "pdf/native/GASaveFileOperations.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

// --- Files and tools

std::string ADocNativeImpSaveNative(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

// The way back from ADocNativeImpSaveNative: both directions use UTF-8, so a name built by
// Files::Native becomes the same path that the tests later turn into a string for the system calls
// and the shell.
GPathName ADocNativeImpSavePathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Reads in binary so that whole files can be compared byte for byte. A file that cannot be opened
// yields an empty string instead of an error, so a vanished original shows up as a failed
// comparison with its former bytes.
std::string ADocNativeImpSaveBytes(const GPathName& path) {
    std::ifstream in(ADocNativeImpSaveNative(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The snapshot that shows whether a save left something behind. Names go into a set because
// readdir promises no order; "." and ".." are kept, which does no harm since they are in both the
// earlier and the later snapshot. A folder that does not open gives an empty set.
std::set<std::string> ADocNativeImpSaveEntries(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            names.insert(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

using shellcommand::RunCommand;

// The single quotes keep the shell from splitting or expanding the path. This holds for paths that
// contain no single quote themselves.
std::string Quoted(const GPathName& path) {
    return "'" + ADocNativeImpSaveNative(path) + "'";
}

// qpdf --check passes without a warning.
void ExpectQpdfAccepts(const GPathName& path, const std::string& password = "") {
    std::string output;
    const std::string pass = password.empty() ? "" : " --password=" + password;
    // Standard error is folded into the output, so the search for WARNING sees both streams and a
    // failure prints everything qpdf said.
    const int status = RunCommand("qpdf --check" + pass + " " + Quoted(path) + " 2>&1", &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

// The objects reachable from the catalog as qpdf reads them, independent of numbering.
std::string Tree(const GPathName& path, const std::string& password = "") {
    std::string output;
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/pdf/native/qpdf_document_tree.py";
    const std::string pass = password.empty() ? "" : " --password=" + password;
    // A failing script is reported here but does not end the test; its error text is then returned
    // as the tree, so a comparison with a good tree fails as well.
    EXPECT_EQ(RunCommand(std::string(residentpython::kInterpreter) + " '" + script + "' " +
                             Quoted(path) + pass + " 2>&1",
                         &output),
              0)
        << output;
    return output;
}

// --- The fixture: catalog, pages, a page with a content stream, an Info dictionary.

std::vector<std::string> Objects(const std::string& pageExtra = "") {
    // The position in the list gives the object number: the catalog is object 1, the Info
    // dictionary object 5, as the references and the trailer in Fixture expect. Insert nothing in
    // the middle without renumbering them. The stream length of 31 is the 30 characters of the
    // text operators plus the newline before endstream.
    return {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R " + pageExtra +
                ">>",
            "<< /Length 31 >>\nstream\nBT /F1 12 Tf 72 712 Td (Hi) Tj\nendstream",
            "<< /Title (Save test) /Producer (fixture) >>"};
}

// pageExtra lands inside the page dictionary, so Fixture("/Rotate 90 ") is the file that a saved
// TurnPage should amount to. A nonzero offsetShift serves the case in which the cross-reference
// table has to be rebuilt.
std::string Fixture(const std::string& pageExtra = "", int offsetShift = 0) {
    PdfShape shape;
    shape.objects = Objects(pageExtra);
    shape.trailerExtra = "/Root 1 0 R /Info 5 0 R ";
    shape.offsetShift = offsetShift;
    return MakePdf(shape);
}

// The cast is unchecked and holds for documents built on a GADocNativeImp, as OpenDoc makes them.
// The test that starts from CreateNew uses dynamic_cast, because there the kind of implementation
// is itself in question.
GADocNativeImp* Imp(const GADoc& doc) {
    return static_cast<GADocNativeImp*>(doc.GetDocImp());
}

// Constructing takes the path and the password, and Open is a separate step that has to follow
// before the objects can be read. The last constructor argument marks a temporary document file;
// here it is false, so the file belongs to the test.
GADoc OpenDoc(const GPathName& path, bool writable, const std::string& password = "") {
    GADoc doc(new GADocNativeImp(path, GBuffer(password.c_str()), writable, false));
    Imp(doc)->Open();
    return doc;
}

// The first page, found through the page tree: qpdf numbers the objects its own way.
GADict FirstPage(const GADoc& doc) {
    // Walks from the root on each call instead of keeping a handle. Tests rely on this after a
    // save or a failed save, when the document has loaded its file again and earlier handles may
    // stand outside it.
    const GADict pages(doc.GetRoot().Get("Pages"));
    return GADict(GAArray(pages.Get("Kids")).Get(0));
}

// The change every save here writes: the page turns.
void TurnPage(const GADoc& doc) {
    // The value 90 is the mark the tests look for afterwards, in memory and in the file. The
    // modified flag is set by hand so that a later check can tell a completed save, which clears
    // it, from a failed one, which leaves it.
    const GADict page = FirstPage(doc);
    page.Put("Rotate", GANumber(doc, 90, GAObjectImp::kCreateDirect));
    doc.SetModified(true);
}

// qpdf makes an encrypted copy (AES-256, user "user", owner "owner").
GPathName Encrypted(Files& files, const std::string& name, const std::string& bytes = Fixture()) {
    // The plain copy lives beside the result for a moment, doc.pdf.plain.pdf next to doc.pdf, and
    // is deleted before returning. Callers that list the folder afterwards therefore see the
    // encrypted file without its source.
    const GPathName plain = files.Write(name + ".plain.pdf", bytes);
    const GPathName path = ADocNativeImpSavePathOf(files.Native(name));
    EXPECT_EQ(RunCommand("qpdf --encrypt user owner 256 -- " + Quoted(plain) + " " + Quoted(path) +
                         " 2>&1"),
              0);
    plain.DeleteFileNoThrow();
    return path;
}

// --- Messages

class SaveMessages : private GReceiver<GADocWillSaveMessage>,
                     private GReceiver<GADoc>,
                     private GReceiver<GADocDidSaveMessage> {
public:
    // Listens to the three save signals from construction on. With throwAt left at 0 no receiver
    // throws, since the signals arrive as 704, 705 and 706; passing one of these numbers makes the
    // receiver of that signal fail.
    explicit SaveMessages(int32_t throwAt = 0) : mThrowAt(throwAt) {
        GReceiver<GADocWillSaveMessage>::Connect(GADocNativeImp::kWillSaveSignal);
        GReceiver<GADoc>::Connect(GADocNativeImp::kSaveOrCloseSignal);
        GReceiver<GADocDidSaveMessage>::Connect(GADocNativeImp::kDidSaveSignal);
    }
    std::vector<int32_t> mIds;
    // A copy, because the message is handed over by reference for the duration of the call, while
    // the test reads the parameters after Save has returned.
    std::unique_ptr<GADocSaveParams> mWillSave;
    // This and the flag below start with values opposite to the 0 and false that a finished save
    // announces, so a message that did not arrive cannot pass for one that did.
    int32_t mDidSaveValue = -1;
    bool mDidSaveFlag = true;
    // Kept to compare identity with the document under test; it is not owned.
    GADocImp* mDoc = nullptr;

private:
    // The id is recorded before the throw, so mIds also shows the signal whose receiver failed.
    void Note(int32_t id) {
        mIds.push_back(id);
        if (id == mThrowAt)
            throw PPosixSystemException(EIO);
    }
    // The message's contents are stored before Note is called, because Note may throw and would
    // otherwise leave them unrecorded.
    void Receive(int32_t id, const GADocWillSaveMessage& message) override {
        mWillSave = std::make_unique<GADocSaveParams>(message.mParams);
        mDoc = message.mDoc.GetDocImp();
        Note(id);
    }
    void Receive(int32_t id, const GADoc&) override { Note(id); }
    void Receive(int32_t id, const GADocDidSaveMessage& message) override {
        mDidSaveValue = message.mValue;
        mDidSaveFlag = message.mFlag;
        Note(id);
    }
    int32_t mThrowAt;
};

// --- Failing file work

enum class Step {
    // One value for each file operation that can be made to fail. kNone lets all of them through,
    // for the cases where a message receiver throws instead. kWrite differs from the rest: it has
    // no call of its own but limits the stream that OpenForAppend returns.
    kNone,
    kCreateTemp,
    kCopy,
    kOpen,
    kWrite,
    kSync,
    kMode,
    kReplace,
    kSyncFolder,
};

// Passes its writes on until the limit, then fails as a full disk does.
class LimitedOutStream : public GOutStream {
public:
    LimitedOutStream(std::unique_ptr<GOutStream> target, int64_t limit)
        : mTarget(std::move(target)), mLimit(limit) {}
    // A write that would cross the limit is refused whole, not cut short. With a limit of 20, a
    // write of 15 bytes passes and a following one of 10 throws, since 25 is above 20, which
    // leaves 15 bytes in the target. With a limit of 0 the first write that has any bytes fails.
    int32_t Write(const GBuffer& bytes) override {
        if (mWritten + bytes.Length() > mLimit)
            throw PPosixSystemException(ENOSPC);
        mWritten += bytes.Length();
        return mTarget->Write(bytes);
    }
    void Flush() override { mTarget->Flush(); }

private:
    // Owned, so destroying the wrapper also destroys the real stream beneath it.
    std::unique_ptr<GOutStream> mTarget;
    int64_t mLimit;
    int64_t mWritten = 0;
};

// Stands in for the file operations of a save and breaks one step of them. The overrides check for
// their step first and then call the base class, so the work before the broken step really happens
// on disk and there is something to clean up.
class FailingOperations : public GASaveFileOperations {
public:
    // Install returns the operations that were active, and the destructor puts them back.
    // Instances must therefore end in the reverse order of their creation, which block scope
    // gives; the replacement stays in force until the end of that scope.
    FailingOperations(Step step, int64_t writeLimit) : mStep(step), mWriteLimit(writeLimit) {
        mPrevious = Install(this);
    }
    ~FailingOperations() override { Install(mPrevious); }

    void CreateTempFile(const GPathName& pattern, GPathName& created) override {
        Fail(Step::kCreateTemp);
        GASaveFileOperations::CreateTempFile(pattern, created);
    }
    std::unique_ptr<GOutStream> OpenForAppend(const GPathName& path) override {
        Fail(Step::kOpen);
        auto out = GASaveFileOperations::OpenForAppend(path);
        // The file is really opened first, and then wrapped. That separates a disk that fills up
        // during writing from an output that cannot be opened, which is kOpen. Each stream opened
        // this way counts its bytes from zero.
        if (mStep == Step::kWrite)
            return std::make_unique<LimitedOutStream>(std::move(out), mWriteLimit);
        return out;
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
    void SyncFolder(const GPathName& folder) override {
        Fail(Step::kSyncFolder);
        GASaveFileOperations::SyncFolder(folder);
    }

private:
    // Throws when the step reached is the chosen one, each time it is reached. EIO stands for a
    // general failure of the device, while the write limit reports ENOSPC, a full disk.
    void Fail(Step step) {
        if (step == mStep)
            throw PPosixSystemException(EIO);
    }
    Step mStep;
    int64_t mWriteLimit;
    GASaveFileOperations* mPrevious;
};

// The user stops the save as its n-th progress section begins.
class AbortingCenter : public GProgressCenter {
public:
    // Sections are counted from 1, and the count is raised before the comparison: abortAt 1 stops
    // at the first section, and a number above the sections of a save lets it run through.
    // CheckAbort stays quiet, so an abort can come from BeginSection alone.
    explicit AbortingCenter(int32_t abortAt) : mAbortAt(abortAt) {}
    void BeginSection(double) override {
        if (++mBegun == mAbortAt)
            throw GAbortException();
    }
    void EndSection() override {}
    void CheckAbort() override {}

private:
    int32_t mAbortAt;
    int32_t mBegun = 0;
};

// Flags of 0 ask for a full save that rewrites the document; kIncremental asks for an update
// appended to the existing bytes.
GADocSaveParams ADocNativeImpSaveParams(const GPathName& target, int32_t flags) {
    return GADocSaveParams(target, flags, 0, 0);
}

} // namespace

// Every row must be turned down before anything is announced or touched: no message, no new folder
// entry, the same bytes in both files, and the change still in memory. The rows differ in whether
// the obstacle is the document's own read-only state or the condition of the target.
TEST(GADocNativeImpSaveTest, RefusedSavesWriteNothing) {
    enum class Target { kOwn, kLinkToOwn, kReadOnlyOther, kFlockedOther, kOfdLockedOther };
    const struct {
        const char* name;
        bool writable;
        int32_t flags;
        Target target;
        int32_t error;
    } cases[] = {
        {"incremental onto a read-only document", false, GADocSaveParams::kIncremental,
         Target::kOwn, GAException::kIncrementalSaveOfReadOnly},
        {"incremental onto it through a link", false, GADocSaveParams::kIncremental,
         Target::kLinkToOwn, GAException::kIncrementalSaveOfReadOnly},
        {"full save over a read-only file", true, 0, Target::kReadOnlyOther,
         GAException::kSaveToReadOnlyOrInUse},
        {"full save over a file another holder flocked", true, 0, Target::kFlockedOther,
         GAException::kSaveToReadOnlyOrInUse},
        {"incremental over a file with a record lock", true, GADocSaveParams::kIncremental,
         Target::kOfdLockedOther, GAException::kSaveToReadOnlyOrInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        const std::string original = Fixture();
        const GPathName path = files.Write("doc.pdf", original);
        const GPathName other = files.Write("other.pdf", "other bytes");
        GPathName target = path;
        int fd = -1;
        switch (c.target) {
        case Target::kOwn:
            break;
        case Target::kLinkToOwn:
            // A second name for the document's own file. The save has to recognise it as the same
            // file, or the read-only rule could be passed by taking the link.
            ASSERT_EQ(
                ::symlink(ADocNativeImpSaveNative(path).c_str(), files.Native("link.pdf").c_str()),
                0);
            target = ADocNativeImpSavePathOf(files.Native("link.pdf"));
            break;
        case Target::kReadOnlyOther:
            ASSERT_EQ(::chmod(ADocNativeImpSaveNative(other).c_str(), 0444), 0);
            target = other;
            break;
        case Target::kFlockedOther:
            // A flock lock belongs to the open file description, not to the process. This
            // descriptor therefore conflicts with one the save opens, and the test can play the
            // other holder without starting a second process.
            fd = ::open(ADocNativeImpSaveNative(other).c_str(), O_RDONLY);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            target = other;
            break;
        case Target::kOfdLockedOther: {
            // A record lock of the ordinary kind belongs to the process and would not hinder the
            // save, which runs in this same process. The F_OFD_SETLK form belongs to the
            // descriptor and does. A write lock also needs a descriptor open for writing, hence
            // O_RDWR.
            fd = ::open(ADocNativeImpSaveNative(other).c_str(), O_RDWR);
            // The zeros matter: start 0 with length 0 covers the whole file to its end, and the
            // lock call requires the process field to be 0.
            struct flock range {};
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &range), 0);
            target = other;
            break;
        }
        }
        // Taken after the link has been made and before the save, so the comparison further down
        // shows just what the save added or removed.
        const std::set<std::string> before = ADocNativeImpSaveEntries(files.Native(""));
        const GADoc doc = OpenDoc(path, c.writable);
        TurnPage(doc);
        SaveMessages messages;
        try {
            Imp(doc)->Save(ADocNativeImpSaveParams(target, c.flags));
            ADD_FAILURE() << "the save went through";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), c.error);
        }
        // Closing the descriptor releases the lock, so it has to stay open until Save has
        // returned. Rows without a lock keep fd at -1.
        if (fd >= 0)
            ::close(fd);
        EXPECT_TRUE(messages.mIds.empty()) << "nothing is announced";
        EXPECT_EQ(ADocNativeImpSaveBytes(path), original);
        EXPECT_EQ(ADocNativeImpSaveBytes(other), "other bytes");
        EXPECT_EQ(ADocNativeImpSaveEntries(files.Native("")), before);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(Imp(doc)->GetPathName(), path);
        EXPECT_EQ(GANumber(FirstPage(doc).Get("Rotate")).GetInt(), 90)
            << "a refused save leaves the changes in memory";
        Imp(doc)->Close();
    }
}

TEST(GADocNativeImpSaveTest, SavesReplaceTheTargetWithTheChangedDocument) {
    QZV_NEED_TOOLS("qpdf", "python3");
    // ownPath saves over the opened file, emptyPath names no target and must come to the same
    // thing, and throughLink names a link to the target. The subfolder has a default, so rows
    // without one leave it out; the row that has one needs the save to create the folders.
    const struct {
        const char* name;
        bool writable;
        int32_t flags;
        bool ownPath;
        bool emptyPath;
        bool throughLink;
        const char* subfolder = "";
    } cases[] = {
        {"full onto itself", true, 0, true, false, false},
        {"full onto itself by the empty path", true, 0, true, true, false},
        {"full onto itself, opened read-only", false, 0, true, false, false},
        {"full to another path", false, 0, false, false, false},
        {"full to another path through a link", false, 0, false, false, true},
        {"full into a new folder", false, 0, false, false, false, "new/folder/"},
        {"incremental onto itself", true, GADocSaveParams::kIncremental, true, false, false},
        {"incremental to another path", false, GADocSaveParams::kIncremental, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        const std::string original = Fixture();
        const GPathName path = files.Write("doc.pdf", original);
        // The same document with the change written in from the start. The save is right when qpdf
        // reads the same tree from both files, however their objects are numbered.
        const GPathName expected = files.Write("expected.pdf", Fixture("/Rotate 90 "));
        const GPathName target =
            c.ownPath
                ? path
                : ADocNativeImpSavePathOf(files.Native(std::string(c.subfolder) + "saved.pdf"));
        // A mode that lets the group read and others nothing, so that a file created anew in the
        // usual way would stand out when the mode is checked after saving over the own path.
        ASSERT_EQ(::chmod(ADocNativeImpSaveNative(path).c_str(), 0640), 0);
        GPathName link;
        if (c.throughLink) {
            // The link needs an existing file behind it, and its target is written relative, which
            // the system resolves from the folder of the link. The save has to replace saved.pdf
            // and leave link.pdf a link.
            files.Write("saved.pdf", "older content");
            link = ADocNativeImpSavePathOf(files.Native("link.pdf"));
            ASSERT_EQ(::symlink("saved.pdf", ADocNativeImpSaveNative(link).c_str()), 0);
        }
        const GADoc doc = OpenDoc(path, c.writable);
        TurnPage(doc);

        Imp(doc)->Save(ADocNativeImpSaveParams(c.emptyPath     ? GPathName()
                                               : c.throughLink ? link
                                                               : target,
                                               c.flags));

        // The document goes by the path it was told to save to, so after saving through the link
        // it reports the link and not the file behind it.
        EXPECT_EQ(Imp(doc)->GetPathName(), c.throughLink ? link : target);
        if (c.throughLink) {
            EXPECT_TRUE(link.IsShortcut()) << "the link stays a link to the saved file";
        }
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(Imp(doc)->IsOpen());
        EXPECT_EQ(GANumber(FirstPage(doc).Get("Rotate")).GetInt(), 90)
            << "the document reads the saved file";
        GDate stamped;
        EXPECT_TRUE(doc.GetModDate(stamped)) << "the save stamps the modification date";
        Imp(doc)->Close();

        const std::string saved = ADocNativeImpSaveBytes(target);
        // An update must begin with the original bytes unchanged. In a full save, finding the
        // first and the last end marker at the same place shows that no second section was
        // appended.
        if (c.flags & GADocSaveParams::kIncremental) {
            EXPECT_EQ(saved.compare(0, original.size(), original), 0) << "an update appends";
        } else {
            EXPECT_EQ(saved.find("%%EOF"), saved.rfind("%%EOF")) << "one body, one trailer";
        }
        if (!c.ownPath) {
            EXPECT_EQ(ADocNativeImpSaveBytes(path), original) << "the original stays as it was";
        }
        ExpectQpdfAccepts(target);
        EXPECT_EQ(Tree(target), Tree(expected));
        struct stat st {};
        ASSERT_EQ(::stat(ADocNativeImpSaveNative(target).c_str(), &st), 0);
        // Only a save over the own path is held to the old mode here; the other rows name a
        // different target, whose mode is not compared.
        if (c.ownPath) {
            EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its mode";
        }
        // Looks in the target's own folder, which for the subfolder row is the newly made one. A
        // name with this marker would be a temporary file left over from the save.
        for (const std::string& name :
             ADocNativeImpSaveEntries(ADocNativeImpSaveNative(target.GetParent())))
            EXPECT_EQ(name.find("_SavingDoc_"), std::string::npos) << name;
    }
}

TEST(GADocNativeImpSaveTest, MessagesAnnounceTheSaveWithoutPasswords) {
    Files files;
    const GPathName path = files.Write("doc.pdf", Fixture());
    const GPathName target = ADocNativeImpSavePathOf(files.Native("saved.pdf"));
    const GADoc doc = OpenDoc(path, true);
    TurnPage(doc);
    GASecurityOptions options;
    options.mValues[0] = 3;
    Imp(doc)->SetUserPasswordForSave(GBuffer("user"));
    Imp(doc)->SetOwnerPasswordForSave(GBuffer("owner"));
    Imp(doc)->SetSaveSecurityOptions(options);
    SaveMessages messages;
    // An incremental save is requested together with new passwords. The message still announces
    // the flags as requested, while the file is written in full, as the single end marker at the
    // end of the test shows.
    GADocSaveParams params = ADocNativeImpSaveParams(target, GADocSaveParams::kIncremental);
    params.SetObjectStreamMode(1);

    Imp(doc)->Save(params);

    // The order is part of the contract: will-save, then save-or-close, then did-save. The failure
    // test depends on it too, since it makes 704 or 705 throw and expects 706 to stay away.
    EXPECT_EQ(messages.mIds, (std::vector<int32_t>{704, 705, 706}));
    ASSERT_TRUE(messages.mWillSave);
    EXPECT_EQ(messages.mDoc, Imp(doc));
    const GADocSaveParams& announced = *messages.mWillSave;
    EXPECT_EQ(static_cast<const GPathName&>(announced), target);
    EXPECT_EQ(announced.GetFlags(), GADocSaveParams::kIncremental);
    EXPECT_EQ(announced.GetObjectStreamMode(), 1);
    // The passwords were set on the document but must not reach the receivers, which get null for
    // both. The security options do travel along and carry the value set above.
    EXPECT_EQ(announced.GetOwnerPassword(), nullptr);
    EXPECT_EQ(announced.GetUserPassword(), nullptr);
    ASSERT_NE(announced.GetSecurityOptions(), nullptr);
    EXPECT_EQ(announced.GetSecurityOptions()->mValues[0], 3);
    EXPECT_EQ(messages.mDidSaveValue, 0);
    EXPECT_FALSE(messages.mDidSaveFlag);

    // The pending settings went into the file and are spent.
    EXPECT_EQ(Imp(doc)->GetUserPasswordForSave(), nullptr);
    EXPECT_EQ(Imp(doc)->GetOwnerPasswordForSave(), nullptr);
    EXPECT_EQ(Imp(doc)->GetSaveSecurityOptions(), nullptr);
    EXPECT_TRUE(Imp(doc)->IsEncrypted()) << "reopened with the new password";
    Imp(doc)->Close();
    // The checks on messages and settings need no outside tool and run in any case; only this last
    // part depends on qpdf and python3.
    if (testtools::CanCompareWith({"qpdf", "python3"})) {
        ExpectQpdfAccepts(target, "user");
        const std::string saved = ADocNativeImpSaveBytes(target);
        EXPECT_EQ(saved.find("%%EOF"), saved.rfind("%%EOF")) << "new passwords save in full";
    }
}

TEST(GADocNativeImpSaveTest, AFailureAtAnyStepLeavesTheOriginalAsItWas) {
    QZV_NEED_TOOLS("qpdf", "python3");
    // writeLimit counts for kWrite rows alone, and throwingSignal for the rows with kNone. The
    // limits of 0, 20 and 300 stop the writing at ever later points. keepsChanges tells whether
    // the turned page survives in memory or the document is read again from the untouched file.
    const struct {
        const char* name;
        Step step;
        int64_t writeLimit;
        int32_t throwingSignal;
        int32_t flags;
        bool encrypted;
        // Failures before the document went to the writer keep the changes in memory.
        bool keepsChanges;
    } cases[] = {
        {"no temporary file", Step::kCreateTemp, 0, 0, 0, false, true},
        {"nothing written", Step::kWrite, 0, 0, 0, false, false},
        {"disk full after the header", Step::kWrite, 20, 0, 0, false, false},
        {"disk full in the body", Step::kWrite, 300, 0, 0, false, false},
        {"output not opened", Step::kOpen, 0, 0, 0, false, true},
        {"sync refused", Step::kSync, 0, 0, 0, false, false},
        {"mode not taken", Step::kMode, 0, 0, 0, false, false},
        {"rename refused", Step::kReplace, 0, 0, 0, false, false},
        {"will-save receiver throws", Step::kNone, 0, 704, 0, false, true},
        {"close receiver throws", Step::kNone, 0, 705, 0, false, true},
        {"incremental: copy fails", Step::kCopy, 0, 0, GADocSaveParams::kIncremental, false, true},
        {"incremental: disk full", Step::kWrite, 40, 0, GADocSaveParams::kIncremental, false,
         false},
        {"incremental: rename refused", Step::kReplace, 0, 0, GADocSaveParams::kIncremental, false,
         false},
        {"removing security: disk full", Step::kWrite, 500, 0, 0, true, false},
        {"removing security: rename refused", Step::kReplace, 0, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        const GPathName path =
            c.encrypted ? Encrypted(files, "doc.pdf") : files.Write("doc.pdf", Fixture());
        const std::string original = ADocNativeImpSaveBytes(path);
        const std::set<std::string> before = ADocNativeImpSaveEntries(files.Native(""));
        // The encrypted rows open with the owner password because they go on to remove the
        // security, which the user password might not allow.
        const GADoc doc = OpenDoc(path, true, c.encrypted ? "owner" : "");
        TurnPage(doc);
        if (c.encrypted)
            Imp(doc)->SetRemoveSecurity(true);
        {
            // Both helpers live in this inner block only. When it ends, the real file operations
            // are back and no receiver throws, which the second save further down needs in order
            // to succeed.
            FailingOperations failing(c.step, c.writeLimit);
            SaveMessages messages(c.throwingSignal);
            EXPECT_THROW(Imp(doc)->Save(ADocNativeImpSaveParams(path, c.flags)), GException);
            EXPECT_EQ(std::count(messages.mIds.begin(), messages.mIds.end(), 706), 0);
        }
        EXPECT_EQ(ADocNativeImpSaveBytes(path), original);
        EXPECT_EQ(ADocNativeImpSaveEntries(files.Native("")), before)
            << "the temporary file is gone";
        EXPECT_EQ(Imp(doc)->GetPathName(), path);
        // The modified flag stays set even in the rows where the document was reloaded and the
        // change is gone from memory.
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(Imp(doc)->IsOpen());
        EXPECT_EQ(Imp(doc)->IsEncrypted(), c.encrypted);
        EXPECT_EQ(Imp(doc)->GetRemoveSecurity(), c.encrypted) << "the pending settings stay";
        const GADict page = FirstPage(doc);
        // Reading the page proves that the document still has a file to read from after the
        // failure. The Rotate key then tells the two outcomes apart: present if the change was
        // kept, absent if the page came from the original file.
        EXPECT_TRUE(GAName(page.Get("Type")).EqualsChars("Page"));
        EXPECT_EQ(page.HasKey("Rotate"), c.keepsChanges) << "else reloaded from the file";

        // And the document still saves.
        Imp(doc)->Save(ADocNativeImpSaveParams(path, 0));
        Imp(doc)->Close();
        ExpectQpdfAccepts(path);
        if (c.encrypted) {
            // The status of a pipeline is that of its last command, so 0 means grep found the
            // sentence in qpdf's answer.
            EXPECT_EQ(RunCommand("qpdf --show-encryption " + Quoted(path) +
                                 " 2>&1 | grep -q 'File is not encrypted'"),
                      0)
                << "the removal still waited for the next save";
        }
    }
}

TEST(GADocNativeImpSaveTest, TheFolderSyncComesAfterTheSaveSucceeded) {
    Files files;
    const GPathName path = files.Write("doc.pdf", Fixture());
    const GADoc doc = OpenDoc(path, true);
    TurnPage(doc);
    // Stays installed while the document is saved, so the sync of the folder fails with EIO. That
    // must not come out of Save: an exception would end the test before the checks, which want the
    // save to count as done.
    FailingOperations failing(Step::kSyncFolder, 0);
    Imp(doc)->Save(ADocNativeImpSaveParams(path, 0));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(GANumber(FirstPage(doc).Get("Rotate")).GetInt(), 90);
    Imp(doc)->Close();
}

// All three rows ask for an incremental save and must get a full one. Appending would leave the
// bytes written under the old security, or the table that did not fit, at the head of the file.
TEST(GADocNativeImpSaveTest, SecurityChangesAndRebuiltTablesSaveInFull) {
    QZV_NEED_TOOLS("qpdf", "python3");
    enum class Change { kRemoveSecurity, kNewUserPassword, kRebuiltTable };
    const struct {
        const char* name;
        Change change;
        const char* readPassword;
    } cases[] = {
        {"security removed", Change::kRemoveSecurity, ""},
        {"a new user password", Change::kNewUserPassword, "fresh"},
        {"cross-reference rebuilt by the scan", Change::kRebuiltTable, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        GPathName path;
        std::string password;
        if (c.change == Change::kRebuiltTable) {
            // The shift of 7 is what gives this row a file whose cross-reference table the
            // document has to rebuild by scanning.
            path = files.Write("doc.pdf", Fixture("", 7));
        } else {
            path = Encrypted(files, "doc.pdf");
            password = "owner";
        }
        const std::string original = ADocNativeImpSaveBytes(path);
        // qpdf's encryption adds its own catalog entries: the expectation goes through it too.
        const GPathName expected = c.change == Change::kRebuiltTable
                                       ? files.Write("expected.pdf", Fixture("/Rotate 90 "))
                                       : Encrypted(files, "expected.pdf", Fixture("/Rotate 90 "));
        const GADoc doc = OpenDoc(path, true, password);
        TurnPage(doc);
        if (c.change == Change::kRemoveSecurity)
            Imp(doc)->SetRemoveSecurity(true);
        if (c.change == Change::kNewUserPassword)
            Imp(doc)->SetUserPasswordForSave(GBuffer("fresh"));

        Imp(doc)->Save(ADocNativeImpSaveParams(path, GADocSaveParams::kIncremental));

        EXPECT_FALSE(doc.IsModified());
        // Giving a new user password keeps the document encrypted; removing the security ends
        // that, and the rebuilt file was plain from the start.
        EXPECT_EQ(Imp(doc)->IsEncrypted(), c.change == Change::kNewUserPassword);
        Imp(doc)->Close();
        const std::string saved = ADocNativeImpSaveBytes(path);
        // Compares as many bytes as both files have. If saved holds 1200 bytes and its first 1000
        // equal an original of 1000, the result is 0 and the file was merely appended to, so the
        // check fails. A saved file shorter than the original differs in any case.
        EXPECT_NE(saved.compare(0, std::min(saved.size(), original.size()), original), 0)
            << "not an update appended to the original";
        EXPECT_EQ(saved.find("%%EOF"), saved.rfind("%%EOF"));
        ExpectQpdfAccepts(path, c.readPassword);
        // The two sides may need different passwords. The expected file opens with "user" when it
        // was encrypted and with none in the rebuilt case, while the saved file opens with the
        // password of the row.
        EXPECT_EQ(Tree(path, c.readPassword), Tree(expected, password.empty() ? "" : "user"));
    }
}

TEST(GADocNativeImpSaveTest, ATemporaryDocumentFileGoesWithItsFirstFullSave) {
    Files files;
    const GPathName scratch = files.Write("scratch.pdf", Fixture());
    const GPathName target = ADocNativeImpSavePathOf(files.Native("kept.pdf"));
    {
        // The last argument marks the file as temporary, owned by the document. After the first
        // full save the document has moved to the target and must have dropped that mark, or the
        // kept file would count as temporary in its turn.
        GADoc doc(new GADocNativeImp(scratch, GBuffer(), true, true));
        Imp(doc)->Open();
        TurnPage(doc);
        Imp(doc)->Save(ADocNativeImpSaveParams(target, 0));
        EXPECT_FALSE(Imp(doc)->IsTemporary());
        EXPECT_EQ(Imp(doc)->GetPathName(), target);
        EXPECT_FALSE(scratch.IsFileNoThrow());
        Imp(doc)->Close();
    }
    // Checked after the block, when the document is closed and destroyed, so a removal at the end
    // of its life would be noticed too.
    EXPECT_TRUE(target.IsFileNoThrow()) << "the saved file outlives the document";
}

TEST(GADocNativeImpSaveTest, ANewTemporaryDocumentLosesItsScratchFile) {
    Files files;
    const GPathName target = ADocNativeImpSavePathOf(files.Native("kept.pdf"));
    GPathName scratch;
    {
        GADoc doc;
        doc.CreateNew();
        GADocNativeImp* imp = dynamic_cast<GADocNativeImp*>(doc.GetDocImp());
        ASSERT_NE(imp, nullptr) << "new documents live in a scratch file";
        ASSERT_TRUE(imp->IsTemporary());
        // Remembered before the save, because afterwards GetPathName gives the target and the
        // scratch file could no longer be found.
        scratch = imp->GetPathName();
        ASSERT_TRUE(scratch.IsFileNoThrow());
        // A mark to recognise the document by: it is read back after the save to show that the
        // content came along to the new file.
        doc.GetRoot().Put("Lang", GAString(doc, GBuffer("en"), GAObjectImp::kCreateDirect));
        // An empty page tree, so that qpdf finds what it looks for.
        const GADict pages(doc, GAObjectImp::kCreateIndirect);
        pages.Put("Type", GAName(doc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
        pages.Put("Kids", GAArray(doc, GAObjectImp::kCreateDirect));
        pages.Put("Count", GANumber(doc, 0, GAObjectImp::kCreateDirect));
        doc.GetRoot().Put("Pages", pages);
        doc.Save(ADocNativeImpSaveParams(target, 0));
        // imp was fetched before the save and is used again here, so the save has to change the
        // implementation in place and not put another object behind the document.
        EXPECT_FALSE(imp->IsTemporary());
        EXPECT_EQ(imp->GetPathName(), target);
        EXPECT_FALSE(scratch.IsFileNoThrow()) << "the scratch file went with the first save";
        EXPECT_EQ(GAString(doc.GetRoot().Get("Lang")).GetBytes(), GBuffer("en"));
        doc.Close();
    }
    EXPECT_TRUE(target.IsFileNoThrow()) << "the saved file outlives the document";
    if (testtools::CanCompareWith({"qpdf", "python3"}))
        ExpectQpdfAccepts(target);
}

TEST(GADocNativeImpSaveTest, TheFileIdentifierKeepsItsFirstHalf) {
    // A first half is kept only if the file has one of full length. The first row brings 16 bytes;
    // the other two bring none or a mere 2 bytes, and there both halves must come out the same, as
    // for a file identified for the first time.
    const struct {
        const char* name;
        std::string trailerExtra;
        bool keepsFirst;
    } cases[] = {
        {"with ID",
         "/Root 1 0 R /ID [<00112233445566778899AABBCCDDEEFF> <FFEEDDCCBBAA99887766554433221100>] ",
         true},
        {"without ID", "/Root 1 0 R ", false},
        {"with a short ID", "/Root 1 0 R /ID [<0011>] ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        PdfShape shape;
        shape.objects = nativedoc::OnePage();
        shape.trailerExtra = c.trailerExtra;
        const GADoc doc = OpenDoc(files.Write("id.pdf", MakePdf(shape)), true);
        GBuffer first;
        GBuffer second;
        Imp(doc)->UpdateFileID();
        Imp(doc)->GetFileIDs(first, second);
        EXPECT_EQ(second.Length(), 16);
        // The length 16 is given explicitly because the expected bytes start with a zero, at which
        // a string built from the literal alone would end.
        if (c.keepsFirst)
            EXPECT_EQ(GBuffer::ToStdString(first), std::string("\x00\x11\x22\x33\x44\x55\x66\x77"
                                                               "\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF",
                                                               16));
        else
            EXPECT_EQ(GBuffer::ToStdString(first), GBuffer::ToStdString(second));
        // Kept for comparison with the identifier made after the title has changed, which must
        // differ in its second half.
        const GBuffer previous = second;
        // The digest covers the Info strings: another title gives another identifier.
        doc.GetDocImp()->GetOrCreateInfo().Put(
            "Title", GAString(doc, GBuffer("other"), GAObjectImp::kCreateDirect));
        Imp(doc)->UpdateFileID();
        GBuffer again;
        Imp(doc)->GetFileIDs(first, again);
        EXPECT_NE(GBuffer::ToStdString(again), GBuffer::ToStdString(previous));
        Imp(doc)->Close();
    }
}

// Files encrypted without an ID have keys made with an empty identifier. Whatever the save, the
// file it writes must open with the same passwords, in qpdf as here, and show the same content.
TEST(GADocNativeImpSaveTest, AnEncryptedFileWithoutIdentifierKeepsOpening) {
    QZV_NEED_TOOLS("qpdf", "python3");
    const std::string python = residentpython::kInterpreter;
    // The script that makes the encrypted files depends on this module, so it is probed first by a
    // plain import.
    QZV_NEED(RunCommand(python + " -c 'import cryptography' 2>/dev/null") == 0,
             "python3's cryptography module");
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/pdf/native/make_idless_encrypted.py";
    enum class Save { kFull, kIncremental, kNewUserPassword };
    const struct {
        const char* name;
        Save save;
    } saves[] = {
        {"full", Save::kFull},
        {"incremental", Save::kIncremental},
        {"full with a new user password", Save::kNewUserPassword},
    };
    for (const char* revision : {"r2", "r3", "r4-rc4", "r4-aes", "r6"}) {
        SCOPED_TRACE(revision);
        // Holds the two files made for this revision, which the three saves below share. Each save
        // works on its own copy in a separate folder, so one save cannot change what the next one
        // starts from.
        Files made;
        const GPathName original = ADocNativeImpSavePathOf(made.Native("original.pdf"));
        const GPathName expected = ADocNativeImpSavePathOf(made.Native("expected.pdf"));
        std::string said;
        ASSERT_EQ(
            RunCommand(python + " '" + script + "' " + revision + " " + Quoted(original) + " 2>&1",
                       &said),
            0)
            << said;
        // The extra argument puts the turned page into the file from the start, which makes it the
        // reference for all three saves.
        ASSERT_EQ(RunCommand(python + " '" + script + "' " + revision + " " + Quoted(expected) +
                                 " '/Rotate 90' 2>&1",
                             &said),
                  0)
            << said;
        const std::string reference = Tree(expected, "user");
        for (const auto& s : saves) {
            SCOPED_TRACE(s.name);
            Files files;
            const GPathName path = files.Write("doc.pdf", ADocNativeImpSaveBytes(original));
            // Changing a password needs the owner's; the other saves need no more than the user's.
            const GADoc doc =
                OpenDoc(path, true, s.save == Save::kNewUserPassword ? "owner" : "user");
            TurnPage(doc);
            if (s.save == Save::kNewUserPassword)
                Imp(doc)->SetUserPasswordForSave(GBuffer("fresh"));
            Imp(doc)->Save(ADocNativeImpSaveParams(
                path, s.save == Save::kIncremental ? GADocSaveParams::kIncremental : 0));
            Imp(doc)->Close();

            const std::string user = s.save == Save::kNewUserPassword ? "fresh" : "user";
            EXPECT_EQ(Tree(path, user), reference);
            // The owner password must go on working in all three cases, also when the user
            // password was replaced. A key made with the wrong identifier would show here as a
            // password that no longer opens the file.
            for (const std::string& password : {user, std::string("owner")}) {
                SCOPED_TRACE(password);
                ExpectQpdfAccepts(path, password);
                // The error is caught here so that one password that fails is reported and the
                // remaining passwords, saves and revisions are still tried.
                try {
                    const GADoc reopened = OpenDoc(path, false, password);
                    EXPECT_EQ(GANumber(FirstPage(reopened).Get("Rotate")).GetInt(), 90);
                    // Strings are encrypted as well as streams, so a readable title shows that the
                    // content was decrypted with the right key and not just that the password was
                    // accepted.
                    EXPECT_EQ(GBuffer::ToStdString(
                                  GAString(GADict(reopened.GetInfo()).Get("Title")).GetBytes()),
                              "Secret title");
                    Imp(reopened)->Close();
                } catch (const GException& e) {
                    ADD_FAILURE() << "the saved file does not reopen: error " << e.GetErrorId();
                }
            }
        }
    }
}

TEST(GADocNativeImpSaveTest, TheHeaderVersionIsPatchedInPlace) {
    const struct {
        const char* header;
        int32_t major;
        int32_t minor;
        const char* expectedHeader;
        int32_t error;
    } cases[] = {
        {"%PDF-1.4\n", 1, 7, "%PDF-1.7\n", 0},
        {"%PDF-1.10\n", 1, 7, "%PDF-1.7 \n", 0},
        {"junk %PDF-x %PDF-1.3\n", 1, 6, "junk %PDF-x %PDF-1.6\n", 0},
        {"%PDF-1.4\n", 10, 0, nullptr, GAException::kHeaderVersionUpdate},
        // The file lost its header after it was opened.
        {"%PDF-1.4\n", 1, 7, nullptr, GAException::kHeaderVersionMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Files files;
        std::string original = MakePdf(PdfShape{c.header, nativedoc::OnePage()});
        const GPathName path = files.Write("h.pdf", original);
        const GADoc doc = OpenDoc(path, true);
        // The header is spoiled after opening, when the document has already read it. The dash
        // becomes an underscore and the length stays the same, so nothing but the marker is
        // missing when the patch looks for it.
        if (c.error == GAException::kHeaderVersionMissing) {
            original = "%PDF_1.4" + original.substr(8);
            scratch::WriteFile(ADocNativeImpSaveNative(path), original);
        }
        Imp(doc)->GetParams().mWriteHeaderVersion = 1;
        doc.GetDocImp()->SetVersion(c.major, c.minor);
        if (c.error) {
            try {
                Imp(doc)->PatchHeaderVersion();
                ADD_FAILURE() << "patched";
            } catch (const GException& e) {
                EXPECT_EQ(e.GetErrorId(), c.error);
            }
            // Both errors must come before any byte is written.
            EXPECT_EQ(ADocNativeImpSaveBytes(path), original);
        } else {
            Imp(doc)->PatchHeaderVersion();
            const std::string header(c.expectedHeader);
            // The expected header is as long as the one it replaces, so the remainder of the
            // original starts at the same position in both files. For 1.10 both headers are 10
            // characters long with their newline.
            EXPECT_EQ(ADocNativeImpSaveBytes(path), header + original.substr(header.size()));
            int32_t major = 0;
            int32_t minor = 0;
            Imp(doc)->GetHeaderVersion(major, minor);
            EXPECT_EQ(major * 10 + minor, c.major * 10 + c.minor);
        }
        Imp(doc)->Close();
    }
}

// The user password opens the document but does not entitle anyone to change passwords. The
// refusal must leave the file, the folder and the pending password as they were.
TEST(GADocNativeImpSaveTest, ChangingPasswordsWithoutTheOwnerPasswordWritesNothing) {
    QZV_NEED_TOOLS("qpdf", "python3");
    Files files;
    const GPathName path = Encrypted(files, "doc.pdf");
    const std::string original = ADocNativeImpSaveBytes(path);
    const std::set<std::string> before = ADocNativeImpSaveEntries(files.Native(""));
    const GADoc doc = OpenDoc(path, true, "user");
    TurnPage(doc);
    Imp(doc)->SetUserPasswordForSave(GBuffer("other"));
    try {
        Imp(doc)->Save(ADocNativeImpSaveParams(path, 0));
        ADD_FAILURE() << "saved without the owner password";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GAException::kPasswordChangeRights);
    }
    EXPECT_EQ(ADocNativeImpSaveBytes(path), original);
    EXPECT_EQ(ADocNativeImpSaveEntries(files.Native("")), before);
    EXPECT_TRUE(Imp(doc)->IsEncrypted());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_NE(Imp(doc)->GetUserPasswordForSave(), nullptr) << "the pending password stays";
    Imp(doc)->Close();
}

TEST(GADocNativeImpSaveTest, AnUpdateCarriesTheNewHeaderVersion) {
    QZV_NEED_TOOLS("qpdf", "python3");
    Files files;
    const std::string original = Fixture();
    const GPathName path = files.Write("doc.pdf", original);
    const GADoc doc = OpenDoc(path, true);
    // Has to be switched on for the new version to go into the header itself, where the checks
    // below look for it.
    Imp(doc)->GetParams().mWriteHeaderVersion = 1;
    doc.GetDocImp()->SetVersion(1, 7);
    TurnPage(doc);
    Imp(doc)->Save(ADocNativeImpSaveParams(path, GADocSaveParams::kIncremental));
    int32_t major = 0;
    int32_t minor = 0;
    Imp(doc)->GetHeaderVersion(major, minor);
    EXPECT_EQ(major * 10 + minor, 17);
    Imp(doc)->Close();
    const std::string saved = ADocNativeImpSaveBytes(path);
    // The header line is the one place where an update may alter the original bytes. Its 9 bytes
    // are compared on their own, and from byte 9 on the original must appear unchanged at the
    // front of the saved file.
    EXPECT_EQ(saved.substr(0, 9), "%PDF-1.7\n");
    EXPECT_EQ(saved.compare(9, original.size() - 9, original, 9), 0) << "the rest is appended";
    ExpectQpdfAccepts(path);
}

TEST(GADocNativeImpSaveTest, AnAbortAtAnyProgressStepLeavesTheOriginalAsItWas) {
    for (const int32_t flags : {0, int32_t(GADocSaveParams::kIncremental)}) {
        bool saved = false;
        // Aborts at the first section, then the second and so on, with a fresh file and document
        // each time, until a save runs through. The bound of 100 ends the loop if none does, and
        // the check after it then reports the failure.
        for (int32_t abortAt = 1; !saved && abortAt < 100; ++abortAt) {
            SCOPED_TRACE("flags " + std::to_string(flags) + ", abort at section " +
                         std::to_string(abortAt));
            Files files;
            const std::string original = Fixture();
            const GPathName path = files.Write("doc.pdf", original);
            const std::set<std::string> before = ADocNativeImpSaveEntries(files.Native(""));
            const GADoc doc = OpenDoc(path, true);
            TurnPage(doc);
            GProgressCenter* previous = SetDefaultProgressCenter(new AbortingCenter(abortAt));
            try {
                Imp(doc)->Save(ADocNativeImpSaveParams(path, flags));
                saved = true;
            } catch (const GException& e) {
                EXPECT_EQ(e.GetErrorId(), GAbortException().GetErrorId());
            }
            // Setting the previous center again returns the aborting one, which this test created
            // and therefore deletes. It must happen before the next round, which installs a center
            // of its own.
            delete SetDefaultProgressCenter(previous);
            if (saved) {
                EXPECT_FALSE(doc.IsModified());
                // A save with 5 sections aborts for 1 to 5 and first runs through at 6. A number
                // above 3 thus means at least three sections; fewer would mean that the loop had
                // hardly tested anything.
                EXPECT_GT(abortAt, 3) << "the save has sections of its own";
            } else {
                EXPECT_EQ(ADocNativeImpSaveBytes(path), original);
                EXPECT_EQ(ADocNativeImpSaveEntries(files.Native("")), before);
                EXPECT_TRUE(doc.IsModified());
                EXPECT_TRUE(GAName(FirstPage(doc).Get("Type")).EqualsChars("Page"));
            }
            Imp(doc)->Close();
        }
        EXPECT_TRUE(saved) << "flags " << flags;
    }
}

TEST(GADocNativeImpSaveTest, ADocumentOpenedReadOnlyWithoutInfoStillSaves) {
    QZV_NEED_TOOLS("qpdf", "python3");
    Files files;
    // No Info dictionary at all: the last object of the list, which is the Info, is taken away,
    // and the trailer is not given the entries that Fixture adds. The expected file is built in
    // the same way, with the page already turned.
    PdfShape shape;
    shape.objects = Objects();
    shape.objects.pop_back();
    const std::string original = MakePdf(shape);
    const GPathName path = files.Write("doc.pdf", original);
    shape.objects = Objects("/Rotate 90 ");
    shape.objects.pop_back();
    const GPathName expected = files.Write("expected.pdf", MakePdf(shape));
    const GADoc doc = OpenDoc(path, false);
    TurnPage(doc);
    Imp(doc)->Save(ADocNativeImpSaveParams(path, 0));
    EXPECT_FALSE(doc.IsModified());
    // The save wants to stamp the modification date, but a document opened read-only gets no new
    // Info dictionary for it. That must not stop the save.
    EXPECT_FALSE(Imp(doc)->HasInfo()) << "no Info dictionary can be made for the date";
    Imp(doc)->Close();
    ExpectQpdfAccepts(path);
    EXPECT_EQ(Tree(path), Tree(expected));
}

namespace {

// What qpdf decodes from the first page's content stream of a file.
std::string QpdfPageContent(const GPathName& path) {
    std::string pages;
    EXPECT_EQ(RunCommand("qpdf --show-pages " + Quoted(path) + " 2>&1", &pages), 0) << pages;
    // Takes the first number after the label as the object number: from "content:" followed by 4 0
    // R it cuts out "4". The page's own reference stands before the label and is not picked up,
    // because the search starts there.
    const size_t label = pages.find("content:");
    const size_t number = pages.find_first_of("0123456789", label);
    // Returns a text that no content stream equals, with qpdf's answer in it, so the comparison in
    // the test fails and shows why.
    if (label == std::string::npos || number == std::string::npos)
        return "(no content stream: " + pages + ")";
    const std::string object = pages.substr(number, pages.find(' ', number) - number);
    std::string data;
    // Standard error is left out of the output here, unlike in the other calls, since the result
    // must be the bare stream data and a message would mix with it.
    EXPECT_EQ(RunCommand("qpdf --show-object=" + object + " --filtered-stream-data " + Quoted(path),
                         &data),
              0);
    return data;
}

std::string ADocNativeImpSaveReadAll(GInStream& in) {
    std::string text;
    GBuffer chunk;
    // Reads pieces of up to 4096 bytes until a read brings nothing. The length is passed along
    // with the data, so zero bytes in the stream are kept.
    while (in.Read(chunk, 4096) > 0)
        text.append(chunk.Data(), static_cast<size_t>(chunk.Length()));
    return text;
}

} // namespace

// Objects taken before a save belong to the load the save releases (with its temporary file and
// its table) and stand outside the document afterwards: what they hold in memory stays
// readable, while their stream data and their references, whose numbers the saved file may
// give to other objects, raise 1000102. The document itself reads the saved file.
TEST(GADocNativeImpSaveTest, ObjectsHeldAcrossASaveLeaveTheDocument) {
    QZV_NEED_TOOLS("qpdf");
    const struct {
        const char* name;
        int32_t flags;
        bool ownPath;
        bool replaceData;
    } cases[] = {
        {"full onto itself", 0, true, false},
        {"full onto itself, data replaced", 0, true, true},
        {"full to another path", 0, false, false},
        {"full to another path, data replaced", 0, false, true},
        {"incremental onto itself, data replaced", GADocSaveParams::kIncremental, true, true},
        {"incremental to another path, data replaced", GADocSaveParams::kIncremental, false, true},
    };
    // Runs one use of a held object and wants exactly the error that says it has no document any
    // more. Both a use that succeeds and one that fails with another id are reported under the
    // name given in what.
    const auto expectLeft = [](const std::function<void()>& use, const char* what) {
        try {
            use();
            ADD_FAILURE() << what << " raised nothing";
        } catch (const GAException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kNoContainingDocument) << what;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        const GPathName path = files.Write("doc.pdf", Fixture());
        const GPathName target =
            c.ownPath ? path : ADocNativeImpSavePathOf(files.Native("saved.pdf"));
        const GADoc doc = OpenDoc(path, true);
        // These three handles are taken before the save and on purpose not fetched again. They are
        // the objects whose behaviour afterwards is being tested.
        const GADict page = FirstPage(doc);
        const GAStream content(page.Get("Contents"));
        const GAArray box(page.Get("MediaBox"));
        // Data set in memory has not come from the file, so these rows test that it leaves the
        // document in the same way as data that would be read from disk.
        if (c.replaceData)
            content.SetData(GBuffer("q 1 0 0 1 5 5 cm Q"), GTable<GAFilter>(), false);
        TurnPage(doc);

        Imp(doc)->Save(ADocNativeImpSaveParams(target, c.flags));

        // Should the call return a stream against expectation, the temporary pointer frees it.
        expectLeft([&] { std::unique_ptr<GInStream>(content.OpenData(true)); }, "OpenData");
        expectLeft([&] { std::unique_ptr<GInStream>(content.OpenData(false)); }, "raw OpenData");
        expectLeft(
            [&] {
                GBuffer data;
                content.GetData(data);
            },
            "GetData");
        expectLeft([&] { page.Get("Contents"); }, "a reference of a held dictionary");
        // Values held in memory remain readable: 612 is the third entry of the MediaBox, and
        // Rotate is the direct number that TurnPage put in. Contents failed above because it is a
        // reference that has to be looked up in the document.
        EXPECT_EQ(GANumber(box.Get(2)).GetInt(), 612);
        EXPECT_EQ(GANumber(page.Get("Rotate")).GetInt(), 90);

        // Fetched anew from the root, the same stream is readable. Comparing it with what qpdf
        // decodes from the target covers the original and the replaced data with one check.
        std::unique_ptr<GInStream> fresh(GAStream(FirstPage(doc).Get("Contents")).OpenData(true));
        EXPECT_EQ(ADocNativeImpSaveReadAll(*fresh), QpdfPageContent(target))
            << "the document reads the saved file";
        Imp(doc)->Close();
    }
}
