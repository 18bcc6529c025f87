// Copying to and pasting from named clipboards, run as action lists sharing one run context
// over pages pikepdf wrote (make_clipboard_fixtures.py): the outputs pass qpdf --check and
// pdftoppm renders them at 150 dpi like pages with the copies written in by hand (at most 1 % of
// pixels off by more than 24 of 255): a copied image pasted on every page, a cut, a form rebuilt
// around the one object selected inside it, a clipboard emptied after its first paste, one shared
// XObject; the names, validation texts, records and registration.
#include "visitors/marks/GOVChangeCopyToNamedClipboard.h"
#include "visitors/marks/GOVPasteFromNamedClipboard.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GONamedClipboard.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOXObject.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOPathBase.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/marks/GOVMarksVisitors.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govnamedclipboardtest {

using runlistfixture::Entries;

// Gives UTF-8, so results can be compared with the plain string literals in the tests and streamed
// into failure messages.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

const int32_t kImageKind = 52;

// Selects the first and the third sub-path of every path of three and nothing else.
class SelectOddSubPaths : public GOVDefaultSelect {
public:
    // The caller owns the new object. The class holds no state, so a copy selects exactly as the
    // original does.
    GOVisitorBase* Clone() const override { return new SelectOddSubPaths(*this); }
    // There is nothing to store, so writing is empty and reading succeeds whatever the record
    // holds.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    // Works from the sub-path's place in its owner: in a path of three, indices 0 and 2 are
    // selected and 1 is not. A null sub-path, one without an owner, or one in a path of any other
    // count is refused.
    bool SelectSubPath(GOSubPath* subPath) override {
        const GOPathBase* path = subPath ? subPath->GetOwnerPath() : nullptr;
        if (path == nullptr || path->GetSubPathCount() != 3)
            return false;
        const int32_t index = path->IndexOfSubPath(subPath);
        return index == 0 || index == 2;
    }
};

// Holds the fixture folder shared by the suite and the helpers that run an action list, save its
// result and compare pages as pixels. Inputs, references and outputs all live in that one folder,
// so an output must not take the name of an input or of a result still to be read.
class NamedClipboardTest : public runlistfixture::RunListTest {
protected:
    static void SetUpTestSuite() { GOVInstallMarksVisitors(); }
    static void TearDownTestSuite() {
        // The folder is static, so without this reset it would last until the program ends instead
        // of going with the suite.
        sFolder.reset();
        GOVRemoveMarksVisitors();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The script runs for the first test only and later tests reuse its files. If it leaves
        // the pointer null, the next test tries again.
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/marks/make_clipboard_fixtures.py",
                                           sFolder);
        // Fixture() dereferences the pointer without a test of its own, so a null one has to stop
        // the set-up here.
        ASSERT_TRUE(sFolder);
        // Startup comes before the base class's set-up, and TearDown undoes the two in the
        // opposite order.
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    // Builds paths for files still to be written as well as for existing ones. It needs sFolder to
    // be set.
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    // Expects exit status 0 but carries on after a failure, because a function that returns a
    // value cannot use the ASSERT macros. Error output is merged into the result, so callers that
    // parse it would also see warnings a tool prints.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The images of the document selected, copied (or cut) to "Logo", everything selected, and
    // the clipboard pasted with its lower-left corner 10 inside the crop box's; the run's
    // entries share one context, attached in list order as the visitor table attaches them.
    struct Run {
        // These four are instance counts read from the records of the copy and paste entries. They
        // stay 0 when the run list has no such entry, as for a paste in a run that only copies.
        int copied = 0;
        int pasted = 0;
        int margins = 0;
        int region = 0;
        // Number of objects in each page's content after the run, in page order. A form counts as
        // one object, whatever it contains.
        std::vector<int32_t> counts;
        // Whether each page's last object is an image element.
        std::vector<bool> lastIsImage;
        bool modified = false;
    };
    // With pasteToo false the function returns before saving, so output may then be empty. A given
    // selection replaces the image select; it stays the caller's and must live until the call
    // returns.
    Run CopyAndPaste(const std::string& input, const std::string& output, int32_t mode,
                     bool clearAfterPaste, bool asXObject, bool pasteToo = true,
                     const std::function<void(GOVPasteFromNamedClipboard&)>& tweak = {},
                     GOVisitorBase* selection = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        GOVSelectType images{GOObjectKindSet(kImageKind)};
        GOVChangeCopyToNamedClipboard copy;
        // The paste below uses the same name, which is what ties the two actions together.
        copy.mName = GString("Logo");
        copy.mMode = mode;
        copy.PublishValues();
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVPasteFromNamedClipboard paste;
        paste.mName = GString("Logo");
        paste.mLeftMargin = 10;
        paste.mBottomMargin = 10;
        paste.mRelativeToObject = 1;
        paste.mRelativeToPage = 1;
        paste.mClearClipboardAfterPaste = clearAfterPaste;
        paste.mEnsurePasteAsXObject = asXObject;
        // Runs after the defaults, so that it can override them, and before PublishValues, so that
        // its changes are published as well.
        if (tweak)
            tweak(paste);
        paste.PublishValues();
        // The order is the order of the run: select, copy, select everything, paste. The vector
        // only points at the local actions and owns none of them.
        std::vector<const GOVisitorBase*> actions = {selection ? selection : &images, &copy};
        if (pasteToo) {
            actions.push_back(&all);
            actions.push_back(&paste);
        }
        Entries entries;
        runlistfixture::Expand(actions, entries);
        GOVRunContext context;
        // Every entry is attached before the first is validated, because validation looks at the
        // others in the context: a paste needs a copy of its name there, and a copy fails if
        // another one shares its name.
        for (auto& entry : entries) {
            entry->SetRunContext(&context);
            entry->SetSeverity(GrDefaultLogging::kWarning);
        }
        for (auto& entry : entries) {
            GString why;
            EXPECT_TRUE(entry->Validate(why)) << Text(why);
        }
        std::vector<GSharedObject<GOPage>> pages;
        // The qualifier is needed: inside this class the plain name Run means the struct above,
        // which hides the base class's function.
        RunListTest::Run(entries, document, pages);
        Run run;
        // Results are read from the entry in the run list, found by its type, and not from the
        // local action it was expanded from.
        if (auto* entry = runlistfixture::EntryOf<GOVChangeCopyToNamedClipboard>(entries))
            run.copied = Instances(document, entry->GetRecordConfiguration());
        if (auto* entry = runlistfixture::EntryOf<GOVPasteFromNamedClipboard>(entries)) {
            run.pasted = Instances(document, entry->GetRecordConfiguration());
            run.margins = Instances(document, entry->GetMarginsRecord());
            run.region = Instances(document, entry->GetRegionRecord());
        }
        // Read before the pages are committed and saved, so it tells only what the run itself did
        // to the document.
        run.modified = document.GetPDFDoc().IsModified();
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            run.counts.push_back(content->GetCount());
            // The count is tested first so that an empty page gives false instead of asking for
            // index -1. With two objects, index 1 is examined.
            run.lastIsImage.push_back(
                content->GetCount() > 0 &&
                dynamic_cast<GOImage*>(content->GetAt(content->GetCount() - 1)) != nullptr);
        }
        if (!pasteToo)
            return run;
        // The pages' contents are committed before the save, so that the file checked and rendered
        // afterwards holds the pasted objects.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
        document.Save(nullptr);
        // qpdf ends with a non-zero status for warnings as well as for errors, so either one fails
        // the test.
        Shell("qpdf --check '" + Fixture(output) + "'");
        return run;
    }

    // Returns the share of differing pixels on the worst page, from 0 to 1, so a limit of 0.01
    // means 1 %. A pixel counts by its largest channel difference: (10, 30, 5) gives 30 and
    // counts, while (24, 24, 24) gives 24 and does not, since the sum starts at bin 25.
    static double OffPixels(const std::string& a, const std::string& b) {
        // Page images are written beside the PDF with its full name as prefix, which keeps the
        // pages of the two files apart. The single quotes allow spaces in names, but a name must
        // not contain a single quote itself.
        for (const std::string& file : {a, b})
            Shell("pdftoppm -r 150 '" + Fixture(file) + "' '" + Fixture(file) + "-page'");
        // Pages are paired by sorted file name. The script stops if the page counts differ, if
        // there are no pages, or if a pair differs in size, so a missing page cannot pass as a
        // match.
        const std::string out =
            Shell(std::string(pikepdffixtures::kPython) +
                  " -c \"import sys, glob\nfrom PIL import Image, ImageChops\n"
                  "pa=sorted(glob.glob(sys.argv[1]+'-page*.ppm')); pb=sorted(glob.glob(sys.argv[2]+"
                  "'-page*.ppm'))\nassert len(pa)==len(pb) and pa, (pa, pb)\nworst=0\n"
                  "for x, y in zip(pa, pb):\n"
                  " a=Image.open(x).convert('RGB'); b=Image.open(y).convert('RGB')\n"
                  " assert a.size==b.size, (a.size, b.size)\n"
                  " r,g,bl=ImageChops.difference(a,b).split()\n"
                  " h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
                  " worst=max(worst, sum(h[25:])/float(a.size[0]*a.size[1]))\n"
                  "print(worst)\" '" +
                  Fixture(a) + "' '" + Fixture(b) + "'");
        // Skips the newline after the number. If the script stopped, the text starts with a
        // traceback instead, and std::stod throws.
        return std::stod(out);
    }

    // Static because gtest builds a new fixture object for each test, while the files are to be
    // written once.
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> NamedClipboardTest::sFolder;

TEST_F(NamedClipboardTest, CopiesArePastedOnEveryPageAsAsked) {
    // Each row gives a run and the hand-written file it must look like. The clearing row expects 1
    // paste where its neighbours expect 3, because the first page's paste leaves nothing for the
    // other two. The XObject row shares the plain copy's reference, as the way of pasting must not
    // show on the page.
    const struct {
        const char* name;
        const char* input;
        int32_t mode;
        bool clear;
        bool asXObject;
        const char* reference;
        int pasted;
    } kCases[] = {
        {"copy", "image.pdf", GOVChangeCopyToNamedClipboard::kCopy, false, false, "ref-image.pdf",
         3},
        {"cut", "image.pdf", GOVChangeCopyToNamedClipboard::kCut, false, false, "ref-image-cut.pdf",
         3},
        {"cleared after the first paste", "image.pdf", GOVChangeCopyToNamedClipboard::kCopy, true,
         false, "ref-image-first.pdf", 1},
        {"as one XObject", "image.pdf", GOVChangeCopyToNamedClipboard::kCopy, false, true,
         "ref-image.pdf", 3},
        // The unselected form comes along empty around the selected image inside it.
        {"form rebuilt around the selection", "form.pdf", GOVChangeCopyToNamedClipboard::kCopy,
         false, false, "ref-form.pdf", 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The row's name becomes part of the file name. The first row's "out-copy.pdf" is read
        // again after the loop, so renaming that row means changing the last comparison too.
        const std::string output = std::string("out-") + c.name + ".pdf";
        const Run run = CopyAndPaste(c.input, output, c.mode, c.clear, c.asXObject);
        // One copy is recorded in the form row as well: the form that comes along around the image
        // is not counted.
        EXPECT_EQ(run.copied, 1);
        EXPECT_EQ(run.pasted, c.pasted);
        EXPECT_LE(OffPixels(output, c.reference), 0.01);
        // A clipboard of one image XObject is pasted as that image on every page.
        if (c.asXObject) {
            // A paste wrapped in a form would leave a form as the last object and give false here,
            // although the page would look the same.
            EXPECT_EQ(run.lastIsImage, (std::vector<bool>{true, true, true}));
        }
    }
    // The comparison tells a paste from none.
    EXPECT_GT(OffPixels("out-copy.pdf", "image.pdf"), 0.005);
}

TEST_F(NamedClipboardTest, SelectedSubPathsOfOnePathAreCopiedAsOnePath) {
    // Only its address is passed on, so it has to outlive the call below.
    SelectOddSubPaths odd;
    const Run run =
        CopyAndPaste("subpaths.pdf", "out-subpaths.pdf", GOVChangeCopyToNamedClipboard::kCopy,
                     false, false, true, {}, &odd);
    EXPECT_EQ(run.copied, 1);
    EXPECT_EQ(run.pasted, 2);
    // One object per page is the original path and one is the paste. Had the two sub-paths been
    // copied as separate paths, the counts would be higher, though the rendered page could still
    // look right.
    EXPECT_EQ(run.counts, (std::vector<int32_t>{2, 2}));
    EXPECT_LE(OffPixels("out-subpaths.pdf", "ref-subpaths.pdf"), 0.01);
}

TEST_F(NamedClipboardTest, CopiesGetFreshGroupIDsSharedAsBefore) {
    const Run run = CopyAndPaste("groups.pdf", "out-groups.pdf",
                                 GOVChangeCopyToNamedClipboard::kCopy, false, false);
    EXPECT_EQ(run.copied, 2);
    EXPECT_EQ(run.pasted, 2);
    // pikepdf reads the second page, which holds the pasted copies only: the group id of each
    // image drawn inside "TOLK:Group" marked content (inline or from /Properties).
    const std::string ids =
        Shell(std::string(pikepdffixtures::kPython) +
              " -c \"import sys, pikepdf\npdf=pikepdf.open(sys.argv[1]); page=pdf.pages[1]\n"
              "props=page.Resources.get('/Properties', pikepdf.Dictionary())\nstack=[]; out=[]\n"
              "for o, op in pikepdf.parse_content_stream(page):\n"
              " op=str(op)\n"
              " if op in ('BDC', 'BMC'):\n"
              "  d=o[1] if op=='BDC' else None\n"
              "  d=props.get(str(d)) if isinstance(d, pikepdf.Name) else d\n"
              "  stack.append(str(d['/GroupID']) if str(o[0])=='/TOLK:Group' and d is not None "
              "else None)\n"
              " elif op=='EMC' and stack: stack.pop()\n"
              " elif op=='Do': out.append(next((g for g in reversed(stack) if g), 'none'))\n"
              "print(' '.join(out))\" '" +
              Fixture("out-groups.pdf") + "'");
    // Splitting at whitespace also drops the newline that print adds.
    std::istringstream split(ids);
    std::vector<std::string> found{std::istream_iterator<std::string>(split), {}};
    // Must be fatal, since the lines below index both elements.
    ASSERT_EQ(found.size(), 2u) << ids;
    // Equal ids show that the two copies still form one group; the last line shows that the group
    // has a new id and does not reuse "/G1".
    EXPECT_EQ(found[0], found[1]);
    EXPECT_NE(found[0], "none");
    EXPECT_NE(found[0], "/G1");
}

TEST_F(NamedClipboardTest, ClipsAndAnnotationsAreNeverCopiedOnTheirOwn) {
    // Everything selected: one copy per page, the image with its clip on the first and the gray
    // square on the second (whose copies the clipboard keeps); neither the clip nor the
    // annotation becomes a copy of its own, and no annotation is pasted.
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    const Run run =
        CopyAndPaste("clipped.pdf", "out-clipped.pdf", GOVChangeCopyToNamedClipboard::kCopy, false,
                     false, true, {}, &all);
    EXPECT_EQ(run.copied, 2);
    EXPECT_EQ(run.pasted, 2);
    // The clip is the image's state, not an object of the content: one object and the paste.
    EXPECT_EQ(run.counts, (std::vector<int32_t>{2, 2}));
    // Counts each page's annotations in the saved file, taking a missing array as 0. The expected
    // text "1 0" means that the first page keeps its own and the paste brought none to the second.
    const std::string annotations =
        Shell(std::string(pikepdffixtures::kPython) +
              " -c \"import sys, pikepdf\npdf=pikepdf.open(sys.argv[1])\n"
              "print(' '.join(str(len(p.obj.get('/Annots', []))) for p in pdf.pages))\" '" +
              Fixture("out-clipped.pdf") + "'");
    EXPECT_EQ(annotations, "1 0\n");
}

TEST_F(NamedClipboardTest, PastesThatDoNotFitAreReportedAndAddNothing) {
    // The box is 300 wide: margins of 150 + 150 just fit, while 200 + 150 = 350 do not. Ignore
    // margins of 0 and 200 leave a strip from 0 to 100, which covers the copy placed at 10; 400 +
    // 200 = 600 exceed the width and are reported as a margin problem, not as a region one.
    const struct {
        const char* name;
        double left, right, ignoreLeft;
        bool ignore;
        int pasted, margins, region;
        // A page without a paste keeps its original count, {2, 1, 1} over the three pages; a
        // successful paste adds one to each.
        std::vector<int32_t> counts;
    } kCases[] = {
        // Margins summing to the width are accepted: the one copy goes to the region's corner.
        {"margins as wide as the box", 150, 150, 0, false, 3, 0, 0, {3, 2, 2}},
        {"margins wider than the box", 200, 150, 0, false, 0, 3, 0, {2, 1, 1}},
        // The copy at the region's corner lies on the ignore region.
        {"the only copy on the ignore region", 10, 0, 0, true, 0, 0, 3, {2, 1, 1}},
        {"ignore margins wider than the box", 10, 0, 400, true, 0, 3, 0, {2, 1, 1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The lambda refers to the loop's row, which is fine because it is called before
        // CopyAndPaste returns. Each row overwrites the same output file, and nothing reads it
        // after its own qpdf run.
        const Run run = CopyAndPaste("image.pdf", "unfit.pdf", GOVChangeCopyToNamedClipboard::kCopy,
                                     false, false, true, [&](GOVPasteFromNamedClipboard& paste) {
                                         paste.mLeftMargin = c.left;
                                         paste.mRightMargin = c.right;
                                         paste.mUseIgnoreRegion = c.ignore;
                                         paste.mIgnoreLeftMargin = c.ignoreLeft;
                                         // Set for every row, but the rows with ignore false show
                                         // that it counts only when the ignore region is in use.
                                         paste.mIgnoreRightMargin = 200;
                                     });
        EXPECT_EQ(run.pasted, c.pasted);
        EXPECT_EQ(run.margins, c.margins);
        EXPECT_EQ(run.region, c.region);
        EXPECT_EQ(run.counts, c.counts);
    }
}

TEST_F(NamedClipboardTest, CopyingAloneLeavesTheDocumentUnmodified) {
    // The last false leaves out the paste, so the empty output name is never used.
    const Run run =
        CopyAndPaste("image.pdf", "", GOVChangeCopyToNamedClipboard::kCopy, false, false, false);
    EXPECT_EQ(run.copied, 1);
    EXPECT_FALSE(run.modified);
    // These are the counts of the untouched pages, which the rows without a paste in the test
    // above also expect.
    EXPECT_EQ(run.counts, (std::vector<int32_t>{2, 1, 1}));
}

TEST_F(NamedClipboardTest, NamesAndValidation) {
    GOVRunContext context;
    GOVChangeCopyToNamedClipboard first;
    first.mName = GString("Logo");
    GOVChangeCopyToNamedClipboard second;
    second.mName = GString("Logo");
    // Both copies are attached before validation, so even the first one is refused for a name that
    // the second repeats.
    first.SetRunContext(&context);
    second.SetRunContext(&context);
    GString why;
    EXPECT_FALSE(first.Validate(why));
    // Validate leaves the %1 placeholder in its text, so it is part of what is compared here and
    // below.
    EXPECT_EQ(Text(why), "Line %1: Clipboard name is used more than once in this Action List");

    GOVPasteFromNamedClipboard unknown;
    unknown.mName = GString("Nothing");
    unknown.SetRunContext(&context);
    EXPECT_FALSE(unknown.Validate(why));
    EXPECT_EQ(Text(why), "Line %1: Pasting from unknown clipboard");
    // The description still shows the paste's own name when no clipboard of that name exists. The
    // string is reused, so each call has to replace the earlier text.
    unknown.GetDescription(why);
    EXPECT_EQ(Text(why), "Paste objects from clipboard Nothing");
    GOVPasteFromNamedClipboard unnamedPaste;
    unnamedPaste.SetRunContext(&context);
    unnamedPaste.GetDescription(why);
    EXPECT_EQ(Text(why), "Paste objects from clipboard <Undefined>");

    // Renaming the copy's clipboard renames what the paste shows.
    GOVRunContext other;
    GOVChangeCopyToNamedClipboard copy;
    copy.mName = GString("Old");
    copy.SetRunContext(&other);
    GOVPasteFromNamedClipboard paste;
    paste.mName = GString("Old");
    paste.SetRunContext(&other);
    // Passes because the copy named "Old" is already attached to the same context.
    EXPECT_TRUE(paste.Validate(why));
    copy.SetSetting(GBuffer("ClipboardName"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("New"))));
    // SetSetting alone is not the whole change: LoadSettings takes the new value over into the
    // copy. Nothing here touches the paste after that, so the "New" it shows comes through the
    // shared context.
    copy.LoadSettings();
    paste.GetDescription(why);
    EXPECT_EQ(Text(why), "Paste objects from clipboard New");
    copy.GetDescription(why);
    EXPECT_EQ(Text(why), "Copy objects to clipboard New");

    // A plain run generates no names: an unnamed copy fails as empty.
    GOVRunContext plain;
    GOVChangeCopyToNamedClipboard unnamed;
    unnamed.SetRunContext(&plain);
    // The copy has an id although it has no name, so the failure below is about the name alone.
    EXPECT_NE(unnamed.GetClipboardID(), 0u);
    EXPECT_FALSE(unnamed.Validate(why));
    EXPECT_EQ(Text(why), "Line %1: Clipboard name is empty");

    // The 1025th clipboard of a run has no id.
    GOVRunContext crowded;
    // Held by pointer, so that the copies already attached stay at their addresses when the vector
    // grows.
    std::vector<std::unique_ptr<GOVChangeCopyToNamedClipboard>> copies;
    for (int32_t i = 0; i < 1025; ++i) {
        copies.push_back(std::make_unique<GOVChangeCopyToNamedClipboard>());
        // The names C0 to C1024 all differ, which keeps the duplicate-name error out of the way.
        // Index 1023 is the 1024th copy and the last one accepted.
        copies.back()->mName = GString(("C" + std::to_string(i)).c_str());
        copies.back()->SetRunContext(&crowded);
    }
    EXPECT_TRUE(copies[1023]->Validate(why));
    EXPECT_FALSE(copies[1024]->Validate(why));
    EXPECT_EQ(Text(why), "Line %1: Too many clipboards");
}

TEST_F(NamedClipboardTest, RecordsVersionsExpansionAndRegistration) {
    const GADoc doc(GAMakeInMemoryDocument());
    GOVChangeCopyToNamedClipboard copy;
    copy.mName = GString("Logo");
    copy.mMode = GOVChangeCopyToNamedClipboard::kCut;
    const GOTaggedRecord copyRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    copy.WriteSettings(copyRecord);
    GAObject name;
    copyRecord.Get(GOVChangeCopyToNamedClipboard::kNameTag, name);
    // The clipboard's name is stored as a PDF name object, not as a string.
    EXPECT_EQ(name.GetType(), GAObjectImp::kName);
    GOVChangeCopyToNamedClipboard copyRead;
    ASSERT_TRUE(copyRead.ReadSettings(copyRecord));
    EXPECT_EQ(Text(copyRead.mName), "Logo");
    EXPECT_EQ(copyRead.mMode, GOVChangeCopyToNamedClipboard::kCut);
    GTable<GOVisitorBase*> list;
    copyRead.ExpandInto(list);
    // ExpandInto hands over visitors that the caller must delete, so each is put into a unique_ptr
    // at once.
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        owned.emplace_back(list[i]);
    // Seven entries for a copy in cut mode. This has to be fatal because fixed positions are
    // indexed next.
    ASSERT_EQ(owned.size(), 7u);
    EXPECT_NE(dynamic_cast<GOVSelectType*>(owned[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVDefaultRemove*>(owned[5].get()), nullptr);

    // The version written depends on the settings in use: 1 for a plain paste, 2 once XObject
    // pasting is on, 3 once centred margins are on. A version 3 record also carries the XObject
    // entry, even where that setting is false.
    const struct {
        const char* name;
        bool asXObject;
        bool centre;
        int32_t version;
    } kCases[] = {
        {"plain", false, false, 1},
        {"as XObject", true, false, 2},
        {"centred margins", false, true, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVPasteFromNamedClipboard paste;
        paste.mName = GString("Logo");
        paste.mEnsurePasteAsXObject = c.asXObject;
        paste.mUseCenterForMarginVertical = c.centre;
        paste.mTopMargin = 7;
        paste.mVertical.fixedNumber = 3;
        paste.mIgnorePageBox = GOPage::kTrimBox;
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        paste.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(GOVPasteFromNamedClipboard::kEnsureXObjectTag), c.version >= 2);
        EXPECT_EQ(record.Has(GOVPasteFromNamedClipboard::kCenterVerticalTag), c.version >= 3);
        GOVPasteFromNamedClipboard read;
        // Both flags start with the wrong value, so reading has to set them even if the record
        // lacks their entries. In the plain row the flag starts true and must become false without
        // any XObject entry.
        read.mEnsurePasteAsXObject = !c.asXObject;
        read.mUseCenterForMarginHorizontal = true;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(Text(read.mName), "Logo");
        EXPECT_EQ(read.mEnsurePasteAsXObject, c.asXObject);
        EXPECT_EQ(read.mUseCenterForMarginVertical, c.centre);
        EXPECT_FALSE(read.mUseCenterForMarginHorizontal);
        EXPECT_EQ(read.mTopMargin, 7);
        EXPECT_EQ(read.mVertical.fixedNumber, 3);
        EXPECT_EQ(read.mIgnorePageBox, GOPage::kTrimBox);
    }

    for (int32_t id :
         {GOVChangeCopyToNamedClipboard::kVisitorID, GOVPasteFromNamedClipboard::kVisitorID}) {
        SCOPED_TRACE(id);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        // Fatal, because the visitor is dereferenced from here on.
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->ModificationFlags(), 4);
        GString text;
        visitor->GetName(text);
        EXPECT_EQ(Text(text),
                  id == 4840 ? "Copy or cut objects to clipboard" : "Paste objects from clipboard");
        EXPECT_EQ(visitor->GetKind(), id == 4840 ? GOVisitorBase::kChange : GOVisitorBase::kAdd);
        EXPECT_EQ(visitor->GetFlags(), id == 4840 ? 0u : 0x1F000u);
        // The paste reports 3, the highest version its records take in the rows above, while the
        // copy reports 1.
        EXPECT_EQ(visitor->GetVersion(), id == 4840 ? 1 : 3);
    }
}

} // namespace govnamedclipboardtest
