// Page numbers from a grabbed sample text, run as action lists (each page taken through the whole
// run list) over pages pikepdf wrote: pdftotext reads the numbers back, pdftoppm renders each
// output like the page with the expected footer drawn independently by reportlab (within 1 % of
// pixels off by more than 24 of 255), qpdf checks every output; the number runs of grabbed
// texts, the record's versions and legacy position forms, loading, validation and expansion.
#include "visitors/editing/GOVAddPageNumber.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVAddContentObject.h"
#include "visitors/document/GOVResetReportContext.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govaddpagenumbertest {

using runlistfixture::Entries;
using Objects = GOVGrabbedTextInfo::Objects;

// Turns a GString into UTF-8 so that expectations can compare it with plain literals and print it
// readably on failure.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// What the text objects among the objects read, one line each.
std::string TextsOf(const Objects& objects) {
    // Paths, images and other objects without text are skipped by the cast, so a grab with no text
    // objects yields an empty string.
    std::string out;
    for (const std::unique_ptr<GOContentObject>& object : objects) {
        const auto* text = dynamic_cast<const GOText*>(object.get());
        if (text == nullptr)
            continue;
        GString unicode;
        text->GetUnicodeText(unicode);
        // The separator goes in when something has already been collected: "p 1" and "x 1000" give
        // "p 1|x 1000". The bar tells these joins apart from GetText, which puts a newline between
        // text objects.
        out += (out.empty() ? "" : "|") + Text(unicode);
    }
    return out;
}

// Selects the pages from a 0-based index on, and with them everything on them.
class SelectPagesFrom : public GOVDefaultSelect {
public:
    // The index is 0-based, so 1 leaves out the first page and takes the rest.
    explicit SelectPagesFrom(int32_t first) : mFirst(first) {}
    GOVisitorBase* Clone() const override { return new SelectPagesFrom(*this); }
    // The selector exists for the run alone, so it stores no settings and reading them succeeds
    // without touching mFirst.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    // The answer is kept for SelectObject, which isn't told the page. A page must therefore be
    // asked about before its objects. With mFirst 1, index 0 is refused and indexes 1 and 2 are
    // taken.
    bool SelectPage(GOPage* page) override {
        mPageSelected = page->GetPageIndex() >= mFirst;
        return mPageSelected;
    }
    // Repeats the verdict on the page asked about last, whatever the object is.
    bool SelectObject(GOObject*) override { return mPageSelected; }

private:
    int32_t mFirst;
    bool mPageSelected = false;
};

// Runs the action on real files and reads the results back with external tools. The generated
// inputs live in one folder for the whole suite, and outputs are written beside them, so output
// names must differ between tests or a later test would overwrite an earlier file.
class AddPageNumberTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "pdftotext", pikepdffixtures::kPython);
        // The script runs for the first test and its folder is reused by the later ones. A test
        // must therefore leave the input files unchanged and save under a new name.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_page_number_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        // The visitors are started before the base fixture, and TearDown undoes the two in reverse
        // order.
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        // The sample documents go first, while the base fixture and the visitors are still up.
        // Grabs held by the test body are already gone by then, so no copy outlives the document
        // whose resources it shares.
        mSamples.clear();
        RunListTest::TearDown();
        GOVEditVisitorsShutdown();
    }
    // The folder is dropped when the suite ends rather than during static destruction at program
    // exit.
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Runs a command and expects exit code 0. Error output is merged into the result, so a failure
    // message shows what the tool said. EXPECT is used because a function returning a value can't
    // use ASSERT; the test goes on after a failure.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The objects of the fixture's first page as the grab takes them; the fixture stays open
    // for the test, as the copies share its resources.
    GSharedObject<GOVGrabbedTextInfo> Grab(const std::string& fixture,
                                           const GMatrix& objectMatrix = GMatrix()) {
        // The document is stored in the fixture and not in a local, because the grab returned
        // below outlives this function.
        mSamples.push_back(std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture(fixture))));
        GSharedObject<GOPage> page = mSamples.back()->GetPage(0);
        GOContent* content = page->GetContent();
        Objects objects;
        GOCloneStrategyShallow strategy;
        // A page without content gives an empty grab, since the null check ends the loop before
        // GetCount is called.
        for (int32_t i = 0; content != nullptr && i < content->GetCount(); ++i) {
            // The copies follow the content order of the page. Clone returns the general object
            // type, so ownership is released and taken up again under the content object type that
            // the grab holds.
            std::unique_ptr<GOObject> copy = content->GetAt(i)->Clone(strategy);
            objects.emplace_back(dynamic_cast<GOContentObject*>(copy.release()));
        }
        return GSharedObject<GOVGrabbedTextInfo>(
            new GOVGrabbedTextInfo(std::move(objects), GMatrix(), objectMatrix));
    }

    // The action run over the input, page by page, behind the selection (all pages when null),
    // and saved; the instances of the number holder's record, page by page.
    std::vector<int> RunAndSave(const GOVAddPageNumber& add, const std::string& input,
                                const std::string& output, GOVisitorBase* select = nullptr) {
        // Declared before the entries and the pages, so it is destroyed after them and outlasts
        // everything that works on it.
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        // The selector stands first in the list and the expansion is appended behind it. The
        // entries then take ownership of each pointer in the list, the selector included, so the
        // caller passes a newly allocated one and must not delete it.
        if (select) {
            GTable<GOVisitorBase*> list;
            list.Append(select);
            add.ExpandInto(list);
            for (int32_t i = 0; i < list.GetCount(); ++i)
                entries.emplace_back(list[i]);
        } else {
            runlistfixture::Expand({&add}, entries);
        }
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        // The pages are held until after the run, so that their changed content can be committed
        // before the document is saved.
        std::vector<GSharedObject<GOPage>> pages;
        runlistfixture::RunPageByPage(entries, document, pages);
        std::vector<int> counts;
        // The loop keeps the last match. With a background there are two holders, and the one for
        // the number comes second, so the counts are those of the number and not of its
        // background.
        GOVAddContentObject* holder = nullptr;
        for (auto& entry : entries)
            if (auto* found = dynamic_cast<GOVAddContentObject*>(entry.get()))
                holder = found;
        // One count for each page: {1, 0, 1} means that the first and third pages got a number and
        // the second did not. Without a holder the result stays empty.
        if (holder)
            counts = PageInstances(document, holder->GetRecordConfiguration());
        // The edits must be written into the page content before Save, or the file would hold the
        // pages as they were.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // qpdf exits with a nonzero code for warnings as well as errors, so Shell reports either
        // as a test failure.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return counts;
    }

    // What pdftotext reads on each page, blank lines and form feeds left out.
    static std::vector<std::string> PageTexts(const std::string& file, int32_t pages) {
        // The tool runs once for each page, so a page without text still has its own empty entry
        // and the indexes of the result match the pages.
        std::vector<std::string> texts;
        for (int32_t page = 1; page <= pages; ++page) {
            std::string text = Shell("pdftotext -f " + std::to_string(page) + " -l " +
                                     std::to_string(page) + " '" + Fixture(file) + "' -");
            // pdftotext ends a page with a form feed. It is dropped before the trimming below,
            // which would otherwise stop at it and leave the newlines in front of it.
            std::string kept;
            for (const char c : text)
                if (c != '\f')
                    kept += c;
            // Trimming works from the end only: leading spaces and line breaks between lines stay.
            // A blank page shrinks to an empty string.
            while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' '))
                kept.pop_back();
            texts.push_back(kept);
        }
        return texts;
    }

    // xMin, yMin, xMax and yMax of the first word pdftotext finds (from the page's top).
    static std::vector<double> FirstWordBox(const std::string& file) {
        // With -bbox the tool writes markup in which a word carries its corners as attributes,
        // measured in points.
        const std::string out = Shell("pdftotext -bbox '" + Fixture(file) + "' -");
        // The search for the corners starts at the first word, past the attributes of the page
        // element before it.
        const size_t word = out.find("<word ");
        std::vector<double> box;
        // An empty result means that no word was found. Callers assert a size of 4 before they
        // index the box.
        if (word == std::string::npos)
            return box;
        for (const char* key : {"xMin=\"", "yMin=\"", "xMax=\"", "yMax=\""}) {
            const size_t at = out.find(key, word);
            if (at == std::string::npos)
                return {};
            // Each key is 6 characters long, as in xMin=", so at + 6 is the first digit, and stod
            // stops at the closing quote.
            box.push_back(std::stod(out.substr(at + 6)));
        }
        return box;
    }

    // Share of pixels in which at least one colour channel differs by more than 24. On an image of
    // 200 by 100 pixels, 200 such pixels give 0.01. Images of different sizes are not compared:
    // the assertion makes the script fail.
    static double OffPixels(const std::string& a, const std::string& b) {
        // The -singlefile option renders the first page and adds no page number to the name, so
        // the image is found as the file name plus "-page.ppm". To compare a later page, the
        // caller must extract it into its own file first. At 72 dpi one pixel is one point.
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 72 -cropbox -singlefile '" + Fixture(file) + "' '" + Fixture(file) +
                  "-page'");
        // The lighter of the three channel differences is their maximum, so a pixel counts once
        // however many channels are off. Histogram entry i holds the pixels with a difference of
        // i, and the sum from entry 25 leaves out differences of 0 to 24, such as slight
        // antialiasing noise.
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "r,g,bl=ImageChops.difference(a,b).split()\n"
            "h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
            "print(sum(h[25:])/float(a.size[0]*a.size[1]))\" '" +
            Fixture(a) + "-page.ppm' '" + Fixture(b) + "-page.ppm'");
        return std::stod(out);
    }

    // Keeps the documents behind the grabs open until TearDown.
    std::vector<std::unique_ptr<GODocument>> mSamples;
    // Shared by the tests of the suite; null until the first SetUp has written the inputs.
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

// Out-of-class definition that the static member needs.
std::unique_ptr<scratch::ScratchFolder> AddPageNumberTest::sFolder;

// The number runs are the maximal runs of ASCII digits of each text object, counted in reading
// order; the text holds one line per text object. Making the number objects replaces the run
// the sequence number names, even when kerning splits it, and nothing for a sequence number
// that names no run.
TEST_F(AddPageNumberTest, NumberRunsAreTheDigitRunsOfEachTextObject) {
    // A run is a start and a length in the joined text, and the sequence counts runs from 1. In
    // "page 7 of 12" the 7 stands at index 5 and the 12 at index 10. In "p 1\nx 22" the newline
    // takes index 3, so the second object's run starts at 6, not 5.
    const struct {
        const char* fixture;
        const char* text;
        std::vector<std::pair<int32_t, int32_t>> runs;
        int32_t sequence;
        int64_t number;
        const char* made;
    } kCases[] = {
        {"sample.pdf", "page 7 of 12", {{5, 1}, {10, 2}}, 1, 3, "page 3 of 12"},
        {"sample.pdf", "page 7 of 12", {{5, 1}, {10, 2}}, 2, 345, "page 7 of 345"},
        {"sample.pdf", "page 7 of 12", {{5, 1}, {10, 2}}, 3, 9, "page 7 of 12"},
        {"sample.pdf", "page 7 of 12", {{5, 1}, {10, 2}}, 0, 9, "page 7 of 12"},
        {"tj.pdf", "page 12 of 3", {{5, 2}, {11, 1}}, 1, 9, "page 9 of 3"},
        {"two-texts.pdf", "p 1\nx 22", {{2, 1}, {6, 2}}, 2, 1000, "p 1|x 1000"},
        {"black.pdf", "", {}, 1, 5, ""},
    };
    // Sequences 0 and 3 name no run in a text that has two, so those cases expect the sample text
    // unchanged. The number may have another length than the run it replaces, as when 12 becomes
    // 345.
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.sequence));
        const GSharedObject<GOVGrabbedTextInfo> info = Grab(c.fixture);
        EXPECT_EQ(Text(info->GetText()), c.text);
        std::vector<std::pair<int32_t, int32_t>> runs;
        for (const GOVGrabbedTextInfo::NumberRun& run : info->GetNumberRuns())
            runs.emplace_back(run.start, run.length);
        EXPECT_EQ(runs, c.runs);
        Objects made;
        info->MakeNumberObjects(c.sequence, c.number, made);
        // The copy is complete: objects without the chosen run, and objects that hold no text,
        // come along too, which keeps frames and other drawing in the footer.
        EXPECT_EQ(made.size(), info->GetObjects().size());
        EXPECT_EQ(TextsOf(made), c.made);
        // The grab itself never changes.
        EXPECT_EQ(Text(info->GetText()), c.text);
    }
}

// Without a grab the question is answered with no rather than failing, so it can be asked before a
// sample is taken.
TEST_F(AddPageNumberTest, ASubsetFontIsToldApart) {
    GOVAddPageNumber add;
    EXPECT_FALSE(add.UsesSubsetFont());
    add.mGrabbedText = Grab("sample.pdf");
    EXPECT_FALSE(add.UsesSubsetFont());
    add.mGrabbedText = Grab("subset.pdf");
    EXPECT_TRUE(add.UsesSubsetFont());
}

// PDF page numbers count from the page index; counted pages count the selected pages from the
// offset, whatever their index. Either number run may be the page number.
TEST_F(AddPageNumberTest, PagesGetTheirNumbersInTheChosenRun) {
    // A PDF number is the page index plus the offset: offset 5 gives 5, 6 and 7. A counted number
    // starts at the offset on the first selected page. From the second page with offset 1, the PDF
    // numbers are therefore 2 and 3, the counted ones 1 and 2. The run that was not chosen keeps
    // its sample text.
    const struct {
        const char* name;
        bool pdfNumbers;
        int32_t offset;
        int32_t sequence;
        int32_t firstPage;
        std::vector<std::string> texts;
    } kCases[] = {
        {"pdf numbers", true, 1, 1, 0, {"page 1 of 12", "page 2 of 12", "page 3 of 12"}},
        {"pdf numbers offset 5, second run",
         true,
         5,
         2,
         0,
         {"page 7 of 5", "page 7 of 6", "page 7 of 7"}},
        {"pdf numbers from the second page", true, 1, 1, 1, {"", "page 2 of 12", "page 3 of 12"}},
        {"counted from the second page", false, 1, 1, 1, {"", "page 1 of 12", "page 2 of 12"}},
        {"counted from 10", false, 10, 1, 0, {"page 10 of 12", "page 11 of 12", "page 12 of 12"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddPageNumber add;
        add.mGrabbedText = Grab("sample.pdf");
        add.mUsePDFPageNumber = c.pdfNumbers;
        add.mPageNumberOffset = c.offset;
        add.mVariableNumberSequence = c.sequence;
        add.PublishValues();
        // Case names contain spaces and commas, which is why the shell commands put file names in
        // single quotes.
        const std::string output = std::string("numbered-") + c.name + ".pdf";
        // RunAndSave takes ownership of the selector made here.
        const std::vector<int> counts =
            RunAndSave(add, "blank3.pdf", output, new SelectPagesFrom(c.firstPage));
        // A page outside the selection must have no instance in the record as well as no text on
        // the page.
        EXPECT_EQ(counts, (std::vector<int>{c.firstPage == 0 ? 1 : 0, 1, 1}));
        EXPECT_EQ(PageTexts(output, 3), c.texts);
    }
}

// The old number is found where the new one goes (its box grown by 5.67 on every side): removed
// when asked, and only pages that hold one are renumbered when asked.
TEST_F(AddPageNumberTest, OldNumbersAreRemovedAndOnlyNumberedPagesRenumbered) {
    using Footers = std::vector<std::vector<std::string>>;
    // In the input, the first and third pages carry "page 7 of 12" and the second has no footer.
    // Remove decides whether that old text stays, renumber whether the second page gets a number.
    // Renumbering alone leaves the old footer standing beside the new one.
    const struct {
        const char* name;
        bool remove;
        bool renumber;
        double dy;
        std::vector<int> added;
        Footers footers;
    } kCases[] = {
        {"neither",
         false,
         false,
         15,
         {1, 1, 1},
         {{"page 7 of 12", "page 1 of 12"}, {"page 2 of 12"}, {"page 7 of 12", "page 3 of 12"}}},
        {"remove",
         true,
         false,
         15,
         {1, 1, 1},
         {{"page 1 of 12"}, {"page 2 of 12"}, {"page 3 of 12"}}},
        {"renumber",
         false,
         true,
         15,
         {1, 0, 1},
         {{"page 7 of 12", "page 1 of 12"}, {}, {"page 7 of 12", "page 3 of 12"}}},
        {"remove and renumber",
         true,
         true,
         15,
         {1, 0, 1},
         {{"page 1 of 12"}, {}, {"page 3 of 12"}}},
        // 30 higher the grown box no longer meets the old footer: nothing to remove or renumber.
        {"remove out of reach",
         true,
         false,
         45,
         {1, 1, 1},
         {{"page 7 of 12", "page 1 of 12"}, {"page 2 of 12"}, {"page 7 of 12", "page 3 of 12"}}},
        {"renumber out of reach",
         false,
         true,
         45,
         {0, 0, 0},
         {{"page 7 of 12"}, {}, {"page 7 of 12"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddPageNumber add;
        add.mGrabbedText = Grab("sample.pdf");
        add.mRemoveOldNumber = c.remove;
        add.mRenumberOnly = c.renumber;
        // At 15 the new footer stands a little above the old one, well inside the grown box.
        add.mXOffset = 12;
        // The vertical offset decides whether the grown box still meets the old footer: 15 does
        // and 45 does not.
        add.mYOffset = c.dy;
        add.PublishValues();
        const std::string output = std::string("renumbered-") + c.name + ".pdf";
        EXPECT_EQ(RunAndSave(add, "footers.pdf", output), c.added);
        // In content order, as the page paints them: the old footer, then the new.
        Footers footers;
        for (int32_t page = 1; page <= 3; ++page) {
            // The -raw option keeps the order of the content stream. The default layout order
            // would sort the two footers by their position instead.
            const std::string text = Shell("pdftotext -raw -f " + std::to_string(page) + " -l " +
                                           std::to_string(page) + " '" + Fixture(output) + "' -");
            std::vector<std::string> found;
            // A footer is cut to 12 characters, the length of "page 7 of 12". That fits because
            // the page numbers here have one digit; "page 10 of 12" would lose its last character.
            // Searching on from at + 1 finds the second footer of a page.
            for (size_t at = text.find("page "); at != std::string::npos;
                 at = text.find("page ", at + 1))
                found.push_back(text.substr(at, 12));
            footers.push_back(found);
        }
        EXPECT_EQ(footers, c.footers);
    }
}

// Placed by the anchors of the reference box as the page is shown, the background reaching
// 5.67 beyond the number; each output renders like reportlab's drawing.
TEST_F(AddPageNumberTest, NumbersRenderLikeTheirIndependentDrawings) {
    // The offsets point into the page from the anchored corner, so they are positive at the bottom
    // left and negative at the top right. The page column picks the output page to compare; for
    // the plain case it is the third, whose footer must read 3.
    const struct {
        const char* name;
        const char* input;
        GPositionSupport::Position anchor;
        double dx;
        double dy;
        bool background;
        const char* reference;
        int32_t page;
    } kCases[] = {
        {"plain", "blank3.pdf", GPositionSupport::kBottomLeft, 10, 10, false, "ref-plain.pdf", 3},
        {"rotated", "rotated.pdf", GPositionSupport::kBottomLeft, 10, 10, false, "ref-rotated.pdf",
         1},
        {"cropped", "cropped.pdf", GPositionSupport::kTopRight, -10, -10, false, "ref-cropped.pdf",
         1},
        {"background", "black.pdf", GPositionSupport::kBottomLeft, 10, 10, true,
         "ref-background.pdf", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddPageNumber add;
        // The frame is grabbed with the footer: its painted edge is the box the anchors place.
        add.mGrabbedText = Grab("framed.pdf");
        // Both boxes are anchored at the same corner, so the offset is the distance between the
        // matching corners of the footer and the page.
        add.mObjectsAnchor = c.anchor;
        add.mReferenceBoxAnchor = c.anchor;
        add.mXOffset = c.dx;
        add.mYOffset = c.dy;
        add.mAddBackground = c.background;
        add.PublishValues();
        const std::string output = std::string("placed-") + c.name + ".pdf";
        RunAndSave(add, c.input, output);
        const std::string page = std::to_string(c.page);
        // The references are single pages and OffPixels renders a first page, so the page under
        // test is copied into a file of its own.
        Shell("qpdf --empty --pages '" + Fixture(output) + "' " + page + " -- '" +
              Fixture("page-" + output) + "'");
        // The tolerance leaves room for small differences in how the two files rasterize the same
        // drawing; a missing or displaced footer must exceed it.
        EXPECT_LT(OffPixels("page-" + output, c.reference), 0.01);
    }
}

// The second matrix of the grab moves the objects before they are placed: scaled by 2 and
// moved far off, the footer is still placed by its box at (10, 10) and shows twice as large.
TEST_F(AddPageNumberTest, TheGrabsObjectMatrixMovesTheObjectsFirst) {
    GOVAddPageNumber add;
    // The shift by 500 must have no effect on the result, because placement works on the box of
    // the already transformed objects. If the matrix were applied after placement, the footer
    // would land far from (10, 10).
    add.mGrabbedText = Grab("framed.pdf", GMatrix(2, 0, 0, 2, 500, 500));
    add.PublishValues();
    RunAndSave(add, "black.pdf", "scaled.pdf");
    // The text is checked first, since a footer moved off the page would leave no word to measure.
    EXPECT_EQ(PageTexts("scaled.pdf", 1), (std::vector<std::string>{"page 1 of 12"}));
    // The first word is "page" in both files, so its size doesn't depend on the number that was
    // put in.
    const std::vector<double> grabbed = FirstWordBox("framed.pdf");
    const std::vector<double> placed = FirstWordBox("scaled.pdf");
    ASSERT_EQ(grabbed.size(), 4u);
    ASSERT_EQ(placed.size(), 4u);
    // The text starts 5 inside the frame, now 10 inside it.
    EXPECT_NEAR(placed[0], 10 + 2 * 5, 0.01);
    // Vertical positions are measured from the top of the page and depend on its height, so
    // heights are compared rather than positions.
    EXPECT_NEAR(placed[3] - placed[1], 2 * (grabbed[3] - grabbed[1]), 0.01);
    EXPECT_NEAR(placed[2] - placed[0], 2 * (grabbed[2] - grabbed[0]), 0.01);
}

TEST_F(AddPageNumberTest, TheGrabTravelsThroughTheRepository) {
    // Holds both the record and the repository's stored objects, so it is declared first and
    // closed last.
    GODocument settings(true);
    GOObjectRepository repository(&settings, GRectBase<double>(0, 0, 100, 100), false, false);
    GOVAddPageNumber written;
    written.mGrabbedText = Grab("two-texts.pdf");
    // The grab is rebuilt from its own objects with two different matrices, one a shift and the
    // other a quarter turn with a shift, so that swapping or dropping either would show. The
    // lambda reads the old grab before the assignment replaces it.
    written.mGrabbedText = GSharedObject<GOVGrabbedTextInfo>(new GOVGrabbedTextInfo(
        [&] {
            Objects copies;
            // Sequence 0 names no run, so this makes plain copies and the number 0 appears
            // nowhere.
            written.mGrabbedText->MakeNumberObjects(0, 0, copies);
            return copies;
        }(),
        GMatrix(1, 0, 0, 1, 3, 4), GMatrix(0, 1, -1, 0, 5, 6)));
    GOTaggedRecord record(GADict(settings.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // The repository must be attached before writing: the record itself gets the name of the grab,
    // and the objects are stored through the repository.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    GBuffer key;
    ASSERT_TRUE(record.ReadString(GOVisitorIdentity::kMaxID, key));
    // The name begins with a fixed prefix of six characters; the rest is not pinned down here.
    EXPECT_EQ(GBuffer::ToStdString(key).substr(0, 6), "2015__");
    // A fresh action is read into, so what it holds afterwards must come from the record and the
    // repository.
    GOVAddPageNumber read;
    ASSERT_TRUE(read.ReadSettings(record));
    ASSERT_FALSE(read.mGrabbedText.IsNull());
    EXPECT_EQ(Text(read.mGrabbedText->GetText()), "p 1\nx 22");
    EXPECT_EQ(read.mGrabbedText->GetNumberRuns().size(), 2u);
    EXPECT_TRUE(read.mGrabbedText->GetFileMatrix().IsNearlyEqual(GMatrix(1, 0, 0, 1, 3, 4)));
    EXPECT_TRUE(read.mGrabbedText->GetObjectMatrix().IsNearlyEqual(GMatrix(0, 1, -1, 0, 5, 6)));
    // Written again, the grab keeps its name.
    written.WriteSettings(record);
    GBuffer again;
    ASSERT_TRUE(record.ReadString(GOVisitorIdentity::kMaxID, again));
    // An unchanged name shows that writing the same grab twice refers to the same stored entry.
    EXPECT_EQ(again, key);
    // Without a grab the name goes and the matrices are the identity.
    written.mGrabbedText = GSharedObject<GOVGrabbedTextInfo>();
    written.WriteSettings(record);
    EXPECT_FALSE(record.Has(GOVisitorIdentity::kMaxID));
    // Starts away from the identity, so the check below can't pass on a matrix that ReadMatrix
    // left untouched.
    GMatrix matrix(2, 0, 0, 2, 0, 0);
    ASSERT_TRUE(record.ReadMatrix(GOVAddPageNumber::kObjectMatrixTag, matrix));
    EXPECT_TRUE(matrix.IsNearlyEqual(GMatrix()));
    // This reader still holds the grab from the first reading. A record without a name must clear
    // it, not leave the old one in place.
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.mGrabbedText.IsNull());
}

// Covers records, settings and the expansion, none of which needs input files or external tools,
// so these tests start just the visitor library and keep their records in a document in memory.
class AddPageNumberSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOVLibraryStartup()); }
    void TearDown() override { GOVLibraryShutdown(); }
    const GADoc mDoc{GAMakeInMemoryDocument()};
    // Each call makes a separate dictionary in the shared document, so one case can't see tags
    // that another has written.
    GOTaggedRecord NewRecord() const {
        return GOTaggedRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false);
    }
};

// Crop box and PDF page numbers: version 1 with the legacy tags; another box: version 2 with
// the position as dictionary text; counted pages: version 3. Each reads back to the same.
TEST_F(AddPageNumberSettingsTest, RecordsTakeTheVersionTheirPositionNeeds) {
    // Counting pages decides before the box does: the media box alone would need version 2, but
    // with counted pages the record takes version 3.
    const struct {
        const char* name;
        GOPage::PageBoxType box;
        bool pdfNumbers;
        int32_t version;
    } kCases[] = {
        {"crop box", GOPage::kCropBox, true, 1},
        {"trim box", GOPage::kTrimBox, true, 2},
        {"counted pages", GOPage::kCropBox, false, 3},
        {"counted pages on the media box", GOPage::kMediaBox, false, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddPageNumber add;
        add.mReferenceBox = c.box;
        add.mUsePDFPageNumber = c.pdfNumbers;
        // The values differ from the defaults and from one another where they can, so a field that
        // is lost or swapped shows when the record is read back.
        add.mReferenceBoxAnchor = GPositionSupport::kTopRight;
        add.mObjectsAnchor = GPositionSupport::kRightMiddle;
        add.mXOffset = -12.5;
        add.mYOffset = 7.25;
        add.mPageNumberOffset = 4;
        add.mVariableNumberSequence = 2;
        add.mRemoveOldNumber = true;
        add.mAddBackground = true;
        EXPECT_EQ(add.StoredVersion(), c.version);
        const GOTaggedRecord record = NewRecord();
        add.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t alignment = 0;
        ASSERT_TRUE(record.ReadLong(GOVAddPageNumber::kAlignmentTag, alignment));
        // Both anchors lie on the right side, for which the legacy alignment is 3. The tag is
        // written in each of the three versions.
        EXPECT_EQ(alignment, 3);
        // Tags 8 to 14 hold the legacy position: the box anchor, three object anchors and three
        // offset pairs. A record has either this group or the newer one at 15 to 18, never both.
        for (int32_t tag = 8; tag <= 14; ++tag)
            EXPECT_EQ(record.Has(tag), c.version == 1) << tag;
        for (int32_t tag = 15; tag <= 18; ++tag)
            EXPECT_EQ(record.Has(tag), c.version != 1) << tag;
        // Versions 1 and 2 leave the flag out and stand for PDF page numbers, so only a version 3
        // record needs it.
        EXPECT_EQ(record.Has(GOVAddPageNumber::kUsePDFPageNumberTag), c.version == 3);
        EXPECT_FALSE(record.Has(GOVisitorIdentity::kMaxID));
        GOVAddPageNumber read;
        // The reader starts with the opposite value. For versions 1 and 2 there is no tag to read,
        // so reading must itself set the flag back to PDF numbers.
        read.mUsePDFPageNumber = !c.pdfNumbers;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mReferenceBox, c.box);
        EXPECT_EQ(read.mUsePDFPageNumber, c.pdfNumbers);
        EXPECT_EQ(read.mReferenceBoxAnchor, GPositionSupport::kTopRight);
        EXPECT_EQ(read.mObjectsAnchor, GPositionSupport::kRightMiddle);
        // Both offsets are exact in binary, so nothing is lost to rounding on the way.
        EXPECT_DOUBLE_EQ(read.mXOffset, -12.5);
        EXPECT_DOUBLE_EQ(read.mYOffset, 7.25);
        EXPECT_EQ(read.mPageNumberOffset, 4);
        EXPECT_EQ(read.mVariableNumberSequence, 2);
        EXPECT_TRUE(read.mRemoveOldNumber);
        EXPECT_FALSE(read.mRenumberOnly);
        EXPECT_TRUE(read.mAddBackground);
        // The settings follow what was read.
        EXPECT_EQ(*GetValueAs<GOPage::PageBoxType>(read.GetSetting(GBuffer("ReferenceBox")).Get()),
                  c.box);
    }
}

// The legacy alignment picks one of the three stored records; without it the reader's own
// start position stays; a version above 3 reads no position, so the alignment picks a blank one.
TEST_F(AddPageNumberSettingsTest, TheAlignmentPicksOneOfTheStoredPositions) {
    // Builds a version 1 record with three positions that share box anchor 6. Their object anchors
    // are 2, 3 and 4, and their offsets (1, 20), (2, 21) and (3, 22). Alignment n picks position n
    // - 1: alignment 2 gives object anchor 3 at (2, 21). The value 0 leaves the alignment tag out.
    const auto record1 = [&](int32_t alignment) {
        const GOTaggedRecord record = NewRecord();
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        if (alignment != 0)
            record.WriteLong(GOVAddPageNumber::kAlignmentTag, alignment);
        record.WriteLong(8, 6);
        for (int32_t i = 0; i < 3; ++i) {
            record.WriteLong(9 + i, 2 + i);
            record.WriteDoublePair(12 + i, 1 + i, 20 + i);
        }
        return record;
    };
    // The record carries a complete placement on the bleed box under tag 18. A reader that took it
    // despite the unknown version would report that box instead of the blank position.
    const GOTaggedRecord future = NewRecord();
    future.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{4});
    future.WriteLong(GOVAddPageNumber::kAlignmentTag, 1);
    GOVReferenceBoxPlacement other;
    other.mReferenceBox = GOPage::kBleedBox;
    GString text;
    other.ToText(text);
    future.WriteText(18, text);
    // Boxes and anchors are given as plain numbers, since the stored values themselves are under
    // test. An alignment outside 1 to 3, such as 7, is treated like a missing one.
    const struct {
        const char* name;
        GOTaggedRecord record;
        int32_t box;
        int32_t boxAnchor;
        int32_t objectsAnchor;
        double x;
        double y;
    } kCases[] = {
        {"left", record1(1), 2, 6, 2, 1, 20},
        {"centre", record1(2), 2, 6, 3, 2, 21},
        {"right", record1(3), 2, 6, 4, 3, 22},
        {"no alignment", record1(0), 2, 2, 1, 10, 10},
        {"unknown alignment", record1(7), 2, 2, 1, 10, 10},
        {"future version", future, 1, 0, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVAddPageNumber read;
        // Reading succeeds in each case, the unknown version included: what can't be read falls
        // back instead of making the record fail.
        ASSERT_TRUE(read.ReadSettings(c.record));
        EXPECT_EQ(read.mReferenceBox, c.box);
        EXPECT_EQ(read.mReferenceBoxAnchor, c.boxAnchor);
        EXPECT_EQ(read.mObjectsAnchor, c.objectsAnchor);
        EXPECT_DOUBLE_EQ(read.mXOffset, c.x);
        EXPECT_DOUBLE_EQ(read.mYOffset, c.y);
    }
}

TEST_F(AddPageNumberSettingsTest, LegacyAlignmentFollowsTheSideOfTheAnchor) {
    // The index is the anchor and the value the side: 1 for left, 2 for centre, 3 for right.
    // Anchors 1, 2 and 5 count as left, 3, 4 and 7 as right, and 0, 6 and 8 as centre.
    const int32_t kExpected[9] = {2, 1, 1, 3, 3, 1, 2, 3, 2};
    for (int32_t anchor = 0; anchor < 9; ++anchor)
        EXPECT_EQ(GOVAddPageNumber::LegacyAlignment(anchor), kExpected[anchor]) << anchor;
}

TEST_F(AddPageNumberSettingsTest, LoadingTakesThePositionWholeOrThrows) {
    GOVAddPageNumber add;
    // An empty grab is enough, because loading is checked by identity and not by content.
    const GSharedObject<GOVGrabbedTextInfo> grab(
        new GOVGrabbedTextInfo(Objects(), GMatrix(), GMatrix()));
    // Settings are values looked up by name, and their C++ type matters: a GConcreteValueImp must
    // be made for exactly the type of the field it will fill.
    add.SetSetting(
        GBuffer("GrabbedText"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GSharedObject<GOVGrabbedTextInfo>>(grab)));
    add.SetSetting(GBuffer("PageNumberOffset"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    add.SetSetting(GBuffer("XOffset"), GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    // Setting a value doesn't change the field; LoadSettings carries it over, and settings that
    // were not touched keep their defaults.
    add.LoadSettings();
    // The action shares the grab that was set; it doesn't make a copy.
    EXPECT_EQ(add.mGrabbedText.Get(), grab.Get());
    EXPECT_EQ(add.mPageNumberOffset, 7);
    EXPECT_DOUBLE_EQ(add.mXOffset, 3);
    // An offset of another type: nothing of the position is taken.
    add.SetSetting(GBuffer("XOffset"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    // This anchor is valid by itself. It is set along with the bad offset so that a load which
    // stored fields one at a time would be caught with the anchor already changed.
    add.SetSetting(GBuffer("ObjectsAnchor"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<GPositionSupport::Position>(
                       GPositionSupport::kCentre)));
    try {
        // The next statement is reached only when nothing was thrown.
        add.LoadSettings();
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kGeneral);
    }
    // The anchor keeps its default and the offset stays at 3 from the first load, not 5 from the
    // rejected one.
    EXPECT_EQ(add.mObjectsAnchor, GPositionSupport::kBottomLeft);
    EXPECT_DOUBLE_EQ(add.mXOffset, 3);
}

TEST_F(AddPageNumberSettingsTest, ValidationWantsAGrab) {
    GOVAddPageNumber add;
    GString why;
    EXPECT_FALSE(add.Validate(why));
    // The message keeps its %1 placeholder; Validate doesn't fill in a line.
    EXPECT_EQ(Text(why), "Line %1: No sample was grabbed");
    // A grab without objects passes: validation asks whether a sample is there, not what it holds.
    add.mGrabbedText =
        GSharedObject<GOVGrabbedTextInfo>(new GOVGrabbedTextInfo(Objects(), GMatrix(), GMatrix()));
    EXPECT_TRUE(add.Validate(why));
    GString name;
    add.GetName(name);
    EXPECT_EQ(Text(name), "Add page number");
    EXPECT_EQ(add.GetVersion(), 3);
    EXPECT_EQ(add.OperandCount(), 1);
    // The counter is -1 until PrepareRun sets it to the offset. Changing mPageNumberOffset alone
    // has no effect on it.
    EXPECT_EQ(add.GetCounter(), -1);
    add.mPageNumberOffset = 9;
    add.PrepareRun();
    EXPECT_EQ(add.GetCounter(), 9);
    std::unique_ptr<GOVisitorBase> clone(add.Clone());
    const auto& copy = static_cast<const GOVAddPageNumber&>(*clone);
    // A clone doesn't take over a counter already in use and has to be prepared itself, while the
    // grab is shared with the original.
    EXPECT_EQ(copy.GetCounter(), -1);
    EXPECT_EQ(copy.mGrabbedText.Get(), add.mGrabbedText.Get());
}

// One step of the expansion.
enum class Step {
    kSelectAll,
    kOr,
    kAnd,
    kRemoveTop,
    kClearLastAdded,
    kObjectsOfPages,
    kText,
    kPages,
    kPageContents,
    kHit,
    kPagesWithHits,
    kRemove,
    kBackground,
    kContext,
    kNumber,
    kReset,
    kSelf,
};

::testing::AssertionResult IsStep(const GOVisitorBase* v, Step step) {
    // Each cast gives null for a visitor of another type, so the cases below test the pointer
    // before they ask for its code, ID or mode.
    const auto* op = dynamic_cast<const GOVSelectOperator*>(v);
    const auto* type = dynamic_cast<const GOVSelectType*>(v);
    bool ok = false;
    switch (step) {
    case Step::kSelectAll:
        ok = op && op->GetCode() == GOVSelectOperator::kSelectAll;
        break;
    case Step::kOr:
        ok = op && op->GetCode() == GOVSelectOperator::kOr;
        break;
    case Step::kAnd:
        ok = op && op->GetCode() == GOVSelectOperator::kAnd;
        break;
    case Step::kRemoveTop:
        ok = op && op->GetCode() == GOVSelectOperator::kRemoveTop;
        break;
    case Step::kClearLastAdded: {
        const auto* mark = dynamic_cast<const GOVSetLastAdded*>(v);
        // The same visitor type serves more than one mode; mode 0 is the one that clears the mark.
        ok = mark && mark->GetMode() == 0;
        break;
    }
    case Step::kObjectsOfPages:
        ok = dynamic_cast<const GOVSelectObjIfPageSel*>(v) != nullptr;
        break;
    case Step::kText:
        ok = type && type->GetID() == GOVSelectType::kTextID;
        break;
    case Step::kPages:
        ok = type && type->GetID() == GOVSelectType::kPagesID;
        break;
    case Step::kPageContents:
        ok = type && type->GetKinds() == GOObjectKindSet(6);
        break;
    case Step::kHit:
        ok = dynamic_cast<const GOVSelectHitElement*>(v) != nullptr;
        break;
    case Step::kPagesWithHits: {
        const auto* pages = dynamic_cast<const GOVSelectPageIfObjSel*>(v);
        // The type alone is not enough here: the selector must also be set to take the page object
        // and not the objects on it.
        ok = pages && pages->GetPageObjectOnly();
        break;
    }
    case Step::kRemove:
        ok = dynamic_cast<const GOVDefaultRemove*>(v) != nullptr;
        break;
    // Background and number are the same type of visitor, so this check can't tell them apart. The
    // test using it does so by their order and by the object lists they share with the clone.
    case Step::kBackground:
    case Step::kNumber:
        ok = dynamic_cast<const GOVAddContentObject*>(v) != nullptr;
        break;
    case Step::kContext: {
        const auto* context = dynamic_cast<const GOVSetReportContext*>(v);
        ok = context && context->GetContextID() == 4308103;
        break;
    }
    case Step::kReset:
        ok = dynamic_cast<const GOVResetReportContext*>(v) != nullptr;
        break;
    case Step::kSelf:
        ok = dynamic_cast<const GOVAddPageNumber*>(v) != nullptr;
        break;
    }
    if (ok)
        return ::testing::AssertionSuccess();
    // The number is the position in Step counted from 0: "not step 9" means that kHit was
    // expected.
    return ::testing::AssertionFailure() << "not step " << int(step);
}

TEST_F(AddPageNumberSettingsTest, TheExpansionRunsTheCloneFirstAndFeedsItsCompanions) {
    using S = Step;
    // The expected lists are put together from these parts. The clone comes before everything it
    // feeds, since the holders behind it can add only what it has already made for the page.
    const std::vector<S> head = {S::kSelf, S::kSelectAll, S::kClearLastAdded, S::kRemoveTop};
    const std::vector<S> hits = {S::kObjectsOfPages, S::kText, S::kHit, S::kAnd};
    // The background is added ahead of the number, so that the number is painted over it and not
    // hidden.
    const std::vector<S> background = {S::kObjectsOfPages, S::kPageContents, S::kAnd,
                                       S::kBackground, S::kRemoveTop};
    // The report context is set right before the number holder and reset right after it, so it
    // covers the number and not the background.
    const std::vector<S> number = {S::kObjectsOfPages, S::kPageContents, S::kAnd,      S::kContext,
                                   S::kNumber,         S::kReset,        S::kRemoveTop};
    const auto join = [](std::initializer_list<std::vector<S>> parts) {
        std::vector<S> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Removing or renumbering brings in the hit steps and one more kRemoveTop at the end. Removing
    // alone continues with the pages as such; once renumbering is asked for, the pages with hits
    // take their place, even when old numbers are removed too.
    const struct {
        const char* name;
        bool remove;
        bool renumber;
        bool background;
        std::vector<S> steps;
    } kCases[] = {
        {"plain", false, false, false, join({head, number})},
        {"background", false, false, true, join({head, background, number})},
        {"remove", true, false, false,
         join({head, hits, {S::kPages, S::kOr, S::kAnd, S::kRemove}, number, {S::kRemoveTop}})},
        {"renumber", false, true, false,
         join({head, hits, {S::kPagesWithHits, S::kOr, S::kAnd}, number, {S::kRemoveTop}})},
        {"all three", true, true, true,
         join({head,
               hits,
               {S::kPagesWithHits, S::kOr, S::kAnd, S::kRemove},
               background,
               number,
               {S::kRemoveTop}})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // No sample is grabbed: the shape of the expansion follows from the three flags set below.
        GOVAddPageNumber add;
        add.mRemoveOldNumber = c.remove;
        add.mRenumberOnly = c.renumber;
        add.mAddBackground = c.background;
        GTable<GOVisitorBase*> list;
        // An entry is already in the list, so the test notices an expansion that replaces the list
        // or puts its clone at the front.
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        add.ExpandInto(list);
        Entries entries;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            entries.emplace_back(list[i]);
        // This has to stop the test on a mismatch, because the loop below indexes the entries by
        // the expected steps. The extra 1 is the entry that stood there before.
        ASSERT_EQ(entries.size(), c.steps.size() + 1);
        // The clone stands where the expansion started, behind what was there.
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_TRUE(IsStep(entries[i + 1].get(), c.steps[i])) << "step " << i;
        const auto* first = dynamic_cast<const GOVAddPageNumber*>(entries[1].get());
        ASSERT_NE(first, nullptr);
        // The clone knows its companions: the hit selection and the holders it feeds.
        const GOVisitorBase* hit = nullptr;
        std::vector<const GOVAddContentObject*> holders;
        for (const auto& entry : entries) {
            if (dynamic_cast<const GOVSelectHitElement*>(entry.get()))
                hit = entry.get();
            if (const auto* holder = dynamic_cast<const GOVAddContentObject*>(entry.get()))
                holders.push_back(holder);
        }
        // Without removing or renumbering there is no hit selection in the list, so hit stays null
        // and the clone must know of none.
        EXPECT_EQ(first->GetHitSelector(), hit);
        ASSERT_EQ(holders.size(), c.background ? 2u : 1u);
        // The pointers are compared, not the contents: clone and holder must share one list, so
        // that what the clone makes for a page reaches the holder without a copy. The number
        // holder is the last one and the background holder the first.
        EXPECT_EQ(first->GetNumberObjects().get(), holders.back()->GetObjects().get());
        if (c.background)
            EXPECT_EQ(first->GetBackgroundObjects().get(), holders.front()->GetObjects().get());
        else
            EXPECT_EQ(first->GetBackgroundObjects(), nullptr);
        // The action itself feeds nobody.
        EXPECT_EQ(add.GetNumberObjects(), nullptr);
    }
}

} // namespace govaddpagenumbertest
