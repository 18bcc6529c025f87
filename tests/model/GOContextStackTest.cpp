/*
 * Checks how the stacks behind GOContextStack's static functions nest: document, page, matrix,
 * content and object. A push hands back a token, and the tests give the tokens to Pop in the
 * reverse order of the pushes. Because the stacks are reached without an instance, a test must
 * undo its pushes before the fixture takes down the page, the document and the library. The
 * fixture's page is rotated so that its matrix differs from the identity, which lets a mix-up of
 * content, base and page matrices show.
 */
#include "model/GOContextStack.h"

#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"

#include <gtest/gtest.h>

namespace {

using Rect = GRectBase<double>;

// A content of a kind the stacks know no matrices of.
class ContextStackPlainContent : public GOContent {
public:
    ContextStackPlainContent() : GOContent(nullptr) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// Compares entry by entry, so a failure names the one that differs. The comparison allows for
// rounding in the last digits and takes -0 as equal to 0, which a rotation can produce.
void ExpectMatrix(const GMatrix& actual, const GMatrix& expected) {
    EXPECT_DOUBLE_EQ(actual.mA, expected.mA);
    EXPECT_DOUBLE_EQ(actual.mB, expected.mB);
    EXPECT_DOUBLE_EQ(actual.mC, expected.mC);
    EXPECT_DOUBLE_EQ(actual.mD, expected.mD);
    EXPECT_DOUBLE_EQ(actual.mE, expected.mE);
    EXPECT_DOUBLE_EQ(actual.mF, expected.mF);
}

class GOContextStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        // 200 x 100 turned 90: the page matrix is [0 -1 1 0 0 200].
        mDoc->InsertNewPage(0, Rect(0, 0, 200, 100));
        mPage = mDoc->GetPage(0);
        // With that matrix a point (x, y) goes to (y, 200 - x): the corner (200, 100) lands on
        // (100, 0), and the turned page is 100 wide and 200 high.
        mPage->SetRotate(90);
    }
    void TearDown() override {
        // The page reference is dropped before its document, and both go before the library they
        // were created under.
        mPage = nullptr;
        mDoc.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
};

TEST_F(GOContextStackTest, AfterTheStartEveryStackHasItsSentinel) {
    EXPECT_EQ(GOContextStack::CurrentObject(), nullptr);
    EXPECT_EQ(GOContextStack::TopPage(), nullptr);
    // The sentinel counts in the content depth, so 1 means that no content is entered. The object
    // depth, by contrast, is 0 when empty.
    EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
    ExpectMatrix(GOContextStack::TopContentMatrix(), GMatrix());
    ExpectMatrix(GOContextStack::TopBaseMatrix(), GMatrix());
    ExpectMatrix(GOContextStack::TopPageMatrix(), GMatrix());
}

TEST_F(GOContextStackTest, ScopesNestAndPopInReverse) {
    const GOContextStack::Token document = GOContextStack::SetCurrentDocument(mDoc.get());
    EXPECT_EQ(GOContextStack::CurrentDocument(), mDoc.get());
    const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
    const GMatrix pageMatrix(0, -1, 1, 0, 0, 200);
    ExpectMatrix(GOContextStack::TopContentMatrix(), GMatrix());
    ExpectMatrix(GOContextStack::TopBaseMatrix(), pageMatrix);
    ExpectMatrix(GOContextStack::TopPageMatrix(), pageMatrix);

    // An explicit matrix: content = m, page = m x page matrix.
    const GOContextStack::Token scale = GOContextStack::PushMatrix(GMatrix(2, 0, 0, 3, 10, 20));
    ExpectMatrix(GOContextStack::TopContentMatrix(), GMatrix(2, 0, 0, 3, 10, 20));
    // The explicit matrix applies first, then the page's: the origin goes to (10, 20) and from
    // there to (20, 200 - 10) = (20, 190).
    ExpectMatrix(GOContextStack::TopPageMatrix(), GMatrix(0, -2, 3, 0, 20, 190));
    double length = 1;
    // The matrix stretches x by 2 and y by 3, and a length takes the larger factor.
    EXPECT_DOUBLE_EQ(GOContextStack::ScaleByContentMatrix(length), 3);
    double zero = 0;
    EXPECT_EQ(GOContextStack::ScaleFromContentSpace(zero), 0);

    // A content of a kind without matrices of its own keeps the enclosing matrix, and its pop
    // removes only its own entry.
    ContextStackPlainContent plain;
    GOContent* content = &plain;
    const GOContextStack::Token entered = GOContextStack::PushContent(content);
    EXPECT_EQ(GOContextStack::TopContent(), content);
    ExpectMatrix(GOContextStack::TopContentMatrix(), GMatrix(2, 0, 0, 3, 10, 20));
    // The quad is mapped in place through the inverse of the content matrix: (12, 23) becomes ((12
    // - 10) / 2, (23 - 20) / 3) = (1, 1).
    GPointBase<double> quad[4] = {{10, 20}, {12, 20}, {12, 23}, {10, 23}};
    ASSERT_TRUE(GOContextStack::MapQuadToContent(quad, content));
    EXPECT_NEAR(quad[2].mX, 1, 1e-12);
    EXPECT_NEAR(quad[2].mY, 1, 1e-12);
    GOContextStack::Pop(entered);
    EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
    ExpectMatrix(GOContextStack::TopContentMatrix(), GMatrix(2, 0, 0, 3, 10, 20));

    GOContextStack::Pop(scale);
    ExpectMatrix(GOContextStack::TopPageMatrix(), pageMatrix);
    // Popping the page brings back the identity and the null page of the start, while the document
    // stays current until its own token is popped.
    GOContextStack::Pop(page);
    ExpectMatrix(GOContextStack::TopPageMatrix(), GMatrix());
    EXPECT_EQ(GOContextStack::TopPage(), nullptr);
    GOContextStack::Pop(document);
    EXPECT_EQ(GOContextStack::CurrentDocument(), nullptr);
}

// Any two distinct objects serve here, since only their pointers are compared; the document and
// the page stand in under the names text and element.
TEST_F(GOContextStackTest, ObjectsInSoftMaskModeAreSkipped) {
    GOObject* text = mDoc.get();
    GOObject* element = mPage.Get();
    const GOContextStack::Token first = GOContextStack::PushObject(text, 0);
    const GOContextStack::Token second =
        GOContextStack::PushObject(element, GOContextStack::kSoftMaskOwnerMode);
    // The page was pushed last, yet its mode makes both lookups pass over it to the entry below.
    EXPECT_EQ(GOContextStack::CurrentObject(), text);
    EXPECT_EQ(GOContextStack::CurrentOuterObject(), text);
    GOContextStack::Pop(second);
    GOContextStack::Pop(first);
    EXPECT_EQ(GOContextStack::CurrentObject(), nullptr);
    EXPECT_EQ(GOContextStack::GetObjectDepth(), 0);
}

} // namespace
