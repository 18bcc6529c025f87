// A document saved again and again: every save writes what the document holds at that moment,
// changes made after an earlier save included. The saved files are read back by qpdf.
#include "pdf/native/GADocNativeImp.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gadocrepeatedsavetest {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;
using shellcommand::RunCommand;

// Gives the path as UTF-8 text, the form the shell commands need.
std::string NativeOf(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

// Names a file without creating it, so a save can be the first to write there.
GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Quotes the path as one shell word, so spaces do not split it. The path itself must hold no
// single quote.
std::string Quoted(const GPathName& path) {
    return "'" + NativeOf(path) + "'";
}

std::string Fixture() {
    PdfShape shape;
    // Objects are numbered by their place in this list, starting at 1, and the references rely on
    // it: putting one in front would shift every number. The stream's Length of 10 covers the nine
    // characters of "q 1 w S Q" and the first newline; the second newline only separates the data
    // from endstream.
    shape.objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                     "<< /Length 10 >>\nstream\nq 1 w S Q\n\nendstream"};
    return MakePdf(shape);
}

// Walks down from the root on every call, so after a save it yields handles to the objects of the
// current load. It expects a flat page tree whose first kid is a page.
GADict FirstPage(const GADoc& doc) {
    const GADict pages(doc.GetRoot().Get("Pages"));
    return GADict(GAArray(pages.Get("Kids")).Get(0));
}

// Round k: the page gets /Round k and its content stream new data, both through handles
// taken after the previous save.
std::string ContentOfRound(int round) {
    // The number makes each round's data differ, so a stream left over from an earlier save cannot
    // pass for the new one. Round 2 gives "q 2 w 0 0 m 9 9 l S Q".
    return "q " + std::to_string(round) + " w 0 0 m 9 9 l S Q";
}

// Changes a dictionary and a stream in one round, so a save that carries over only one kind of
// change is caught. The document must be open and writable.
void ChangeForRound(const GADoc& doc, int round) {
    const GADict page = FirstPage(doc);
    page.Put("Round", GANumber(doc, round, GAObjectImp::kCreateDirect));
    const GAStream content(page.Get("Contents"));
    content.SetData(GBuffer(ContentOfRound(round).c_str()), GTable<GAFilter>(), false);
    doc.SetModified(true);
}

// The first page's object number as qpdf sees it ("page 1: 3 0 R", then "content: 4 0 R").
std::string QpdfNumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return "";
    // The search starts behind the label, so the 1 in "page 1:" is not taken for the object
    // number: "page 1: 3 0 R" gives "3". A missing label or number gives an empty string, which
    // callers check.
    const size_t number = text.find_first_of("0123456789", at + label.size());
    if (number == std::string::npos)
        return "";
    return text.substr(number, text.find(' ', number) - number);
}

// What qpdf prints for the first page: its dictionary as text, and its content stream after the
// filters are undone.
struct QpdfView {
    std::string page;
    std::string content;
};

// Looks the object numbers up in qpdf's page list instead of assuming 3 and 4, so a save is free
// to renumber. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
QpdfView ReadWithQpdf(const GPathName& path) {
    QpdfView view;
    std::string pages;
    EXPECT_EQ(RunCommand("qpdf --show-pages " + Quoted(path) + " 2>&1", &pages), 0) << pages;
    const std::string page = QpdfNumberAfter(pages, "page 1:");
    const std::string content = QpdfNumberAfter(pages, "content:");
    EXPECT_FALSE(page.empty()) << pages;
    EXPECT_FALSE(content.empty()) << pages;
    EXPECT_EQ(RunCommand("qpdf --show-object=" + page + " " + Quoted(path) + " 2>&1", &view.page),
              0);
    // Decoded data makes the comparison independent of how the save compressed the stream. Error
    // output is merged in, so a qpdf message would also break the exact match made by the caller.
    EXPECT_EQ(RunCommand("qpdf --show-object=" + content + " --filtered-stream-data " +
                             Quoted(path) + " 2>&1",
                         &view.content),
              0);
    return view;
}

// Asks for a zero exit status and for output without WARNING, so damage that qpdf can work around
// fails the test too.
void ExpectQpdfAccepts(const GPathName& path) {
    std::string output;
    EXPECT_EQ(RunCommand("qpdf --check " + Quoted(path) + " 2>&1", &output), 0) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

TEST(GADocRepeatedSaveTest, EverySaveWritesTheChangesMadeSinceTheLastOne) {
    QZV_NEED_TOOLS("qpdf");
    // ownPath saves over the file the document was opened from; otherwise each round writes a new
    // file, and the next round goes on with the same open document.
    const struct {
        const char* name;
        int32_t flags;
        bool ownPath;
    } cases[] = {
        {"full onto itself", 0, true},
        {"full to other paths", 0, false},
        {"incremental onto itself", GADocSaveParams::kIncremental, true},
        {"incremental to other paths", GADocSaveParams::kIncremental, false},
        {"full with equal objects merged", GADocSaveParams::kMergeEqualObjects, true},
        {"full with equal objects merged, other paths", GADocSaveParams::kMergeEqualObjects, false},
        {"incremental with equal objects merged",
         GADocSaveParams::kIncremental | GADocSaveParams::kMergeEqualObjects, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set of files per case keeps one case's saves from becoming the next one's input.
        Files files;
        const GPathName path = files.Write("doc.pdf", Fixture());
        GADoc doc(new GADocNativeImp(path, GBuffer(), true, false));
        // The cast holds because the document was built on a GADocNativeImp just above.
        static_cast<GADocNativeImp*>(doc.GetDocImp())->Open();
        // One save would not show the problem cases: rounds 2 and 3 change and save a document
        // that has already been through a save.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("save " + std::to_string(round));
            ChangeForRound(doc, round);
            const GPathName target =
                c.ownPath ? path : PathOf(files.Native("saved" + std::to_string(round) + ".pdf"));
            doc.Save(GADocSaveParams(target, c.flags, 0, 0));

            ExpectQpdfAccepts(target);
            const QpdfView view = ReadWithQpdf(target);
            // A plain text search is enough while rounds have one digit; with ten or more, "/Round
            // 1" would also match "/Round 10".
            EXPECT_NE(view.page.find("/Round " + std::to_string(round)), std::string::npos)
                << view.page;
            EXPECT_EQ(view.content, ContentOfRound(round));
            EXPECT_EQ(GANumber(FirstPage(doc).Get("Round")).GetInt(), round)
                << "the document reads what it saved";
        }
        doc.Close();
    }
}

TEST(GADocRepeatedSaveTest, ANewDocumentSavedTwiceKeepsItsSecondChange) {
    QZV_NEED_TOOLS("qpdf");
    Files files;
    GADoc doc;
    doc.CreateNew();
    // The page tree is its own indirect object, while its entries are direct. It has no pages, so
    // the check below goes through the trailer and the root instead of qpdf's page list.
    const GADict pages(doc, GAObjectImp::kCreateIndirect);
    pages.Put("Type", GAName(doc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    pages.Put("Kids", GAArray(doc, GAObjectImp::kCreateDirect));
    pages.Put("Count", GANumber(doc, 0, GAObjectImp::kCreateDirect));
    doc.GetRoot().Put("Pages", pages);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("save " + std::to_string(round));
        // The root is fetched anew in each round, because a handle kept from before a save would
        // no longer belong to the document.
        doc.GetRoot().Put("Round", GANumber(doc, round, GAObjectImp::kCreateDirect));
        doc.SetModified(true);
        const GPathName target = PathOf(files.Native("new" + std::to_string(round) + ".pdf"));
        doc.Save(GADocSaveParams(target, 0, 0, 0));
        ExpectQpdfAccepts(target);
        std::string root;
        EXPECT_EQ(RunCommand("qpdf --show-object=trailer " + Quoted(target) + " 2>&1", &root), 0);
        const std::string number = QpdfNumberAfter(root, "/Root");
        // ASSERT stops here, since an empty number would turn the next command into a different
        // request.
        ASSERT_FALSE(number.empty()) << root;
        EXPECT_EQ(
            RunCommand("qpdf --show-object=" + number + " " + Quoted(target) + " 2>&1", &root), 0);
        EXPECT_NE(root.find("/Round " + std::to_string(round)), std::string::npos) << root;
    }
    doc.Close();
}

// Handles taken before a save hold objects of the load the save released: a change through
// them would reach no later save. Each is refused with 1000102, and the document, changed
// through fresh handles, still saves what it holds.
TEST(GADocRepeatedSaveTest, ChangesThroughHandlesHeldAcrossASaveAreRefused) {
    QZV_NEED_TOOLS("qpdf");
    for (const int32_t flags : {0, static_cast<int32_t>(GADocSaveParams::kIncremental)}) {
        SCOPED_TRACE(flags);
        Files files;
        const GPathName path = files.Write("doc.pdf", Fixture());
        GADoc doc(new GADocNativeImp(path, GBuffer(), true, false));
        static_cast<GADocNativeImp*>(doc.GetDocImp())->Open();
        // The first save stores Round 1, the value the held page must still show after the refused
        // change to 2.
        ChangeForRound(doc, 1);
        const GADict page = FirstPage(doc);
        const GAArray box(page.Get("MediaBox"));
        const GAStream content(page.Get("Contents"));
        doc.Save(GADocSaveParams(path, flags, 0, 0));

        // Made after the save, so the value belongs to the current load and a refusal can only
        // come from the held target.
        const GANumber two(doc, 2, GAObjectImp::kCreateDirect);
        // The box is direct inside the page, so its three changes check that a nested object is
        // refused along with the one that holds it.
        const struct {
            const char* what;
            std::function<void()> change;
        } changes[] = {
            {"Put on the page", [&] { page.Put("Round", two); }},
            {"Remove on the page", [&] { page.Remove("Round"); }},
            {"Put on its direct box", [&] { box.Put(0, two); }},
            {"Append to its direct box", [&] { box.Append(two); }},
            {"RemoveAt on its direct box", [&] { box.RemoveAt(0); }},
            {"SetData on its content",
             [&] { content.SetData(GBuffer("q Q"), GTable<GAFilter>(), false); }},
        };
        for (const auto& change : changes) {
            try {
                change.change();
                // Reached only if the change went through. An exception of another type is not
                // caught here and fails the test by itself.
                ADD_FAILURE() << change.what << " raised nothing";
            } catch (const GAException& e) {
                EXPECT_EQ(e.GetErrorId(), GAException::kNoContainingDocument) << change.what;
            }
        }
        EXPECT_EQ(GANumber(page.Get("Round")).GetInt(), 1) << "the held page reads as it was";
        // Four entries show that neither the Append nor the RemoveAt took effect before it was
        // refused.
        EXPECT_EQ(GAArray(page.Get("MediaBox")).GetCount(), 4);

        // FirstPage supplies fresh handles here, so this change must be accepted and saved despite
        // the refusals before it.
        ChangeForRound(doc, 2);
        doc.Save(GADocSaveParams(path, flags, 0, 0));
        const QpdfView view = ReadWithQpdf(path);
        EXPECT_NE(view.page.find("/Round 2"), std::string::npos) << view.page;
        // Had the refused Put reached the document, the box would begin with 2 instead of 0.
        EXPECT_NE(view.page.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos) << view.page;
        EXPECT_EQ(view.content, ContentOfRound(2));
        doc.Close();
    }
}

} // namespace gadocrepeatedsavetest
