// Outline edits on a file pikepdf wrote (outline_fixtures.py): after appending, inserting and
// removing items below open and closed items, pikepdf's outline walk shows the intended tree,
// every /Count follows the PDF rule, qpdf's JSON shows the root as expected and qpdf checks the
// saved file clean.
#include "model/native/GOBookmark.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAString.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gobookmarkfiletest {

using Bookmark = GSharedObject<GOBookmark>;

const std::string kOutlineScript = QZV_SOURCE_DIR "/tests/model/native/outline_fixtures.py";

class GOBookmarkFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string output;
        QZV_NEED(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                              " -c 'import pikepdf' 2>&1",
                                          &output) == 0,
                 "python3-pikepdf");
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " +
                                               kOutlineScript + " make '" + mFolder.Path() +
                                               "' 2>&1",
                                           &output),
                  0)
            << output;
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }

    Bookmark NewItem(const GADoc& doc, const char* title) {
        const GADict dict(doc, GAObjectImp::kCreateIndirect);
        dict.Put("Title", GAString(doc, GBuffer(title), GAObjectImp::kCreateDirect));
        return Bookmark(GOObjectFactory::Instance()->GetBookmark(dict));
    }
    static std::string Title(const Bookmark& item) {
        return GBuffer::ToStdString(item->GetDict().GetString("Title").GetBytes());
    }

    scratch::ScratchFolder mFolder;
    bool mStarted = false;
};

TEST_F(GOBookmarkFileTest, EditsAsPikepdfAndQpdfReadThem) {
    const std::string saved = mFolder.Path("edited.pdf");
    {
        GODocument doc(pikepdffixtures::PathOf(mFolder.Path("outline.pdf")));
        const GADoc pdf = doc.GetPDFDoc();
        const Bookmark root(
            GOObjectFactory::Instance()->GetBookmark(pdf.GetRoot().Get("Outlines")));
        ASSERT_FALSE(root.IsNull());
        ASSERT_EQ(root->GetCount(), 3);
        const Bookmark intro = root->GetFirst();
        const Bookmark chapter = intro->GetNext();
        const Bookmark end = root->GetLast();
        ASSERT_EQ(Title(chapter), "Chapter");
        EXPECT_EQ(chapter->GetCount(), -2);
        EXPECT_EQ(end->GetParent(), root);

        // Below the closed chapter: its count grows, the root's does not.
        chapter->AppendChild(*NewItem(pdf, "Part C"));
        chapter->GetFirst()->InsertBefore(*NewItem(pdf, "Preface"));
        EXPECT_EQ(chapter->GetCount(), -4);
        EXPECT_EQ(root->GetCount(), 3);
        // The end goes, an open appendix with a note comes.
        EXPECT_EQ(chapter->RemoveNext(), end);
        const Bookmark appendix = NewItem(pdf, "Appendix");
        root->AppendChild(*appendix);
        appendix->AppendChild(*NewItem(pdf, "Notes"));
        EXPECT_EQ(root->GetCount(), 4);
        // Closing and opening the intro (no children) changes nothing.
        intro->SetOpen(false);
        EXPECT_EQ(intro->GetCount(), 0);
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
        // The save let the factory's items of the document go: the outline is met afresh and
        // edits again (this edit is not saved).
        const Bookmark again(
            GOObjectFactory::Instance()->GetBookmark(pdf.GetRoot().Get("Outlines")));
        ASSERT_FALSE(again.IsNull());
        EXPECT_NE(again.Get(), root.Get());
        EXPECT_EQ(again->GetCount(), 4);
        EXPECT_NO_THROW(again->AppendChild(*NewItem(pdf, "After the save")));
    }

    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " " +
                                           kOutlineScript + " walk '" + saved + "' 2>&1",
                                       &output),
              0)
        << output;
    EXPECT_EQ(output, "0 open Intro\n"
                      "0 closed Chapter\n"
                      "1 open Preface\n"
                      "1 open Part A\n"
                      "1 open Part B\n"
                      "1 open Part C\n"
                      "0 open Appendix\n"
                      "1 open Notes\n"
                      "root 4\n");

    const std::string json = "qpdf --json --json-key=qpdf '" + saved + "' | " +
                             pikepdffixtures::kPython +
                             " " QZV_SOURCE_DIR "/tests/model/native/qpdf_json_path.py";
    struct Case {
        const char* path;
        const char* value;
    };
    const Case cases[] = {
        {"/Root /Outlines /Count", "4"},
        {"/Root /Outlines /Last /Title", "\"u:Appendix\""},
        {"/Root /Outlines /First /Next /Count", "-4"},
        {"/Root /Outlines /First /Next /Next /Title", "\"u:Appendix\""},
        {"/Root /Outlines /Last /Next", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        output.clear();
        shellcommand::RunCommand(json + " " + c.path, &output);
        EXPECT_EQ(output, std::string(c.value) + "\n");
    }
    output.clear();
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
}

} // namespace gobookmarkfiletest
