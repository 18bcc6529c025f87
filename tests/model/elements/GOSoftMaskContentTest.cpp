// Soft-mask contents and the page content: how visitors walk them (with a recording visitor
// and a handler that swallows), the matrices the context stacks give inside them, the state
// they start from, their kinds, and how a change inside a soft mask reaches the content that
// painted its element.
#include "model/elements/GOSoftMaskContent.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/ModelTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosoftmaskcontenttest {

namespace {

using Rect = GRectBase<double>;

class Element : public GOPaintedStandIn<GOElement> {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    GMatrix GetMatrix() const override { return GOElement::GetMatrix(); }
    void SetMatrix(const GMatrix& m) override { GOElement::SetMatrix(m); }
};

// Records the calls; its Enter operations throw when told to, as a failing visitor would.
class ThrowingVisitor : public GORecordingVisitor {
public:
    void EnterContent(GOContent* content) override {
        GORecordingVisitor::EnterContent(content);
        mMatrixAtEnter = GOContextStack::TopContentMatrix();
        if (mEnterThrows)
            throw GOSimpleException(1121015);
    }
    void LeaveContent(GOContent* content) override {
        GORecordingVisitor::LeaveContent(content);
        if (mLeaveThrows)
            throw GOSimpleException(1121015);
    }
    void EnterPageContent(GOPageContent* content) override {
        GORecordingVisitor::EnterPageContent(content);
        if (mEnterThrows)
            throw GOSimpleException(1121015);
    }
    void LeavePageContent(GOPageContent* content) override {
        GORecordingVisitor::LeavePageContent(content);
        if (mLeaveThrows)
            throw GOSimpleException(1121015);
    }

    bool mEnterThrows = false;
    bool mLeaveThrows = false;
    GMatrix mMatrixAtEnter;
};

bool SameMatrix(const GMatrix& a, const GMatrix& b) {
    return a.IsNearlyEqual(b);
}

class GOSoftMaskContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        // 200 x 100 turned 90: the page matrix is [0 -1 1 0 0 200].
        mDoc->InsertNewPage(0, Rect(0, 0, 200, 100));
        mPage = mDoc->GetPage(0);
        mPage->SetRotate(90);
    }
    void TearDown() override {
        mPage = nullptr;
        mDoc.reset();
        GOLibraryShutdown();
    }

    // A soft mask whose G is a PostScript XObject: its content is empty and built at once.
    GOSoftMaskDict* NewMask() {
        const GADoc& doc = mDoc->GetPDFDoc();
        const GADict xobject(doc, GAObjectImp::kCreateDirect);
        xobject.Put("Subtype", GAName(doc, GBuffer("PS"), GAObjectImp::kCreateDirect));
        const GADict dict(doc, GAObjectImp::kCreateIndirect);
        dict.Put("S", GAName(doc, GBuffer("Alpha"), GAObjectImp::kCreateDirect));
        dict.Put("G", GAStream(doc, xobject, GBuffer(), false, GTable<GAFilter>()));
        return GOObjectFactory::Instance()->GetSoftMaskDict(dict);
    }

    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
};

TEST_F(GOSoftMaskContentTest, KindsOfTheContents) {
    GOSoftMaskContent softMask(nullptr);
    GOPageContent page(nullptr);
    GOFormContent form(nullptr);
    struct Case {
        const char* what;
        const GOContent& content;
        bool page;
        bool form;
        bool softMask;
    };
    const Case cases[] = {
        {"page content", page, true, false, false},
        {"form content", form, false, true, false},
        {"soft-mask content", softMask, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GOObjectKindSet& kinds = c.content.GetKindSet();
        EXPECT_TRUE(kinds.Intersects(GOObjectKindSet(1)));
        EXPECT_TRUE(kinds.Intersects(GOObjectKindSet(5)));
        EXPECT_EQ(kinds.Intersects(GOObjectKindSet(6)), c.page);
        EXPECT_EQ(kinds.Intersects(GOObjectKindSet(7)), c.form);
        EXPECT_EQ(kinds.Intersects(GOObjectKindSet(10)), c.softMask);
    }
    EXPECT_EQ(form.GetForm(), nullptr);
    EXPECT_EQ(page.GetContainer(), nullptr);
    // A page makes a page content of its own.
    auto* own = dynamic_cast<GOPageContent*>(mPage->GetContent());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetContainer(), static_cast<GOContainer*>(mPage.Get()));
    page.SetPage(mPage.Get());
    EXPECT_EQ(page.GetContainer(), static_cast<GOContainer*>(mPage.Get()));
}

// A visitor failing on entering or leaving does not stop the walk: the children are processed
// and the leave operation is called; the context stacks are back as they were.
TEST_F(GOSoftMaskContentTest, FailingEnterAndLeaveGoToTheHandler) {
    struct Case {
        const char* what;
        bool page;
        bool enterThrows;
        bool leaveThrows;
        int handled;
    };
    const Case cases[] = {
        {"soft mask, enter throws", false, true, false, 1},
        {"soft mask, both throw", false, true, true, 2},
        {"page, enter throws", true, true, false, 1},
        {"page, leave throws", true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> log;
        GOSoftMaskContent softMask(nullptr);
        GOPageContent page(mPage.Get());
        GOContent& content = c.page ? static_cast<GOContent&>(page) : softMask;
        content.Append(std::make_unique<LoggingObject>(1, &log));
        content.Append(std::make_unique<LoggingObject>(2, &log));
        ThrowingVisitor visitor;
        visitor.mEnterThrows = c.enterThrows;
        visitor.mLeaveThrows = c.leaveThrows;
        content.Process(visitor);
        EXPECT_EQ(log, (std::vector<int32_t>{1, 2}));
        const std::vector<std::string> expected =
            c.page ? std::vector<std::string>{"EnterPageContent", "LeavePageContent"}
                   : std::vector<std::string>{"EnterContent", "LeaveContent"};
        EXPECT_EQ(visitor.mCalls, expected);
        EXPECT_EQ(visitor.mHandled, c.handled);
        EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
        EXPECT_EQ(GOContextStack::GetSoftMaskCount(), 0);
        EXPECT_EQ(GOContextStack::GetNestedContentCount(), 0);
    }
    // A handler that lets the failure go on ends the walk, and the stacks are still popped.
    GOSoftMaskContent content(nullptr);
    ThrowingVisitor visitor;
    visitor.mEnterThrows = true;
    visitor.mRethrow = true;
    EXPECT_THROW(content.Process(visitor), GOSimpleException);
    EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
}

// Inside a soft mask the content matrix is the soft-mask matrix of the element whose mask is
// processed, whatever the enclosing content's; the page matrix stays behind it.
TEST_F(GOSoftMaskContentTest, TheMatricesInsideASoftMask) {
    const GMatrix pageMatrix(0, -1, 1, 0, 0, 200);
    const GMatrix scaling(2, 0, 0, 3, 10, 20);
    Element element;
    element.SetMatrix(scaling);
    element.SetSoftMask(NewMask());
    EXPECT_TRUE(SameMatrix(element.GetSoftMaskMatrix(), scaling));

    const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
    const GOContextStack::Token outer = GOContextStack::PushMatrix(GMatrix(5, 0, 0, 5, 0, 0));
    const GOContextStack::Token owner =
        GOContextStack::PushObject(&element, GOContextStack::kSoftMaskOwnerMode);
    GOSoftMaskContent content(nullptr);
    const GOContextStack::Token entered = GOContextStack::PushContent(&content);
    EXPECT_EQ(entered.mScope, GOContextStack::kContentScope);
    EXPECT_EQ(GOContextStack::TopContent(), &content);
    EXPECT_TRUE(SameMatrix(GOContextStack::TopContentMatrix(), scaling));
    GMatrix expectedPage = scaling;
    expectedPage.Concat(pageMatrix);
    EXPECT_TRUE(SameMatrix(GOContextStack::TopPageMatrix(), expectedPage));
    EXPECT_EQ(GOContextStack::GetSoftMaskCount(), 1);
    EXPECT_EQ(GOContextStack::GetNestedContentCount(), 1);
    GOContextStack::Pop(entered);
    EXPECT_EQ(GOContextStack::GetSoftMaskCount(), 0);
    EXPECT_EQ(GOContextStack::GetNestedContentCount(), 0);
    EXPECT_TRUE(SameMatrix(GOContextStack::TopContentMatrix(), GMatrix(5, 0, 0, 5, 0, 0)));
    GOContextStack::Pop(owner);

    // Without an element in soft-mask mode the content maps through the identity.
    const GOContextStack::Token alone = GOContextStack::PushContent(&content);
    EXPECT_TRUE(SameMatrix(GOContextStack::TopContentMatrix(), GMatrix()));
    GOContextStack::Pop(alone);
    GOContextStack::Pop(outer);
    GOContextStack::Pop(page);
}

// An element leads the walk into its soft mask's content only when the strategy wants soft-mask
// contents; the content is then seen in the element's soft-mask coordinates.
TEST_F(GOSoftMaskContentTest, AnElementLeadsIntoItsSoftMask) {
    for (bool wanted : {false, true}) {
        SCOPED_TRACE(wanted);
        Element element;
        element.SetMatrix(GMatrix(4, 0, 0, 4, 0, 0));
        element.SetSoftMask(NewMask());
        ThrowingVisitor visitor;
        if (wanted)
            visitor.mStrategy.AddKinds(GOObjectKindSet(10));
        else
            visitor.mStrategy.AddKinds(GOObjectKindSet(25));
        element.ProcessSoftMask(visitor);
        const std::vector<std::string> expected =
            wanted ? std::vector<std::string>{"EnterContent", "LeaveContent"}
                   : std::vector<std::string>{};
        EXPECT_EQ(visitor.mCalls, expected);
        if (wanted) {
            EXPECT_TRUE(SameMatrix(visitor.mMatrixAtEnter, GMatrix(4, 0, 0, 4, 0, 0)));
        }
        EXPECT_EQ(GOContextStack::GetObjectDepth(), 0);
        EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
    }
}

// A change inside a soft mask marks the nearest other content below it on the stack as well.
TEST_F(GOSoftMaskContentTest, AChangeInsideASoftMaskMarksThePaintingContent) {
    struct Case {
        const char* what;
        bool pageOnStack;
        bool softMaskOnStack;
        bool tracking;
        bool softMaskChanged;
        bool pageChanged;
    };
    const Case cases[] = {
        {"both on the stack", true, true, true, true, true},
        {"soft mask not on the stack", true, false, true, true, false},
        {"nothing below the soft mask", false, true, true, true, false},
        {"tracking off", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GOPageContent page(mPage.Get());
        GOSoftMaskContent softMask(nullptr);
        if (!c.tracking)
            softMask.DisableChangeTracking();
        std::vector<GOContextStack::Token> tokens;
        if (c.pageOnStack)
            tokens.push_back(GOContextStack::PushContent(&page));
        if (c.softMaskOnStack)
            tokens.push_back(GOContextStack::PushContent(&softMask));
        softMask.Append(std::make_unique<LoggingObject>(1, nullptr));
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
            GOContextStack::Pop(*it);
        EXPECT_EQ(softMask.IsChanged(), c.softMaskChanged);
        EXPECT_EQ(page.IsChanged(), c.pageChanged);
    }
}

// A page content and a soft-mask content without an owner start from the default state; with
// a soft mask as owner, from the state the mask recorded.
TEST_F(GOSoftMaskContentTest, TheStateAContentStartsFrom) {
    GOGraphicsState state;
    state.SetLineWidth(9);
    GOPageContent page(mPage.Get());
    page.GetInitialGraphicsState(state);
    EXPECT_EQ(state.GetTextRenderMode(), 0);
    EXPECT_DOUBLE_EQ(state.GetLineWidth(), 1.0);

    state.SetLineWidth(9);
    GOSoftMaskContent orphan(nullptr);
    orphan.GetInitialState(state);
    EXPECT_DOUBLE_EQ(state.GetLineWidth(), 1.0);

    GOSoftMaskDict* mask = NewMask();
    GOGraphicsState where;
    where.SetLineWidth(3);
    where.SetSoftMask(mask);
    GOSoftMaskContent owned(mask);
    owned.GetInitialState(state);
    EXPECT_DOUBLE_EQ(state.GetLineWidth(), 3);
}

// Copies take the children and no owner.
TEST_F(GOSoftMaskContentTest, CopiesCloneTheChildren) {
    GOCloneStrategyShallow strategy;
    GOSoftMaskContent softMask(NewMask());
    softMask.Append(std::make_unique<LoggingObject>(1, nullptr));
    GOPageContent page(mPage.Get());
    page.Append(std::make_unique<LoggingObject>(2, nullptr));
    GOFormContent form(nullptr);
    form.Append(std::make_unique<LoggingObject>(3, nullptr));
    for (const GOContent* source :
         {static_cast<const GOContent*>(&softMask), static_cast<const GOContent*>(&page),
          static_cast<const GOContent*>(&form)}) {
        const std::unique_ptr<GOObject> copy = source->Clone(strategy);
        auto* content = dynamic_cast<GOContent*>(copy.get());
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->GetKindSet() == source->GetKindSet());
        EXPECT_EQ(content->GetCount(), 1);
        EXPECT_EQ(content->GetContainer(), nullptr);
    }
}

} // namespace

} // namespace gosoftmaskcontenttest
