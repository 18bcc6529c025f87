#include "pdf/native/GADocNativeFactory.h"

#include "core/containers/GSignal.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/platform/posix/OpenDescriptors.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::OnePage;
using nativedoc::PdfShape;

GADocNativeFactory& Factory() {
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    if (!factory) {
        // Another test replaced the layer's factory; this one needs the file-backed one.
        factory = new GADocNativeFactory;
        GADocFactory::SetDefault(factory);
    }
    return *factory;
}

std::string NativePath(const GPathName& path) {
    return GString::ToStdString(path.GetPathString(), GUtf8EncodingGet());
}

using shellcommand::RunCommand;

std::string ReadWhole(const GPathName& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records the close signals of every document, in order.
class CloseRecorder : private GReceiver<GADoc> {
public:
    CloseRecorder() {
        for (int32_t id : {707, 705, 708})
            Connect(id);
    }
    std::vector<std::pair<int32_t, GADocImp*>> mSeen;

private:
    void Receive(int32_t id, const GADoc& doc) override { mSeen.emplace_back(id, doc.GetDocImp()); }
};

TEST(GADocNativeFactoryTest, TemplateIsAConsistentEmptyFile) {
    const std::string bytes(GADocNativeFactory::kNewDocumentTemplate,
                            size_t(GADocNativeFactory::kNewDocumentSize));
    ASSERT_EQ(bytes.size(), 114u);
    EXPECT_EQ(bytes.substr(0, 9), "%PDF-1.4\r");
    // The binary comment: 32 bytes from 0x80 in steps of four.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(uint8_t(bytes[size_t(10 + i)]), 0x80 + 4 * i) << i;
    const size_t xref = bytes.find("xref\r");
    EXPECT_EQ(xref, 43u);
    const size_t startxref = bytes.find("startxref\r");
    ASSERT_NE(startxref, std::string::npos);
    EXPECT_EQ(std::stoul(bytes.substr(startxref + 10)), xref);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\r%%EOF\r\n");
}

TEST(GADocNativeFactoryTest, RefusesPathsWithoutADocument) {
    Files files;
    const std::string folder = files.Native("");
    GADocNativeFactory& factory = Factory();
    factory.ReleaseUnusedDocuments();
    const int32_t before = factory.GetDocumentCount();
    const struct {
        const char* name;
        GPathName path;
    } cases[] = {
        {"relative", GPathName("doc.pdf")},
        {"missing", GPathName((folder + "missing.pdf").c_str())},
        {"a folder", GPathName(folder.c_str())},
        {"empty", GPathName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            factory.OpenDocument(c.path, GBuffer(), false);
            ADD_FAILURE() << "opened";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), GAException::kCannotOpenDocument);
        }
        EXPECT_EQ(factory.GetDocumentCount(), before);
    }
}

// What an open answers for every kind of path, with the path looked at before opening (the way
// before) and with the open file telling what it is: the same document, or the same error
// with the same message.
TEST(GADocNativeFactoryTest, OpenAnswersAlikeWhetherThePathIsLookedAtFirst) {
    Files files;
    const std::string folder = files.Native("");
    files.Write("doc.pdf", MakePdf(PdfShape{"%PDF-1.5\n", OnePage("/Version /1.6 ")}));
    files.Write("empty.pdf", "");
    files.Write("headless.pdf", "no header here\n");
    ASSERT_EQ(::symlink((folder + "gone.pdf").c_str(), (folder + "dangling.pdf").c_str()), 0);
    ASSERT_EQ(::symlink(folder.c_str(), (folder + "folder-link.pdf").c_str()), 0);
    ASSERT_EQ(::symlink((folder + "doc.pdf").c_str(), (folder + "doc-link.pdf").c_str()), 0);
    const struct {
        const char* name;
        std::string path;
        bool opens;
    } cases[] = {
        {"a document", folder + "doc.pdf", true},
        {"a link to a document", folder + "doc-link.pdf", true},
        {"missing", folder + "missing.pdf", false},
        {"in a missing folder", folder + "none/missing.pdf", false},
        {"under a file", folder + "doc.pdf/inner.pdf", false},
        {"a folder", folder, false},
        {"a link to a folder", folder + "folder-link.pdf", false},
        {"a link to nothing", folder + "dangling.pdf", false},
        {"empty", folder + "empty.pdf", false},
        {"no header", folder + "headless.pdf", false},
    };
    GADocNativeFactory& factory = Factory();
    const auto answer = [&](const std::string& native, bool kindFromOpenFile) {
        GADocNativeImp::SetKindFromOpenFile(kindFromOpenFile);
        std::string text;
        try {
            GPathName path;
            path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
            const GADoc doc = factory.OpenDocument(path, GBuffer(), false);
            int32_t major = 0;
            int32_t minor = 0;
            doc.GetVersion(major, minor);
            text = "opened " + std::to_string(major) + "." + std::to_string(minor) + " " +
                   std::to_string(doc.GetRoot().Get("Pages")->AsDict() != nullptr);
        } catch (const GException& e) {
            text = "error " + std::to_string(e.GetErrorId()) + " " +
                   GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet());
        }
        GADocNativeImp::SetKindFromOpenFile(true);
        factory.ReleaseUnusedDocuments();
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = answer(c.path, false);
        EXPECT_EQ(before.rfind(c.opens ? "opened 1.6 1" : "error ", 0), 0u) << before;
        EXPECT_EQ(answer(c.path, true), before);
    }
    const std::string refused = "error " + std::to_string(GAException::kCannotOpenDocument);
    EXPECT_EQ(answer(folder + "missing.pdf", true).rfind(refused, 0), 0u);
    EXPECT_EQ(answer(folder, true).rfind(refused, 0), 0u);
}

// A FIFO blocks whoever opens it for reading until a writer comes. Opening one as a document
// refuses it at once in both ways of opening, and no failed open, of any kind of path, keeps a
// descriptor. The opens run in a child process that an alarm ends, so a hang fails the test.
TEST(GADocNativeFactoryTest, FailedOpensNeitherHangNorKeepDescriptors) {
    Files files;
    const std::string folder = files.Native("");
    files.Write("empty.pdf", "");
    files.Write("headless.pdf", "no header here\n");
    ASSERT_EQ(::mkfifo((folder + "pipe.pdf").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((folder + "loop-b.pdf").c_str(), (folder + "loop-a.pdf").c_str()), 0);
    ASSERT_EQ(::symlink((folder + "loop-a.pdf").c_str(), (folder + "loop-b.pdf").c_str()), 0);
    const char* const names[] = {"pipe.pdf",   "missing.pdf",         "empty.pdf", "headless.pdf",
                                 "loop-a.pdf", "empty.pdf/inner.pdf", ""};
    GADocNativeFactory& factory = Factory();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        int code = 0;
        // Documents earlier tests let go are still open until released: counted after.
        factory.ReleaseUnusedDocuments();
        const int32_t before = procfd::OpenDescriptorCount();
        for (const bool kindFromOpenFile : {false, true}) {
            GADocNativeImp::SetKindFromOpenFile(kindFromOpenFile);
            for (size_t i = 0; i < std::size(names); ++i) {
                GPathName path;
                path.SetNativePath(GString::FromStdString(folder + names[i], GUtf8EncodingGet()));
                try {
                    factory.OpenDocument(path, GBuffer(), false);
                    code = 10 + static_cast<int>(i);
                } catch (const GException&) {
                }
                factory.ReleaseUnusedDocuments();
                if (code == 0 && procfd::OpenDescriptorCount() != before)
                    code = 30 + static_cast<int>(i);
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    // 10 + i: names[i] opened; 30 + i: a descriptor was left after names[i].
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Drops the calling process's right to read, search and write past permissions (what lets root
// read anything) from its effective set.
bool DropPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// A document nobody may read, and one in a folder nobody may enter, fail to open with the same
// error whether the path is looked at first or the open file tells. Root reads anything, so the
// opens run in a child that has given up root's right to pass over permissions.
TEST(GADocNativeFactoryTest, UnreadablePathsFailAlikeInBothWaysOfOpening) {
    Files files;
    const std::string folder = files.Native("");
    const std::string document = MakePdf(PdfShape{"%PDF-1.5\n", OnePage()});
    files.Write("locked.pdf", document);
    ASSERT_EQ(::mkdir((folder + "closed").c_str(), 0700), 0);
    files.Write("closed/inside.pdf", document);
    ASSERT_EQ(::chmod((folder + "locked.pdf").c_str(), 0), 0);
    ASSERT_EQ(::chmod((folder + "closed").c_str(), 0), 0);
    GADocNativeFactory& factory = Factory();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        if (::geteuid() == 0 && !DropPermissionOverride())
            ::_exit(1);
        int code = 0;
        int i = 0;
        for (const char* name : {"locked.pdf", "closed/inside.pdf"}) {
            std::string answers[2];
            for (const bool kindFromOpenFile : {false, true}) {
                GADocNativeImp::SetKindFromOpenFile(kindFromOpenFile);
                GPathName path;
                path.SetNativePath(GString::FromStdString(folder + name, GUtf8EncodingGet()));
                try {
                    factory.OpenDocument(path, GBuffer(), false);
                    answers[kindFromOpenFile] = "opened";
                } catch (const GException& e) {
                    answers[kindFromOpenFile] =
                        std::to_string(e.GetErrorId()) + " " +
                        GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet());
                }
                factory.ReleaseUnusedDocuments();
            }
            if (code == 0 && (answers[0] == "opened" || answers[1] != answers[0]))
                code = 10 + i;
            ++i;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod((folder + "closed").c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    // 1: root kept its right to pass over permissions; 10 + i: the i-th path opened, or failed
    // differently in the two ways.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(GADocNativeFactoryTest, KeepsDocumentsUntilOnlyItHoldsThem) {
    Files files;
    const GPathName path = files.Write("a.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage()}));
    GADocNativeFactory& factory = Factory();
    factory.ReleaseUnusedDocuments();
    // Documents held elsewhere (the scratch document) stay in the table throughout.
    const int32_t held = factory.GetDocumentCount();
    CloseRecorder recorder;
    GADocImp* first = nullptr;
    {
        const GADoc a = factory.OpenDocument(path, GBuffer(), false);
        const GADoc b = factory.OpenDocument(path, GBuffer(), false);
        EXPECT_NE(a.GetDocImp(), b.GetDocImp());
        EXPECT_EQ(factory.GetDocumentCount(), held + 2);
        first = a.GetDocImp();
    }
    // Dropping the handles closes nothing yet.
    EXPECT_TRUE(recorder.mSeen.empty());
    EXPECT_EQ(factory.GetDocumentCount(), held + 2);
    const GADoc c = factory.OpenDocument(path, GBuffer(), false);
    ASSERT_EQ(recorder.mSeen.size(), 6u);
    EXPECT_EQ(recorder.mSeen[0].first, 707);
    EXPECT_EQ(recorder.mSeen[1].first, 705);
    EXPECT_EQ(recorder.mSeen[2].first, 708);
    EXPECT_EQ(recorder.mSeen[3].first, 707);
    EXPECT_TRUE(recorder.mSeen[0].second == first || recorder.mSeen[3].second == first);
    EXPECT_NE(recorder.mSeen[0].second, c.GetDocImp());
    EXPECT_EQ(factory.GetDocumentCount(), held + 1);
}

// In-memory objects count their document and wait in its object factory until a sweep; once
// nobody holds them they keep no dropped document open.
TEST(GADocNativeFactoryTest, UnheldInMemoryObjectsKeepNoDroppedDocumentOpen) {
    Files files;
    const GPathName path = files.Write("a.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage()}));
    GADocNativeFactory& factory = Factory();
    factory.ReleaseUnusedDocuments();
    const int32_t held = factory.GetDocumentCount();
    GADict kept;
    {
        const GADoc doc = factory.OpenDocument(path, GBuffer(), false);
        // Nested three deep, each level held only by the one above it.
        const GADict outer(doc, GAObjectImp::kCreateInline);
        const GAArray middle(doc, GAObjectImp::kCreateInline);
        const GADict inner(doc, GAObjectImp::kCreateInline);
        inner.Put(GName("A"), GANumber(doc, 1, GAObjectImp::kCreateInline));
        middle.Append(inner);
        outer.Put(GName("B"), middle);
        kept = GADict(doc, GAObjectImp::kCreateInline);
        kept.Put(GName("C"), GANumber(doc, 2, GAObjectImp::kCreateInline));
    }
    // A dictionary still held keeps its document.
    factory.ReleaseUnusedDocuments();
    EXPECT_EQ(factory.GetDocumentCount(), held + 1);
    EXPECT_EQ(kept.GetNumber(GName("C")).GetInt(), 2);
    kept = GADict();
    factory.ReleaseUnusedDocuments();
    EXPECT_EQ(factory.GetDocumentCount(), held);
}

TEST(GADocNativeFactoryTest, NewDocumentsAreFreshTemporaryFiles) {
    GADocNativeFactory& factory = Factory();
    GPathName paths[2];
    {
        const GADoc first = factory.NewDocument();
        const GADoc second = factory.NewDocument();
        paths[0] = first.GetPathName();
        paths[1] = second.GetPathName();
        EXPECT_NE(paths[0], paths[1]);
        for (const GADoc& doc : {first, second}) {
            auto* imp = static_cast<GADocNativeImp*>(doc.GetDocImp());
            EXPECT_TRUE(imp->IsWritable());
            EXPECT_TRUE(imp->IsTemporary());
            int32_t major = 0;
            int32_t minor = 0;
            doc.GetVersion(major, minor);
            EXPECT_EQ(major * 10 + minor, 14);
            EXPECT_EQ(ReadWhole(doc.GetPathName()),
                      std::string(GADocNativeFactory::kNewDocumentTemplate,
                                  size_t(GADocNativeFactory::kNewDocumentSize)));
        }
    }
    factory.ReleaseUnusedDocuments();
    EXPECT_FALSE(paths[0].IsFileNoThrow());
    EXPECT_FALSE(paths[1].IsFileNoThrow());
}

// A scratch file must not outlive the document's use because a handle (here the test's, in the
// program the factory's table until its next sweep) still holds the document.
TEST(GADocNativeFactoryTest, TheLastCloseOfANewDocumentDeletesItsFile) {
    GADocNativeFactory& factory = Factory();
    GADoc doc = factory.NewDocument();
    const GPathName path = doc.GetPathName();
    doc.CreateNew(); // a second use of the same document
    doc.Close();
    EXPECT_TRUE(path.IsFileNoThrow()) << "still in use";
    doc.Close();
    EXPECT_FALSE(path.IsFileNoThrow());
    EXPECT_FALSE(static_cast<GADocNativeImp*>(doc.GetDocImp())->IsTemporary());
    // Its contents went with the file: opening it again starts a new document, whose last close
    // deletes its file again.
    doc.CreateNew();
    EXPECT_TRUE(path.IsFileNoThrow());
    EXPECT_TRUE(static_cast<GADocNativeImp*>(doc.GetDocImp())->IsTemporary());
    EXPECT_TRUE(doc.GetRoot().IsValid());
    doc.Close();
    EXPECT_FALSE(path.IsFileNoThrow());
}

TEST(GADocNativeFactoryTest, AFailedOpenLeavesNothingBehind) {
    Files files;
    const GPathName path =
        files.Write("encrypted.pdf", MakePdf(PdfShape{"%PDF-1.4\n", OnePage(),
                                                      "/Root 1 0 R /Encrypt << /Filter /Nope "
                                                      "/V 1 /R 2 /O <00> /U <00> /P -4 >> "
                                                      "/ID [<00> <00>] "}));
    GADocNativeFactory& factory = Factory();
    factory.ReleaseUnusedDocuments();
    const int32_t before = factory.GetDocumentCount();
    try {
        factory.OpenDocument(path, GBuffer(), false);
        ADD_FAILURE() << "an unknown security handler opened";
    } catch (const GException& e) {
        EXPECT_GE(e.GetErrorId(), 1000000);
        EXPECT_LE(e.GetErrorId(), 1000301);
    }
    EXPECT_EQ(factory.GetDocumentCount(), before);
}

// A new document filled through the handles and saved in full is a file qpdf accepts, with the
// content it was given; the document then lives in the saved file and its scratch file is gone.
// The content stream's dictionary holds a string with the text of the Length placeholder.
TEST(GADocNativeFactoryTest, ANewDocumentSavesToAFileQpdfReads) {
    QZV_NEED_TOOLS("qpdf");
    Files files;
    const std::string target = files.Native("new.pdf");
    const std::string decoy = "/TOLK:OstrivoLength 999999999";
    const std::string content = "0 0 m 100 100 l S";
    GPathName scratch;
    {
        GADoc doc;
        doc.CreateNew();
        scratch = doc.GetPathName();
        const GADict root = doc.GetRoot();
        const GADict pages(doc, 1);
        pages.Put("Type", GAName(doc, GBuffer("Pages"), 0));
        const GADict page(doc, 1);
        page.Put("Type", GAName(doc, GBuffer("Page"), 0));
        page.Put("Parent", pages);
        const GAArray box(doc, 0);
        for (int v : {0, 0, 200, 200})
            box.Append(GANumber(doc, v, 0));
        page.Put("MediaBox", box);
        const GADict streamDict(doc, 0);
        streamDict.Put("X", GAString(doc, GBuffer(decoy.c_str()), 0));
        page.Put("Contents",
                 GAStream(doc, streamDict, GBuffer(content.c_str()), false, GTable<GAFilter>()));
        const GAArray kids(doc, 0);
        kids.Append(page);
        pages.Put("Kids", kids);
        pages.Put("Count", GANumber(doc, 1, 0));
        root.Put("Pages", pages);

        GPathName path;
        path.SetNativePath(GString::FromStdString(target, GUtf8EncodingGet()));
        doc.Save(GADocSaveParams(path, 0, 0, 0));
        EXPECT_EQ(doc.GetPathName(), path);
        doc.Close();
    }
    EXPECT_FALSE(scratch.IsFileNoThrow()) << "the scratch file goes with the first save elsewhere";

    std::string output;
    EXPECT_EQ(RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(RunCommand("qpdf --show-npages '" + target + "' 2>&1", &output), 0) << output;
    EXPECT_EQ(output, "1\n");
    // The page's content as qpdf decodes it, and the string untouched by the Length patch.
    ASSERT_EQ(RunCommand("qpdf --json --json-key=pages '" + target + "' 2>&1", &output), 0);
    const size_t contents = output.find("\"contents\": [");
    ASSERT_NE(contents, std::string::npos) << output;
    const size_t first = output.find('"', contents + 13);
    const std::string ref = output.substr(first + 1, output.find(' ', first) - first - 1);
    ASSERT_EQ(
        RunCommand("qpdf --show-object=" + ref + " --filtered-stream-data '" + target + "' 2>&1",
                   &output),
        0)
        << output;
    EXPECT_EQ(output, content);
    ASSERT_EQ(RunCommand("qpdf --json --json-key=qpdf '" + target + "' 2>&1", &output), 0);
    EXPECT_NE(output.find("\"/X\": \"u:" + decoy + "\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"/Type\": \"/Catalog\""), std::string::npos) << output;
}

} // namespace
