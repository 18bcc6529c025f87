// The walk of a visitor over a page of pikepdf's fixture: the stages in order, the content built
// (mode 0) or read once (mode 1) visiting the same objects in the same order, a content built
// earlier processed as it is, a strategy that wants pages only, failures of one stage handed to
// the handler while the walk goes on (and a rethrowing handler leaving the page's context),
// the progress shares, the group colour space, and Do and sh counted as pikepdf's content
// parser counts them.
#include "model/GOPage.h"

#include "core/localization/GDefaultProgressCenter.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOContent.h"
#include "model/content/GOProcessOnceContent.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOAnnotation.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopageprocesstest {

using pikepdffixtures::PathOf;
using Calls = std::vector<std::string>;

// Adds up the shares of the sections begun outside any other.
class ShareProgressCenter : public GDefaultProgressCenter {
public:
    void BeginSection(double weight) override {
        GDefaultProgressCenter::BeginSection(weight);
        if (mDepth++ == 0)
            mTopShares += weight;
    }
    void EndSection() override {
        --mDepth;
        GDefaultProgressCenter::EndSection();
    }
    double mTopShares = 0;
    int mDepth = 0;
};

// Records the calls; wants every kind; notes where content objects come from and can throw a
// GException from one chosen operation.
class WalkVisitor : public GORecordingVisitor {
public:
    explicit WalkVisitor(uint8_t mode) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
        mStrategy.SetMode(mode);
    }
    void VisitPage(GOPage* page) override {
        GORecordingVisitor::VisitPage(page);
        MaybeThrow("VisitPage");
    }
    void LeavePage(GOPage* page) override {
        GORecordingVisitor::LeavePage(page);
        MaybeThrow("LeavePage");
    }
    void VisitPath(GOPath* path) override {
        GORecordingVisitor::VisitPath(path);
        const GOContent* content = GOContextStack::TopContent();
        if (content != nullptr && GOContextStack::GetFormDepth() == 1 &&
            GOContextStack::TopAnnotation() == nullptr)
            mPageContentStreamed.push_back(
                content->GetKindSet().Intersects(GOObjectKindSet(GOProcessOnceContent::kKind)));
        MaybeThrow("VisitPath");
    }
    void VisitAnnotation(GOAnnotation* annotation) override {
        GORecordingVisitor::VisitAnnotation(annotation);
        EXPECT_EQ(GOContextStack::TopAnnotation(), annotation);
        if (mOnAnnotation)
            mOnAnnotation(annotation);
    }
    void MaybeThrow(const char* call) {
        if (mThrowIn == call)
            throw GSimpleException(7);
    }
    // Without the calls around page and form contents, which only built contents make.
    Calls ObjectCalls() const {
        Calls calls;
        for (const std::string& call : mCalls) {
            if (call != "EnterPageContent" && call != "LeavePageContent" &&
                call != "EnterFormContent" && call != "LeaveFormContent")
                calls.push_back(call);
        }
        return calls;
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(mCalls.begin(), mCalls.end(), call));
    }

    std::string mThrowIn;
    std::vector<bool> mPageContentStreamed;
    std::function<void(GOAnnotation*)> mOnAnnotation;
};

class GOPageProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/make_page_walk_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mPrevious = SetDefaultProgressCenter(&mCenter);
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("walk.pdf")));
    }
    void TearDown() override {
        mDoc.reset();
        SetDefaultProgressCenter(mPrevious);
        GOLibraryShutdown();
    }
    GSharedObject<GOPage> Page(int32_t index) { return mDoc->GetPage(index); }
    // A fresh document, so that nothing is built or visited yet.
    void Reopen() { mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("walk.pdf"))); }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    ShareProgressCenter mCenter;
    GProgressCenter* mPrevious = nullptr;
    std::unique_ptr<GODocument> mDoc;
};

// VisitPage, the content, the three annotations (the null in /Annots is no annotation) and
// LeavePage, in that order; in mode 1 the same objects in the same order, read from the streams
// without building the page's content.
TEST_F(GOPageProcessTest, ModesVisitTheSameObjectsInTheSameOrder) {
    WalkVisitor built(GOProcessingStrategyDefault::kBuildContents);
    Page(0)->Process(built);
    Reopen();
    WalkVisitor streamed(GOProcessingStrategyDefault::kStreamOnce);
    Page(0)->Process(streamed);
    ASSERT_FALSE(built.mCalls.empty());
    EXPECT_EQ(built.mCalls.front(), "VisitPage");
    EXPECT_EQ(built.mCalls.back(), "LeavePage");
    EXPECT_EQ(built.Count("EnterPageContent"), 1);
    EXPECT_EQ(built.Count("VisitAnnotation"), 3);
    EXPECT_EQ(built.Count("EnterForm"), 1);
    EXPECT_EQ(built.Count("VisitImage"), 2);
    EXPECT_EQ(built.Count("VisitInlineImage"), 1);
    EXPECT_EQ(built.Count("VisitText"), 1);
    EXPECT_EQ(built.Count("VisitShading"), 1);
    EXPECT_EQ(built.ObjectCalls(), streamed.ObjectCalls());
    EXPECT_EQ(streamed.Count("EnterPageContent"), 0);
    // Two paths on the page itself (the form's and the appearance's are elsewhere).
    EXPECT_EQ(built.mPageContentStreamed, std::vector<bool>(2, false));
    EXPECT_EQ(streamed.mPageContentStreamed, std::vector<bool>(2, true));
    EXPECT_EQ(built.mHandled + streamed.mHandled, 0);
    EXPECT_EQ(GOContextStack::GetPageDepth(), 1);
    EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
}

// In mode 1 a content built by an earlier action is processed as it is: no second reading.
TEST_F(GOPageProcessTest, BuiltContentIsProcessedInModeOne) {
    const GSharedObject<GOPage> page = Page(0);
    ASSERT_NE(page->GetContent(), nullptr);
    WalkVisitor streamed(GOProcessingStrategyDefault::kStreamOnce);
    page->Process(streamed);
    EXPECT_EQ(streamed.Count("EnterPageContent"), 1);
    EXPECT_EQ(streamed.mPageContentStreamed, std::vector<bool>(2, false));
}

// A strategy that wants pages only sees the page and its annotations, never the content; a
// page without /Contents has no content objects in either mode and is still left. The shares
// add up to 1 with the content stage and to 0.15 without.
TEST_F(GOPageProcessTest, StagesAndShares) {
    struct Case {
        const char* name;
        int32_t page;
        uint8_t mode;
        bool pagesOnly;
        Calls calls;
        double shares;
    };
    const Case cases[] = {
        {"pages only",
         0,
         0,
         true,
         {"VisitPage", "VisitAnnotation", "VisitAnnotation", "VisitAnnotation", "LeavePage"},
         0.15},
        {"no contents, mode 1", 1, 1, false, {"VisitPage", "VisitAnnotation", "LeavePage"}, 1.0},
        {"no contents, mode 0",
         1,
         0,
         false,
         {"VisitPage", "EnterPageContent", "LeavePageContent", "VisitAnnotation", "LeavePage"},
         1.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Reopen();
        WalkVisitor visitor(test.mode);
        if (test.pagesOnly) {
            visitor.mStrategy.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
            visitor.mStrategy.AddKinds(GOObjectKindSet(3));
        }
        mCenter.mTopShares = 0;
        Page(test.page)->Process(visitor);
        EXPECT_EQ(visitor.mCalls, test.calls);
        EXPECT_NEAR(mCenter.mTopShares, test.shares, 1e-12);
        EXPECT_EQ(mCenter.mDepth, 0);
    }
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        Reopen();
        WalkVisitor visitor(mode);
        mCenter.mTopShares = 0;
        Page(0)->Process(visitor);
        EXPECT_NEAR(mCenter.mTopShares, 1.0, 1e-12);
    }
}

// A failure of one stage goes to the handler, and the stages after it still run.
TEST_F(GOPageProcessTest, AFailingStageLetsTheWalkGoOn) {
    WalkVisitor reference(0);
    Page(0)->Process(reference);
    for (const char* stage : {"VisitPage", "VisitPath", "LeavePage"}) {
        SCOPED_TRACE(stage);
        Reopen();
        WalkVisitor visitor(0);
        visitor.mThrowIn = stage;
        Page(0)->Process(visitor);
        EXPECT_EQ(visitor.mHandled, std::string(stage) == "VisitPath" ? 4 : 1);
        EXPECT_EQ(visitor.mCalls, reference.mCalls);
        EXPECT_EQ(GOContextStack::GetPageDepth(), 1);
    }
}

// The annotations are walked live: one removed by the visitor before its turn is not visited,
// one added meanwhile is.
TEST_F(GOPageProcessTest, AnnotationsChangedDuringTheWalk) {
    const GSharedObject<GOPage> page = Page(0);
    WalkVisitor removing(1);
    int seen = 0;
    removing.mOnAnnotation = [&](GOAnnotation*) {
        if (seen++ == 0)
            page->RemoveAnnotation(page->GetAnnotation(2));
    };
    page->Process(removing);
    EXPECT_EQ(removing.Count("VisitAnnotation"), 2);
    EXPECT_EQ(page->GetAnnotationCount(), 2);
    WalkVisitor adding(1);
    seen = 0;
    adding.mOnAnnotation = [&](GOAnnotation*) {
        if (seen++ == 0)
            page->AddAnnotation(
                std::make_unique<GOAnnotWidget>(mDoc->GetPDFDoc(), GRectBase<double>(0, 0, 5, 5)));
    };
    page->Process(adding);
    EXPECT_EQ(adding.Count("VisitAnnotation"), 3);
    EXPECT_EQ(adding.mHandled + removing.mHandled, 0);
}

// A handler that lets the failure travel on ends the walk; the page's context is left.
TEST_F(GOPageProcessTest, ARethrowingHandlerEndsTheWalk) {
    WalkVisitor visitor(1);
    visitor.mThrowIn = "VisitPage";
    visitor.mRethrow = true;
    EXPECT_THROW(Page(0)->Process(visitor), GSimpleException);
    EXPECT_EQ(visitor.mCalls, Calls{"VisitPage"});
    EXPECT_EQ(GOContextStack::GetPageDepth(), 1);
    EXPECT_EQ(GOContextStack::TopPage(), nullptr);
    EXPECT_EQ(mCenter.mDepth, 0);
}

// The page's group colour space is offered before the page only when the strategy asks for
// group spaces.
TEST_F(GOPageProcessTest, GroupColorSpaceUnderItsOption) {
    for (bool offer : {false, true}) {
        SCOPED_TRACE(offer);
        Reopen();
        WalkVisitor visitor(1);
        visitor.mStrategy.SetOfferGroupColorSpaces(offer);
        Page(0)->Process(visitor);
        ASSERT_FALSE(visitor.mCalls.empty());
        EXPECT_EQ(visitor.mCalls.front(), offer ? "VisitColorSpaceResource" : "VisitPage");
    }
}

// Do and sh of the page and of the form it paints, as pikepdf's content parser finds them.
TEST_F(GOPageProcessTest, DoAndShAsPikepdfCountsThem) {
    std::string output;
    ASSERT_EQ(
        shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                     " -c \"import pikepdf\n"
                                     "def count(obj, res):\n"
                                     "    do = sh = 0\n"
                                     "    for operands, op in pikepdf.parse_content_stream(obj):\n"
                                     "        if str(op) == 'Do':\n"
                                     "            do += 1\n"
                                     "            x = res.XObject[operands[0]]\n"
                                     "            if x.Subtype == '/Form':\n"
                                     "                d, s = count(x, x.get('/Resources', res))\n"
                                     "                do += d; sh += s\n"
                                     "        elif str(op) == 'sh':\n"
                                     "            sh += 1\n"
                                     "    return do, sh\n"
                                     "pdf = pikepdf.open('" +
                                     mFolder->Path("walk.pdf") +
                                     "')\n"
                                     "print(*count(pdf.pages[0], pdf.pages[0].Resources))\" 2>&1",
                                 &output),
        0)
        << output;
    int expectedDo = -1;
    int expectedSh = -1;
    ASSERT_EQ(std::sscanf(output.c_str(), "%d %d", &expectedDo, &expectedSh), 2) << output;
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        Reopen();
        WalkVisitor visitor(mode);
        Page(0)->Process(visitor);
        EXPECT_EQ(visitor.Count("VisitImage") + visitor.Count("EnterForm") +
                      visitor.Count("VisitXObject") + visitor.Count("VisitPSXObject"),
                  expectedDo);
        EXPECT_EQ(visitor.Count("VisitShading"), expectedSh);
    }
}

} // namespace gopageprocesstest
