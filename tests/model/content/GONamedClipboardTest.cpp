// The named clipboard: stored objects handed out as independent clones, and an entry pasted as
// one XObject that refers to a single resource however often it is pasted; qpdf and pikepdf
// read the saved page.
#include "model/content/GONamedClipboard.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAFilter.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gonamedclipboardtest {

using ObjectList = GONamedClipboard::ObjectList;

// Exercises a clipboard that keeps page objects under numeric ids and gives them back either as
// separate clones or as one XObject. The fixture rebuilds library, document, clipboard and clone
// strategy around each test, in an order where later pieces depend on earlier ones. Tests fill a
// list, hand it to Store, then paste and compare resources in memory. Two of them go on to append
// both pastes to the page, save it and have outside tools count the XObjects in the file.
// Resources have to be compared before that step, because saving takes the pastes over.
class GONamedClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        // The token identifies this setting of the current document and is kept for the matching
        // Pop in TearDown.
        mDocToken = GOContextStack::SetCurrentDocument(mDocument.get());
        mClipboard = GSharedObject<GONamedClipboard>(new GONamedClipboard(true));
        mStrategy = std::make_unique<GOCloneStrategyShallow>(mDocument->GetPDFDoc());
    }
    // Releases in reverse order of SetUp: the strategy was built on the document's PDF document,
    // so it goes first, and the document itself goes before the library shuts down.
    void TearDown() override {
        mStrategy.reset();
        mClipboard = GSharedObject<GONamedClipboard>();
        GOContextStack::Pop(mDocToken);
        mDocument.reset();
        GOLibraryShutdown();
    }

    static std::unique_ptr<GOPath> Line(double x) {
        // A copy, so that turning stroking on leaves the shared default state unchanged.
        GOGraphicsState state = *GOGraphicsState::Default();
        state.SetStroked(true);
        GOPathSegments segments;
        segments.MoveTo(GPointBase<double>(x, 0));
        segments.LineTo(GPointBase<double>(x, 10));
        return std::make_unique<GOPath>(state, segments, GMatrix());
    }
    // The line at index 1 stands at x = 20; the clone test measures that one.
    static ObjectList ThreeLines() {
        ObjectList objects;
        for (double x : {10.0, 20.0, 30.0})
            objects.push_back(Line(x));
        return objects;
    }
    std::unique_ptr<GOImage> RedPixel() {
        // The length is given because the sample holds zero bytes: read as a C string it would end
        // after the first byte. One pixel of three 8-bit components needs exactly these three.
        const GBuffer bytes("\xff\x00\x00", 3);
        GMemoryInStream in(bytes);
        // Left empty, so the bytes are passed as plain samples with no decoding step.
        GTable<GAFilter> filters;
        return std::make_unique<GOImage>(*mDocument, std::make_pair(1, 1), 8, in,
                                         GOObjectFactory::Instance()->GetDeviceRGBSpace(), filters,
                                         false);
    }
    std::unique_ptr<GOXObject> Paste(uint32_t id) {
        // Starts out null, so a paste that yields nothing is seen by the caller as null; the
        // checks for unknown ids rely on this.
        std::unique_ptr<GOXObject> out;
        mClipboard->GetAsXObject(out, id, *mStrategy);
        return out;
    }
    // Places the elements on the page, commits and saves.
    std::string SavePage(std::unique_ptr<GOXObject> a, std::unique_ptr<GOXObject> b) {
        const GSharedObject<GOPage> page = mDocument->GetPage(0);
        GOContent* content = page->GetContent();
        content->Append(std::move(a));
        content->Append(std::move(b));
        // The outside tools see only the file, so the appended elements have to be committed to
        // the page before the document is saved.
        page->CommitContent(true);
        const std::string file = mFolder.Path("pasted.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        mDocument->Save(&params);
        return file;
    }
    static std::string Run(const std::string& command) {
        std::string output;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Error output is merged in, so a failure shows the tool's message, and a
        // stray warning would also upset the exact comparisons of the callers.
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }
    // "<names placed> <distinct XObject streams> <subtypes>" of the saved first page.
    static std::string PageXObjects(const std::string& file) {
        // Names and streams are counted apart: objgen identifies the indirect object, so two names
        // for one stream would give "2 1", and two separate streams "2 2".
        return Run(std::string(pikepdffixtures::kPython) +
                   " -c \"import pikepdf,sys\n"
                   "d=pikepdf.open(sys.argv[1])\n"
                   "p=d.pages[0]\n"
                   "x=p.Resources.get('/XObject',{})\n"
                   "ids=sorted(set(x[k].objgen for k in x.keys()))\n"
                   "print(len(list(x.keys())), len(ids), ' '.join(sorted(set(str(x[k].Subtype) "
                   "for k in x.keys()))))\" '" +
                   file + "'");
    }
    // How many XObject streams qpdf finds in the whole file.
    static std::string QpdfXObjectCount(const std::string& file) {
        // In qpdf's JSON version 2 the second entry of the "qpdf" array maps object names to
        // objects. Counting over all of them also finds a stream that no page names, which the
        // page's resource dictionary would not show.
        return Run("qpdf --json=2 --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
                   " -c \"import json,sys\n"
                   "o=json.load(sys.stdin)['qpdf'][1]\n"
                   "print(sum(1 for v in o.values() if isinstance(v,dict) and "
                   "v.get('stream',{}).get('dict',{}).get('/Subtype') in ('/Form','/Image')))\"");
    }

    std::unique_ptr<GODocument> mDocument;
    GOContextStack::Token mDocToken{};
    GSharedObject<GONamedClipboard> mClipboard;
    std::unique_ptr<GOCloneStrategyShallow> mStrategy;
    scratch::ScratchFolder mFolder;
};

TEST_F(GONamedClipboardTest, ThreePathsPastedTwiceShareOneFormResource) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const uint32_t id = mClipboard->Acquire("lines");
    ObjectList objects = ThreeLines();
    mClipboard->Store(objects, id);
    // Store takes the objects over and leaves the caller's list empty.
    EXPECT_TRUE(objects.empty());
    std::unique_ptr<GOXObject> first = Paste(id);
    std::unique_ptr<GOXObject> second = Paste(id);
    ASSERT_NE(dynamic_cast<GOForm*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<GOForm*>(second.get()), nullptr);
    // Two separate XObjects, yet one resource behind them: the second paste reuses the form built
    // for the first.
    EXPECT_EQ(first->GetResource(), second->GetResource());
    EXPECT_EQ(dynamic_cast<GOForm*>(second.get())->GetContent()->GetCount(), 3);

    const std::string file = SavePage(std::move(first), std::move(second));
    EXPECT_NE(Run("qpdf --check '" + file + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    // Two pastes end up as one name for one form stream.
    EXPECT_EQ(PageXObjects(file), "1 1 /Form\n");
    // The whole file holds that one stream too, so no spare copy of the form was written.
    EXPECT_EQ(QpdfXObjectCount(file), "1\n");
}

TEST_F(GONamedClipboardTest, OneStoredImageIsClonedAndItsResourceReused) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    const uint32_t id = mClipboard->AcquireUntitled();
    ObjectList objects;
    objects.push_back(RedPixel());
    // Taken before Store empties the list, and used only to compare addresses, never dereferenced.
    const GOContentObject* stored = objects[0].get();
    mClipboard->Store(objects, id);
    std::unique_ptr<GOXObject> first = Paste(id);
    std::unique_ptr<GOXObject> second = Paste(id);
    // A single stored image comes back as an image itself, not wrapped in a form as the three
    // paths are.
    ASSERT_NE(dynamic_cast<GOImage*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<GOImage*>(second.get()), nullptr);
    EXPECT_NE(first.get(), stored);
    EXPECT_EQ(first->GetResource(), second->GetResource());

    const std::string file = SavePage(std::move(first), std::move(second));
    EXPECT_NE(Run("qpdf --check '" + file + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    EXPECT_EQ(PageXObjects(file), "1 1 /Image\n");
}

TEST_F(GONamedClipboardTest, NewStoreDropsTheCachedForm) {
    const uint32_t id = mClipboard->Acquire("lines");
    ObjectList objects = ThreeLines();
    mClipboard->Store(objects, id);
    std::unique_ptr<GOXObject> before = Paste(id);
    ObjectList fewer;
    fewer.push_back(Line(50));
    fewer.push_back(Line(60));
    // Storing again under the same id replaces the content: the next paste holds 2 elements, not
    // the old 3 or a total of 5.
    mClipboard->Store(fewer, id);
    std::unique_ptr<GOXObject> after = Paste(id);
    auto* form = dynamic_cast<GOForm*>(after.get());
    ASSERT_NE(form, nullptr);
    EXPECT_NE(after->GetResource(), before->GetResource());
    EXPECT_EQ(form->GetContent()->GetCount(), 2);
    // The new form is cached in its turn, so a further paste shares its resource.
    EXPECT_EQ(Paste(id)->GetResource(), after->GetResource());
}

TEST_F(GONamedClipboardTest, GetObjectsGivesIndependentClonesAndUnknownIdsGiveNothing) {
    const uint32_t id = mClipboard->Acquire("lines");
    ObjectList objects = ThreeLines();
    const GOContentObject* stored = objects[1].get();
    GRectBase<double> storedBox;
    // Measured now, because the list no longer holds the line once it is stored.
    dynamic_cast<GOPath&>(*objects[1]).GetBBox(storedBox, 0);
    mClipboard->Store(objects, id);

    ObjectList first;
    ObjectList second;
    mClipboard->GetObjects(first, id, *mStrategy);
    mClipboard->GetObjects(second, id, *mStrategy);
    // Fatal, because the elements at index 1 are read next.
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_NE(first[1].get(), second[1].get());
    EXPECT_NE(first[1].get(), stored);
    // Destroys one set of clones; the stored objects must still yield three, with the middle
    // line's box unchanged.
    first.clear();
    ObjectList again;
    mClipboard->GetObjects(again, id, *mStrategy);
    EXPECT_EQ(again.size(), 3u);
    GRectBase<double> box;
    dynamic_cast<GOPath&>(*again[1]).GetBBox(box, 0);
    EXPECT_DOUBLE_EQ(box.mX0, storedBox.mX0);
    EXPECT_DOUBLE_EQ(box.mX1, storedBox.mX1);

    ObjectList none;
    // The list starts with one element, so finding it empty afterwards proves that GetObjects
    // clears it even for an id without objects.
    none.push_back(Line(1));
    mClipboard->GetObjects(none, 77, *mStrategy);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(Paste(77), nullptr);
    // Objects copied without an id are not kept for a paste without one.
    ObjectList unnamed = ThreeLines();
    mClipboard->Store(unnamed, 0);
    // The list is emptied for id 0 as well, although nothing can be pasted from it afterwards.
    EXPECT_TRUE(unnamed.empty());
    EXPECT_EQ(Paste(0), nullptr);
    mClipboard->GetObjects(none, 0, *mStrategy);
    EXPECT_TRUE(none.empty());
}

} // namespace gonamedclipboardtest
