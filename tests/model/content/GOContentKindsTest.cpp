/*
 * Checks contents from two sides. Contents built directly, often with a null owner, are asked for
 * their kinds, their colour flag, their clones and the visitor calls they make. Appearance
 * contents are read from two annotations of the fixture's third page and checked for resources,
 * matrices and the moment of reading. Both fixtures take the document and page from the shared
 * parser fixture, and the second adds annotations that its appearances point to, so the
 * appearances have to be destroyed first.
 */
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOAppearanceContent.h"
#include "model/content/GOProcessOnceContent.h"
#include "model/content/GOTilingPatternContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOResourceManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/content/ContentParserFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocontentkindstest {

class GOContentKindsTest : public contentparserfixture::ContentParserFixture {};

// Probes the set with one-kind sets, so the result comes out in ascending order and compares
// directly with a literal list. A kind outside 1 to 81 would go unnoticed; raise the bound when a
// test expects a higher one.
std::vector<int32_t> KindsOf(const GOObjectKindSet& set) {
    std::vector<int32_t> kinds;
    for (int32_t kind = 1; kind <= 81; ++kind) {
        if (set.Intersects(GOObjectKindSet(kind)))
            kinds.push_back(kind);
    }
    return kinds;
}

// An annotation of the fixture's third page: its rectangle from the dictionary.
class FixtureAnnotation : public GOAnnotation {
public:
    // The dictionary is kept for GetRect. The page is kept as a plain pointer, so whoever builds
    // the annotation must keep the page alive.
    FixtureAnnotation(const GADict& dict, GOPage* page)
        : GOAnnotation(dict), mDict(dict), mPage(page) {}
    // The set is static because a reference to it is returned. It is empty: the annotation claims
    // no kind of its own.
    const GOObjectKindSet& GetKindSet() const override {
        static const GOObjectKindSet kinds;
        return kinds;
    }
    // Cloning yields null and visiting does nothing, as the tests exercise the appearance and not
    // the annotation that carries it.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    // Read anew from the dictionary on each call, the four numbers passed on in array order: [100
    // 50 150 100] gives the corner (100, 50) first, then (150, 100).
    void GetRect(GRectBase<double>& rect) override {
        const GAArray r = mDict.GetArray("Rect");
        rect = GRectBase<double>(r.GetNumber(0).GetReal(), r.GetNumber(1).GetReal(),
                                 r.GetNumber(2).GetReal(), r.GetNumber(3).GetReal());
    }
    GOPage* GetPage() const override { return mPage; }

    GADict mDict;
    GOPage* mPage;
};

TEST_F(GOContentKindsTest, KindSets) {
    GORecordingVisitor visitor;
    GOType3GlyphContent glyph(nullptr);
    GOTilingPatternContent tiling(nullptr);
    GOAppearanceContent appearance(nullptr);
    GOProcessOnceContent onceOnPage(mDoc->GetPage(0).Get(), visitor);
    // The kinds of a process-once content depend on its first argument: with a page they are 1, 5,
    // 6 and 11, with null there are none. The other three contents report their kinds with a null
    // owner too.
    GOProcessOnceContent onceOnNothing(nullptr, visitor);
    EXPECT_EQ(KindsOf(glyph.GetKindSet()), std::vector<int32_t>({1, 5, 8}));
    EXPECT_EQ(KindsOf(tiling.GetKindSet()), std::vector<int32_t>({1, 5, 9}));
    EXPECT_EQ(KindsOf(appearance.GetKindSet()), std::vector<int32_t>({1, 5, 81}));
    EXPECT_EQ(KindsOf(onceOnPage.GetKindSet()), std::vector<int32_t>({1, 5, 6, 11}));
    EXPECT_TRUE(KindsOf(onceOnNothing.GetKindSet()).empty());
}

TEST_F(GOContentKindsTest, GlyphContentFieldsMarkItChangedAndCloneWithoutResources) {
    struct Case {
        const char* name;
        void (*edit)(GOType3GlyphContent&);
    };
    // Lambdas without captures convert to the plain function pointer in Case.
    const Case cases[] = {
        {"width", [](GOType3GlyphContent& c) { c.SetWidth(500); }},
        {"box", [](GOType3GlyphContent& c) { c.SetBBox(GRectBase<double>(0, -10, 400, 700)); }},
        {"coloured", [](GOType3GlyphContent& c) { c.SetColored(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new glyph for each setter, since a changed flag left by one would hide another that
        // fails to set it.
        GOType3GlyphContent glyph(nullptr);
        EXPECT_FALSE(glyph.IsChanged());
        c.edit(glyph);
        EXPECT_TRUE(glyph.IsChanged());
    }

    GOType3GlyphContent glyph(nullptr);
    // The defaults are checked before the edits; the values set next differ from them, so a clone
    // that merely kept defaults would fail.
    EXPECT_EQ(glyph.GetWidth(), 0);
    EXPECT_TRUE(glyph.IsColored());
    glyph.SetWidth(250);
    glyph.SetBBox(GRectBase<double>(1, 2, 3, 4));
    glyph.SetColored(false);
    glyph.SetResourceManager(std::make_unique<GOResourceManager>(mDoc->GetPDFDoc()));
    // Handing over a second manager must leave issue 9 on the content, which still has a manager
    // afterwards.
    glyph.SetResourceManager(std::make_unique<GOResourceManager>(mDoc->GetPDFDoc()));
    EXPECT_TRUE(glyph.HasIssue(9));
    EXPECT_NE(glyph.GetResourceManager(), nullptr);
    GOCloneStrategyShallow strategy;
    std::unique_ptr<GOObject> copy = glyph.Clone(strategy);
    auto* clone = dynamic_cast<GOType3GlyphContent*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetWidth(), 250);
    // The box was given as 1, 2, 3, 4, so mY1 is its fourth number.
    EXPECT_EQ(clone->GetBBox().mY1, 4);
    EXPECT_FALSE(clone->IsColored());
    EXPECT_EQ(clone->GetResourceManager(), nullptr);
}

TEST_F(GOContentKindsTest, TilingContentIsColouredForPaintTypeOne) {
    struct Case {
        const char* name;
        // Held as a plain object so that the last case can pass one that is no dictionary; that
        // case must come out uncoloured.
        GAObject pattern;
        bool colored;
    };
    const GADoc& pdf = mDoc->GetPDFDoc();
    const auto pattern = [&pdf](double paintType) {
        GADict dict(pdf, GAObjectImp::kCreateDirect);
        dict.Put("PatternType", GANumber(pdf, 1, GAObjectImp::kCreateDirect));
        dict.Put("PaintType", GANumber(pdf, paintType, GAObjectImp::kCreateDirect));
        return dict;
    };
    const Case cases[] = {
        {"PaintType 1", pattern(1), true},
        {"PaintType 2", pattern(2), false},
        {"no pattern", GAObject(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOTilingPatternContent tiling(nullptr, c.pattern);
        EXPECT_EQ(tiling.IsColored(), c.colored);
        GOCloneStrategyShallow strategy;
        std::unique_ptr<GOObject> copy = tiling.Clone(strategy);
        // The cast to a reference throws for a copy of another type, so no null check follows it.
        EXPECT_EQ(dynamic_cast<GOTilingPatternContent&>(*copy).IsColored(), c.colored);
    }
}

// Read into a process-once content, every path is visited once, in stream order, and none is
// kept.
TEST_F(GOContentKindsTest, ProcessOnceContentVisitsAndKeepsNothing) {
    mPage = mDoc->GetPage(0);
    GORecordingVisitor visitor;
    GOProcessOnceContent once(mPage.Get(), visitor);
    GTable<GAObject> streams;
    // Two stroked paths and one filled rectangle make three visits; "2 w" between them only
    // changes the line width and adds no path.
    streams.Append(CreateStreamFromBuffer(mDoc->GetPDFDoc(),
                                          GBuffer("0 0 m 1 1 l S 2 w 0 0 m 1 1 l S 0 0 1 1 re f")));
    GOContentParser parser;
    parser.Parse(streams, *mPage->GetResources(), once);
    EXPECT_TRUE(once.IsComplete());
    // The parser hands each object to the content, which passes it to the visitor during the read,
    // so the count is zero although three paths went through.
    EXPECT_EQ(once.GetCount(), 0);
    std::vector<std::string> paths;
    for (const std::string& call : visitor.mCalls) {
        if (call == "VisitPath")
            paths.push_back(call);
    }
    EXPECT_EQ(paths.size(), 3u);
    const size_t before = visitor.mCalls.size();
    // Processing afterwards must add no call at all, not even an enter and leave pair.
    once.Process(visitor);
    EXPECT_EQ(visitor.mCalls.size(), before);
}

TEST_F(GOContentKindsTest, ContentsAreEnteredAndLeftThroughTheirOwnOperations) {
    GORecordingVisitor visitor;
    GOType3GlyphContent glyph(nullptr);
    glyph.Process(visitor);
    GOAppearanceContent appearance(nullptr);
    appearance.Process(visitor);
    // Both contents are empty, so just the enter and leave calls show. The glyph has operations of
    // its own, while the appearance uses the general ones. One visitor records both, which fixes
    // the order as well.
    EXPECT_EQ(visitor.mCalls,
              std::vector<std::string>({"EnterType3GlyphContent", "LeaveType3GlyphContent",
                                        "EnterContent", "LeaveContent"}));
}

class GOAnnotationAppearanceTest : public contentparserfixture::ContentParserFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function; the wrapper stops
        // here too, before the document is used.
        ASSERT_NO_FATAL_FAILURE(ContentParserFixture::SetUp());
        mPage = mDoc->GetPage(2);
        const GAArray annots = mPage->GetPageDict().GetArray("Annots");
        for (int32_t i = 0; i < 2; ++i) {
            const GADict dict = annots.GetDict(i);
            // The appearance receives a plain pointer to this annotation. It stays valid when the
            // vector grows, as only the owning pointers move.
            mAnnotations.push_back(std::make_unique<FixtureAnnotation>(dict, mPage.Get()));
            mAppearances.push_back(std::make_unique<GOAnnotationAppearance>(
                mAnnotations.back().get(), dict.GetDict("AP").Get("N"), 'N', GBuffer()));
        }
    }
    void TearDown() override {
        // Appearances go before the annotations they point to, and both before the base fixture
        // lets go of its own state.
        mAppearances.clear();
        mAnnotations.clear();
        ContentParserFixture::TearDown();
    }

    std::vector<std::unique_ptr<FixtureAnnotation>> mAnnotations;
    std::vector<std::unique_ptr<GOAnnotationAppearance>> mAppearances;
};

// The first appearance has resources of its own; the second finds its graphics state in the
// page's resources.
TEST_F(GOAnnotationAppearanceTest, ContentsAreReadWithResourcesUnderThePages) {
    // A different line width for each appearance tells which graphics state was found: 3 from its
    // own resources, 7 from the page's.
    const double widths[] = {3, 7};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GOResourceManager* resources = mAppearances[size_t(i)]->GetResources();
        EXPECT_EQ(resources->GetParent(), mPage->GetResources());
        GOContent* content = mAppearances[size_t(i)]->GetContent();
        ASSERT_EQ(content->GetCount(), 1);
        EXPECT_TRUE(content->IsComplete());
        EXPECT_EQ(content->GetContainer(), mAppearances[size_t(i)].get());
        auto* path = dynamic_cast<GOPath*>(content->GetAt(0));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetLineWidth(), widths[i]);
        EXPECT_EQ(mAppearances[size_t(i)]->GetContent(), content) << "read once";
    }
}

TEST_F(GOAnnotationAppearanceTest, MatrixAndContextMatrix) {
    const GMatrix own = mAppearances[0]->ReadMatrix();
    EXPECT_EQ(std::vector<double>({own.mA, own.mB, own.mC, own.mD, own.mE, own.mF}),
              std::vector<double>({2, 0, 0, 2, 10, 20}));
    // Without a matrix in the stream, the identity is returned.
    const GMatrix none = mAppearances[1]->ReadMatrix();
    EXPECT_EQ(std::vector<double>({none.mA, none.mB, none.mC, none.mD, none.mE, none.mF}),
              std::vector<double>({1, 0, 0, 1, 0, 0}));

    // ISO 32000-1 12.5.5: the box [0 0 50 50] through the matrix is [10 20 110 120], fitted
    // onto the rectangle [100 50 150 100] by half its size: the box's corners land on the
    // rectangle's, (0, 0) on (100, 50) and (50, 50) on (150, 100). The bare appearance has the
    // same box and no matrix: only the shift to its rectangle [5 6 55 56].
    const std::vector<double> expected[2] = {{1, 0, 0, 1, 100, 50}, {1, 0, 0, 1, 5, 6}};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GOContent* content = mAppearances[size_t(i)]->GetContent();
        const GOContextStack::Token page = GOContextStack::PushPage(nullptr);
        const GOContextStack::Token annotation =
            GOContextStack::PushAnnotation(mAnnotations[size_t(i)].get());
        const GOContextStack::Token entered = GOContextStack::PushContent(content);
        // Must be asked while page, annotation and content are all on the stack. For the first
        // appearance x becomes (2x + 10 - 10) * 0.5 + 100 = x + 100, so the scale is 1 and the
        // matrix's own shift of 10 cancels out.
        const GMatrix m = GOContextStack::TopContentMatrix();
        EXPECT_EQ(std::vector<double>({m.mA, m.mB, m.mC, m.mD, m.mE, m.mF}), expected[i]);
        // Tokens are popped in the reverse order of the pushes, within each round, so the second
        // appearance starts from the same stack as the first.
        GOContextStack::Pop(entered);
        GOContextStack::Pop(annotation);
        GOContextStack::Pop(page);
    }
}

TEST_F(GOAnnotationAppearanceTest, OnlyStrategiesWantingAppearancesReadTheStream) {
    GORecordingVisitor uninterested;
    mAppearances[0]->Process(uninterested);
    // GetLoadedContent reports without reading; GetContent here would load the stream itself and
    // defeat the check.
    EXPECT_EQ(mAppearances[0]->GetLoadedContent(), nullptr);
    EXPECT_TRUE(uninterested.mCalls.empty());

    GORecordingVisitor interested;
    // Adding the appearance kind to the visitor's strategy is the sole difference from the first
    // visitor, and it is what makes Process read the stream.
    interested.mStrategy.AddKinds(GOObjectKindSet(GOAppearanceContent::kKind));
    mAppearances[0]->Process(interested);
    ASSERT_NE(mAppearances[0]->GetLoadedContent(), nullptr);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(interested.mCalls.empty());
    EXPECT_EQ(interested.mCalls.front(), "EnterContent");
}

} // namespace gocontentkindstest
