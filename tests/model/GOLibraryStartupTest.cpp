/*
 * Starts and ends the model library and checks what exists in between. Starts are counted, so the
 * real work belongs to the first start and the last end, and an end without a start leaves the
 * count at 0. Several tests take a LayerCounts snapshot first and compare it at the end, to show
 * that the lower layers are back where they were. Failing starts are driven by a hook that refuses
 * one chosen step. The tests share this state, so each has to leave the library ended and the hook
 * cleared.
 */
#include "model/GOLibraryStartup.h"

#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOPathSupport.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOXMPToolkit.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GCodecLayer.h"
#include "pdf/native/GADocNativeFactory.h"

#include <gtest/gtest.h>

namespace {

// The member initializers read the counters when an object is made, so a const local is a snapshot
// and a LayerCounts() made later reads them afresh.
struct LayerCounts {
    int codecs = GetCodecLayerInitCount();
    int32_t pdf = GAGetPDFLayerInitCount();
    int32_t native = GAGetNativeLayerInitCount();
    int32_t xmp = GetXMPStartCount();
    bool operator==(const LayerCounts& o) const {
        return codecs == o.codecs && pdf == o.pdf && native == o.native && xmp == o.xmp;
    }
};

int32_t gFailingStep = 0;

// A false answer makes the start fail. With gFailingStep at 3, steps 1 and 2 pass and step 3 is
// refused; at 0 none of the steps counted from 1 is.
bool FailAt(int32_t step) {
    return step != gFailingStep;
}

TEST(GOLibraryStartupTest, OnlyTheFirstStartAndTheLastEndWork) {
    const LayerCounts before;
    ASSERT_TRUE(GOLibraryStartup());
    GOObjectFactory* const factory = GOObjectFactory::Instance();
    GODocument* const scratch = GODocument::ScratchDocument();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(scratch, nullptr);
    EXPECT_NE(GOPathSupport::Installed(), nullptr);
    // The scratch model document wraps the shared scratch document.
    EXPECT_EQ(GODocument::GetRegisteredCount(scratch->GetPDFDoc()), 1);
    EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
    EXPECT_EQ(GOCalculatorOperators::Find(GBuffer("and")), 0);
    EXPECT_EQ(GOCalculatorOperators::Find(GBuffer("false")), 41);

    // This start only raises the count to 2, and the end after it lowers it to 1; the pointers
    // taken above must stay valid through both.
    ASSERT_TRUE(GOLibraryStartup());
    EXPECT_EQ(GOObjectFactory::Instance(), factory);
    EXPECT_EQ(GODocument::ScratchDocument(), scratch);
    GOLibraryShutdown();
    EXPECT_EQ(GOObjectFactory::Instance(), factory);
    EXPECT_EQ(GODocument::ScratchDocument(), scratch);
    EXPECT_EQ(GOGetLibraryStartCount(), 1);

    GOLibraryShutdown();
    EXPECT_EQ(GOObjectFactory::Instance(), nullptr);
    EXPECT_EQ(GODocument::ScratchDocument(), nullptr);
    EXPECT_EQ(GOPathSupport::Installed(), nullptr);
    EXPECT_EQ(GOContextStack::GetContentDepth(), 0);
    EXPECT_EQ(GOCalculatorOperators::Find(GBuffer("and")), -1);
    EXPECT_TRUE(LayerCounts() == before);
    // An end too many changes nothing.
    GOLibraryShutdown();
    EXPECT_EQ(GOGetLibraryStartCount(), 0);
    EXPECT_TRUE(LayerCounts() == before);
}

TEST(GOLibraryStartupTest, AFailingLayerEndsTheLayersStartedBeforeIt) {
    const LayerCounts before;
    for (int32_t step = 1; step <= kModelStepCount; ++step) {
        SCOPED_TRACE(step);
        // Each step is refused in turn, so every length of partial start gets undone: a refusal at
        // step 3 has to end what steps 1 and 2 began.
        gFailingStep = step;
        SetLibraryStartHook(FailAt);
        EXPECT_FALSE(GOLibraryStartup());
        // The hook goes before the real start below, which would otherwise be refused at the same
        // step.
        SetLibraryStartHook(nullptr);
        EXPECT_EQ(GOGetLibraryStartCount(), 0);
        EXPECT_EQ(GOObjectFactory::Instance(), nullptr);
        EXPECT_EQ(GODocument::ScratchDocument(), nullptr);
        EXPECT_TRUE(LayerCounts() == before);
        // The failed start did not count: the next one starts for real.
        ASSERT_TRUE(GOLibraryStartup());
        EXPECT_NE(GOObjectFactory::Instance(), nullptr);
        GOLibraryShutdown();
        EXPECT_TRUE(LayerCounts() == before);
    }
}

TEST(GOLibraryStartupTest, TheEndDeletesThePathSupportInstalledLast) {
    struct Replacement : GOPathSupport {
        // The flag belongs to the test and is held by reference, because the object is gone by the
        // time the flag is read.
        explicit Replacement(bool& deleted) : mDeleted(deleted) {}
        ~Replacement() override { mDeleted = true; }
        bool& mDeleted;
    };
    bool deleted = false;
    ASSERT_TRUE(GOLibraryStartup());
    GOPathSupport::Install(new Replacement(deleted));
    EXPECT_FALSE(deleted);
    GOLibraryShutdown();
    EXPECT_TRUE(deleted);
}

TEST(GOLibraryStartupTest, ContentGenerationFlag) {
    const int32_t saved = GetContentGenerationFlag();
    SetContentGenerationFlag(1);
    EXPECT_EQ(GetContentGenerationFlag(), 1);
    SetContentGenerationFlag(saved);
    EXPECT_EQ(GetContentGenerationFlag(), saved);
}

TEST(GOLibraryStartupTest, TheToolkitRunsWhileTheModelDoes) {
    const LayerCounts before;
    ASSERT_TRUE(GOLibraryStartup());
    // Once as a lower layer, once with the model's namespaces.
    EXPECT_EQ(GetXMPStartCount(), before.xmp + 2);
    ASSERT_TRUE(GOLibraryStartup());
    // The second start is only counted, so the rise stays at 2 and does not become 4.
    EXPECT_EQ(GetXMPStartCount(), before.xmp + 2);
    GOLibraryShutdown();
    GOLibraryShutdown();
    EXPECT_TRUE(LayerCounts() == before);
}

TEST(GOLibraryStartupTest, AFailingToolkitStartUndoesTheStart) {
    const LayerCounts before;
    gFailingStep = kModelStepXMPNamespaces;
    SetLibraryStartHook(FailAt);
    try {
        // At this step the start throws instead of returning false, so a plain return is the
        // failure here.
        GOLibraryStartup();
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1119501);
    }
    SetLibraryStartHook(nullptr);
    EXPECT_EQ(GOGetLibraryStartCount(), 0);
    EXPECT_EQ(GOObjectFactory::Instance(), nullptr);
    EXPECT_EQ(GODocument::ScratchDocument(), nullptr);
    EXPECT_EQ(GOPathSupport::Installed(), nullptr);
    EXPECT_EQ(GOContextStack::GetContentDepth(), 0);
    EXPECT_TRUE(LayerCounts() == before);
    ASSERT_TRUE(GOLibraryStartup());
    EXPECT_NE(GOObjectFactory::Instance(), nullptr);
    GOLibraryShutdown();
    EXPECT_TRUE(LayerCounts() == before);
}

} // namespace
