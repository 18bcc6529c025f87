// A page writes its changed content back: no stream, one stream or an array of them, Flate or
// not, the page-piece date, the signals, and nothing for an unchanged or incomplete content. The
// written streams are read back with pikepdf.
#include "model/GOPage.h"

#include "core/containers/GSignal.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOLibraryStartup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagecommitcontenttest {

using Point = GPointBase<double>;

// Commits are checked from outside: the document is saved to a scratch folder and pikepdf decodes
// the page's streams, so the expected text does not depend on the library's own reader.
class GOPageCommitContentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }

    // A stroked vertical line from (x, 0) to (x, 10). For x = 5 the written form is 5 0 m, 5 10 l,
    // S.
    std::unique_ptr<GOPath> Line(double x) {
        GOGraphicsState state = *GOGraphicsState::Default();
        state.SetStroked(true);
        GOPathSegments segments;
        segments.MoveTo(Point(x, 0));
        segments.LineTo(Point(x, 10));
        return std::make_unique<GOPath>(state, segments, GMatrix());
    }

    // The page's content streams decoded by pikepdf, joined by "|", and the filter of the
    // first.
    std::string SavedContents(GODocument& doc, const std::string& name) {
        const std::string path = mScratch.Path(name);
        // Saving is a real side effect on the document, and one test calls this function for that
        // alone.
        doc.SetSavePath(GPathName(path.c_str()));
        doc.Save(nullptr);
        std::string output;
        // The script uses single quotes only, because the shell command wraps it in double quotes.
        // A page without /Contents prints just the # sign, and an unfiltered stream prints None
        // after it.
        const std::string script =
            "import pikepdf,sys\n"
            "d=pikepdf.open(sys.argv[1])\n"
            "p=d.pages[0]\n"
            "c=p.obj.get('/Contents')\n"
            "s=[] if c is None else (list(c) if isinstance(c,pikepdf.Array) else [c])\n"
            "print('|'.join(x.read_bytes().decode() for x in s)+'#'+"
            "(str(s[0].get('/Filter')) if s else ''))\n";
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        // The script's output is shown if the command fails.
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " -c \"" +
                                               script + "\" '" + path + "'",
                                           &output),
                  0)
            << output;
        // Drops the line end added by print. Line ends inside the content stay, as they stand
        // before the # sign.
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    }

    scratch::ScratchFolder mScratch;
};

TEST_F(GOPageCommitContentTest, ChangedContentBecomesTheStreamOfThePage) {
    struct Case {
        const char* name;
        bool compress;
        int32_t lines;
        const char* expected;
    } const cases[] = {
        {"flate", true, 1, "q\n0 0 m\n0 10 l\nS\nQ\n#/FlateDecode"},
        {"plain", false, 2, "q\n0 0 m\n0 10 l\nS\n5 0 m\n5 10 l\nS\nQ\n#None"},
        {"empty", true, 0, "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument doc(true);
        doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        GOContent* content = page->GetContent();
        for (int32_t i = 0; i < c.lines; ++i)
            content->Append(Line(5 * i));
        // With no lines appended, this call is all that marks the content as changed, and the
        // empty case depends on it.
        content->SetChanged();
        page->CommitContent(c.compress);
        EXPECT_FALSE(content->IsChanged());
        // An empty content leaves no key at all instead of an empty stream.
        EXPECT_EQ(page->GetPageDict().HasKey("Contents"), c.lines > 0);
        EXPECT_EQ(SavedContents(doc, std::string(c.name) + ".pdf"), c.expected);
    }
}

TEST_F(GOPageCommitContentTest, UnchangedOrIncompleteContentIsNotWritten) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "unchanged" : "incomplete");
        GODocument doc(true);
        doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        GOContent* content = page->GetContent();
        // Gives both cases something to write, so that a missing /Contents proves the commit was
        // held back and not that the content was empty.
        content->Append(Line(0));
        if (complete)
            content->ClearChanged();
        else
            content->SetComplete(false);
        // Either condition alone stops the write: a cleared changed mark, or a content flagged as
        // incomplete, which would otherwise replace the page's stream with a partial one.
        page->CommitContent(true);
        EXPECT_FALSE(page->GetPageDict().HasKey("Contents"));
    }
}

TEST_F(GOPageCommitContentTest, CommitStampsPagePiecesAndTellsReceivers) {
    struct Log : GReceiver<GOPage*> {
        Log() {
            Connect(kPageContentWritten);
            Connect(kPageContentCommitted);
        }
        void Receive(int32_t id, GOPage* const&) override { ids.push_back(id); }
        std::vector<int32_t> ids;
    };
    GODocument doc(true);
    doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    // An empty dictionary is enough to make the page carry page-piece data, which PDF ties to a
    // /LastModified date.
    page->GetPageDict().Put("PieceInfo", GADict(doc.GetPDFDoc(), GAObjectImp::kCreateDirect));
    GOContent* content = page->GetContent();
    content->Append(Line(0));
    content->SetChanged();
    // Created after the edits, so the log holds only what the commit sends.
    Log log;
    page->CommitContent(true);
    // Checks the order as well as the number: each signal arrives once, 310 before 309.
    EXPECT_EQ(log.ids, (std::vector<int32_t>{310, 309}));
    // The date is written when the document is saved.
    SavedContents(doc, "stamped.pdf");
    EXPECT_TRUE(page->GetPageDict().HasKey("LastModified"));
}

} // namespace gopagecommitcontenttest
