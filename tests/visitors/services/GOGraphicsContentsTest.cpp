// Graphics contents with stand-ins in the three visitor slots (a collector uniting element boxes,
// a matrix change concatenating element matrices, a select of everything it meets): objects of a
// page that pikepdf wrote become a form with their united box; fitting centres, and scales with
// the fit flag; small changes are left alone; observers hear one message 10 per change; the
// change logger's mode is back after a failing visitor; empty slots fail and change nothing.
#include "visitors/services/GOGraphicsContents.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOContent.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/services/GOGraphicsContentsMakers.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gographicscontentstest {

// The common answers of the stand-ins.
class StandInVisitor : public GOVisitorBase {
public:
    // Both derived visitors get their kinds here, so neither has to set up its own processing
    // strategy.
    StandInVisitor() { mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents)); }
    int32_t GetKind() const override { return kInternal; }
    int32_t GetCategory() const override { return 0; }
    bool ModifiesDocument() const override { return false; }
    // There are no settings to store, so writing does nothing and reading reports success without
    // looking at the record.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }

private:
    GOProcessingStrategyDefault mStrategy;
};

// Adds the box of each visited element to a box owned by the caller, which must outlive the
// visitor. It never resets that box, so the result includes whatever the caller started with.
class UnitingCollector : public StandInVisitor {
public:
    explicit UnitingCollector(GRectBase<double>& out) : mOut(out) {}
    // The clone refers to the same output box, so what it visits is united into the same result.
    GOVisitorBase* Clone() const override { return new UnitingCollector(mOut); }
    void VisitElement(GOElement* element) override {
        GRectBase<double> box;
        element->GetBBox(box, 0);
        mOut.Unite(box);
    }

private:
    GRectBase<double>& mOut;
};

// Lets every failure travel on to the caller.
class PassingHandler : public GODefaultExHandler {
public:
    // A bare throw re-raises the exception being handled, so this must run inside a catch block;
    // outside one it would end the program through std::terminate.
    void HandleException() override { throw; }
};

// Records the logger mode for each visited element, then either fails or concatenates its matrix
// onto the element's own. The order counts: the mode is recorded even for elements that are
// unselected or where the visitor throws.
class ConcatenatingMatrixChange : public StandInVisitor {
public:
    ConcatenatingMatrixChange(const GMatrix& matrix, bool fail) : mMatrix(matrix), mFail(fail) {}
    GOVisitorBase* Clone() const override { return new ConcatenatingMatrixChange(mMatrix, mFail); }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    void VisitElement(GOElement* element) override {
        // The mode in force while the visitors run.
        const bool mode = GOVChangeLoggerNull::SetInstanceMode(false);
        // SetInstanceMode returns the mode it replaces, so reading the mode means setting one and
        // putting the old one back at once. Without this line the probe itself would switch the
        // mode off and falsify what later elements record.
        GOVChangeLoggerNull::RestoreInstanceMode(mode);
        modesSeen.push_back(mode);
        if (mFail)
            throw GOSimpleException(4711);
        if (!element->IsSelected())
            return;
        // Works on a copy and hands it back through SetMatrix, so the element changes through its
        // own setter.
        GMatrix changed = element->GetMatrix();
        changed.Concat(mMatrix);
        element->SetMatrix(changed);
    }
    // Static because the makers create the visitors inside the tested code, where a test cannot
    // reach them. It outlasts each visitor and each test, which is why SetUp clears it.
    static std::vector<bool> modesSeen;

private:
    GMatrix mMatrix;
    bool mFail;
    PassingHandler mHandler;
};
std::vector<bool> ConcatenatingMatrixChange::modesSeen;

class CountingObserver : public GObserverT<> {
public:
    void Update(GSubjectT<>*, int32_t hint) override { hints.push_back(hint); }
    std::vector<int32_t> hints;
};

// Fills all three slots, replacing what was there, and affects visitors made from then on. The
// slots are static, so they carry over to the next test unless TearDown empties them.
void InstallStandIns(bool failingMatrix = false) {
    GOGraphicsContentsMakers::SetSelectContentsFromFormMaker(
        [] { return std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll); });
    GOGraphicsContentsMakers::SetClippedBoundingBoxMaker(
        [](GRectBase<double>& out) { return std::make_unique<UnitingCollector>(out); });
    // The flag is captured by value because the maker is called long after this function has
    // returned.
    GOGraphicsContentsMakers::SetChangeMatrixMaker([failingMatrix](const GMatrix& matrix) {
        return std::make_unique<ConcatenatingMatrixChange>(matrix, failingMatrix);
    });
}

void EmptySlots() {
    GOGraphicsContentsMakers::SetSelectContentsFromFormMaker(nullptr);
    GOGraphicsContentsMakers::SetClippedBoundingBoxMaker(nullptr);
    GOGraphicsContentsMakers::SetChangeMatrixMaker(nullptr);
}

// The model keeps geometry to about 1e-8.
void ExpectBounds(const GRectBase<double>& actual, const GRectBase<double>& expected) {
    EXPECT_NEAR(actual.mX0, expected.mX0, 1e-6);
    EXPECT_NEAR(actual.mY0, expected.mY0, 1e-6);
    EXPECT_NEAR(actual.mX1, expected.mX1, 1e-6);
    EXPECT_NEAR(actual.mY1, expected.mY1, 1e-6);
}

class GOGraphicsContentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the fixtures cannot be written, this leaves SetUp at once and the test body is
        // skipped. TearDown still runs then, with mDoc null, which its reset accepts.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_graphics_contents_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("graphics.pdf")));
        InstallStandIns();
        // The list is static and would otherwise still hold the modes of an earlier test.
        ConcatenatingMatrixChange::modesSeen.clear();
    }
    void TearDown() override {
        EmptySlots();
        // The pages are released before the document they came from.
        mPages.clear();
        mDoc.reset();
    }

    // The content objects of the page, in order.
    std::vector<GOObject*> ObjectsOf(int32_t index) {
        // The page is kept in mPages so that the raw object pointers returned here stay usable
        // until TearDown. A page without content gives an empty list.
        mPages.push_back(mDoc->GetPage(index));
        GOContent* content = mPages.back()->GetContent();
        std::vector<GOObject*> objects;
        for (int32_t i = 0; content && i < content->GetCount(); ++i)
            objects.push_back(content->GetAt(i));
        return objects;
    }

    // Needs SetObjects to have run, since the graphics form is used without a null check. The
    // matrices are copies, so a list taken before an operation can be compared with one taken
    // after it.
    static std::vector<GMatrix> ElementMatrices(GOGraphicsContents& contents) {
        std::vector<GMatrix> matrices;
        GOContent* content = contents.GetGraphicsForm()->GetContent();
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (auto* element = dynamic_cast<GOElement*>(content->GetAt(i)))
                matrices.push_back(element->GetMatrix());
        return matrices;
    }

    // Declared before the document, so it is destroyed after it and the folder outlasts the
    // document opened from it.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    std::vector<GSharedObject<GOPage>> mPages;
};

TEST_F(GOGraphicsContentsTest, ObjectsBecomeAFormWithTheirBounds) {
    GOGraphicsContents contents(false);
    CountingObserver observer;
    contents.Attach(&observer, 0);
    // Before any objects are set the bounds equal a default rectangle.
    ExpectBounds(contents.GetBounds(), GRectBase<double>());
    contents.SetObjects(ObjectsOf(0));
    ASSERT_NE(contents.GetGraphicsForm(), nullptr);
    EXPECT_EQ(contents.GetGraphicsForm()->GetContent()->GetCount(), 2);
    // The rectangle at (5, 5) and the triangle.
    ExpectBounds(contents.GetBounds(), GRectBase<double>(5, 5, 24, 36));
    EXPECT_EQ(observer.hints, std::vector<int32_t>{10});
    // The preview's own unit form stays.
    ASSERT_NE(contents.GetForm(), nullptr);
    GRectBase<double> unit;
    contents.GetForm()->GetFormBBox(unit);
    ExpectBounds(unit, GRectBase<double>(0, 0, 1, 1));
}

TEST_F(GOGraphicsContentsTest, ObjectsWithoutElementKindsGiveAnEmptyForm) {
    GOGraphicsContents contents(true);
    mPages.push_back(mDoc->GetPage(0));
    // Neither a page nor a null pointer is content for the form. Both are dropped, yet a form is
    // still made, so callers get a valid form with no objects.
    contents.SetObjects({mPages.back().Get(), nullptr});
    ASSERT_NE(contents.GetGraphicsForm(), nullptr);
    EXPECT_EQ(contents.GetGraphicsForm()->GetContent()->GetCount(), 0);
    ExpectBounds(contents.GetBounds(), GRectBase<double>());
    // Nothing to fit.
    contents.FitInto(GRectBase<int32_t>(0, 0, 100, 100));
    ExpectBounds(contents.GetBounds(), GRectBase<double>());
}

TEST_F(GOGraphicsContentsTest, ApplyMatrixConcatenatesAndCollectsTheMovedBoxes) {
    GOGraphicsContents contents(false);
    contents.SetObjects(ObjectsOf(0));
    const std::vector<GMatrix> before = ElementMatrices(contents);
    ASSERT_EQ(before.size(), 2u);
    CountingObserver observer;
    // Attached after SetObjects, so that the message of that call is not counted with the one
    // expected from ApplyMatrix.
    contents.Attach(&observer, 0);
    const GMatrix matrix(2, 0, 0, 3, 10, -5);
    contents.ApplyMatrix(matrix);
    const std::vector<GMatrix> after = ElementMatrices(contents);
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        GMatrix expected = before[i];
        expected.Concat(matrix);
        EXPECT_TRUE(after[i].IsNearlyEqual(expected));
    }
    // (5, 5)-(7, 6) becomes (20, 10)-(24, 13); (20, 30)-(24, 36) becomes (50, 85)-(58, 103).
    ExpectBounds(contents.GetBounds(), GRectBase<double>(20, 10, 58, 103));
    GRectBase<double> formBox;
    // The form's own box must follow the moved elements too, not just the bounds kept by the
    // contents.
    contents.GetGraphicsForm()->GetFormBBox(formBox);
    ExpectBounds(formBox, GRectBase<double>(20, 10, 58, 103));
    EXPECT_EQ(observer.hints, std::vector<int32_t>{10});
    // The visitors ran with the logger's instance mode off.
    ASSERT_FALSE(ConcatenatingMatrixChange::modesSeen.empty());
    for (bool mode : ConcatenatingMatrixChange::modesSeen)
        EXPECT_FALSE(mode);
}

// One fit of the first object of a page: the flag goes to the constructor, the target to FitInto,
// and the last two fields say whether a message is expected and which bounds remain.
struct FitCase {
    const char* name;
    bool fit;
    int32_t page;
    GRectBase<int32_t> target;
    bool changes;
    GRectBase<double> bounds;
};

TEST_F(GOGraphicsContentsTest, FitIntoCentresAndScales) {
    // Centring a 2 by 1 box in 0..100 starts it at 50 - 1 = 49 and 50 - 0.5 = 49.5. With the flag
    // the smaller ratio wins, min(100 / 2, 100 / 1) = 50, giving 100 by 50 centred at 25..75. The
    // pairs 0.1 and 0.9, 1.1 and 1.2 bracket the tolerances without fixing their exact values. At
    // a scale of 1.1 the square also sits 0.5 off the target's centre, and that shift is left
    // alone as well.
    const FitCase cases[] = {
        // The rectangle (5, 5)-(7, 6) alone, from the first page.
        {"fit off only centres", false, 0, {0, 0, 100, 100}, true, {49, 49.5, 51, 50.5}},
        {"2 by 1 fitted into 100 by 100", true, 0, {0, 0, 100, 100}, true, {0, 25, 100, 75}},
        {"unbounded target keeps the size",
         true,
         0,
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         false,
         {5, 5, 7, 6}},
        // The square (0.1, 0)-(10.1, 10) from the second page.
        {"shift of 0.1", false, 1, {0, 0, 10, 10}, false, {0.1, 0, 10.1, 10}},
        {"shift of 0.9", false, 1, {1, 0, 11, 10}, true, {1, 0, 11, 10}},
        // The square (0, 0)-(10, 10).
        {"scale of 1.1", true, 2, {0, 0, 11, 11}, false, {0, 0, 10, 10}},
        {"scale of 1.2", true, 2, {0, 0, 12, 12}, true, {0, 0, 12, 12}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsContents contents(c.fit);
        std::vector<GOObject*> objects = ObjectsOf(c.page);
        // Keeps the first object alone. On an empty page this would add a null pointer instead, so
        // each page used must have content.
        objects.resize(1);
        contents.SetObjects(objects);
        CountingObserver observer;
        contents.Attach(&observer, 0);
        contents.FitInto(c.target);
        ExpectBounds(contents.GetBounds(), c.bounds);
        EXPECT_EQ(observer.hints.size(), c.changes ? 1u : 0u);
        contents.Detach(&observer);
    }
}

TEST_F(GOGraphicsContentsTest, SizeOfThePreviewIsTheFitTarget) {
    GOGraphicsContents contents(true);
    std::vector<GOObject*> objects = ObjectsOf(0);
    objects.resize(1);
    contents.SetObjects(objects);
    // The call goes through the base type, so the test shows that SetSize on a plain
    // GORenderingContents reference reaches the fitting. The bounds equal those of the 2 by 1 case
    // of FitInto.
    GORenderingContents& preview = contents;
    preview.SetSize(GRectBase<int32_t>(0, 0, 100, 100));
    ExpectBounds(contents.GetBounds(), GRectBase<double>(0, 25, 100, 75));
}

TEST_F(GOGraphicsContentsTest, LoggerModeIsBackAfterAFailingVisitor) {
    GOGraphicsContents contents(false);
    contents.SetObjects(ObjectsOf(0));
    // Installed after SetObjects, so the form is complete and the failure comes from the matrix
    // change in ApplyMatrix.
    InstallStandIns(true);
    // Both modes are needed: the visitors run with the mode off, so a restore that never happened
    // would go unnoticed in the pass that starts with false.
    for (bool mode : {true, false}) {
        SCOPED_TRACE(mode);
        const bool saved = GOVChangeLoggerNull::SetInstanceMode(mode);
        EXPECT_THROW(contents.ApplyMatrix(GMatrix(2, 0, 0, 2, 0, 0)), GOSimpleException);
        // One call does two jobs: it returns the mode ApplyMatrix left behind, which must be the
        // one set above, and puts back the mode from before the pass.
        EXPECT_EQ(GOVChangeLoggerNull::SetInstanceMode(saved), mode);
    }
}

TEST_F(GOGraphicsContentsTest, EmptySlotsFailAndChangeNothing) {
    GOGraphicsContents contents(true);
    contents.SetObjects(ObjectsOf(0));
    // Kept to check identity: after a failure the contents must still hold this very form, not an
    // equal new one.
    GOForm* form = contents.GetGraphicsForm();
    const std::vector<GMatrix> before = ElementMatrices(contents);
    CountingObserver observer;
    contents.Attach(&observer, 0);
    struct SlotCase {
        const char* visitor;
        void (*empty)();
    };
    const SlotCase slots[] = {
        {"GOVSelectContentsFromForm",
         [] { GOGraphicsContentsMakers::SetSelectContentsFromFormMaker(nullptr); }},
        {"GOVGetClippedBoundingBox",
         [] { GOGraphicsContentsMakers::SetClippedBoundingBoxMaker(nullptr); }},
        {"GOVChangeMatrix", [] { GOGraphicsContentsMakers::SetChangeMatrixMaker(nullptr); }},
    };
    for (const SlotCase& slot : slots) {
        SCOPED_TRACE(slot.visitor);
        // Refills all slots before emptying one, so each pass has a single missing visitor and the
        // slot emptied in the previous pass is back.
        InstallStandIns();
        slot.empty();
        // Runs an operation that must throw MissingVisitor with the right id and the name of the
        // missing visitor in its message. Returning normally is recorded as a failure without
        // ending the test; an exception of another type is not caught here and fails the test.
        const auto expectMissing = [&](auto operation) {
            try {
                operation();
                ADD_FAILURE() << "no failure";
            } catch (const GOGraphicsContentsMakers::MissingVisitor& e) {
                EXPECT_EQ(e.GetErrorId(), GOGraphicsContentsMakers::kVisitorMissing);
                EXPECT_NE(GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet())
                              .find(slot.visitor),
                          std::string::npos)
                    << GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet());
            }
        };
        // ApplyMatrix and FitInto are expected to fail whichever slot is empty, so the missing one
        // must be noticed before any element is moved.
        expectMissing([&] { contents.ApplyMatrix(GMatrix(2, 0, 0, 2, 1, 1)); });
        expectMissing([&] { contents.FitInto(GRectBase<int32_t>(0, 0, 100, 100)); });
        // SetObjects is checked just for the box collector. It gets objects of another page, so a
        // form replaced before the failure would show in the checks below. The std::string makes
        // this compare text, not pointers.
        if (std::string(slot.visitor) == "GOVGetClippedBoundingBox")
            expectMissing([&] { contents.SetObjects(ObjectsOf(1)); });
        EXPECT_EQ(contents.GetGraphicsForm(), form);
        // These are the bounds from the first SetObjects; a failing operation must not leave them
        // empty or half collected.
        ExpectBounds(contents.GetBounds(), GRectBase<double>(5, 5, 24, 36));
        const std::vector<GMatrix> after = ElementMatrices(contents);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i].IsNearlyEqual(before[i]));
        // The list is never cleared between passes, so a message sent by any failed operation
        // would show here.
        EXPECT_TRUE(observer.hints.empty());
    }
}

TEST_F(GOGraphicsContentsTest, DestructionTellsTheObservers) {
    CountingObserver observer;
    {
        // The inner block destroys the contents while the observer is still alive to receive the
        // message.
        GOGraphicsContents contents(false);
        contents.Attach(&observer, 0);
    }
    EXPECT_EQ(observer.hints, std::vector<int32_t>{11});
}

} // namespace gographicscontentstest
