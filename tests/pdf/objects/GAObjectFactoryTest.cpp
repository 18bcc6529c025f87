#include "pdf/objects/GAObjectFactory.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GANumber.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

namespace {

// The factory's set lets go of unheld objects on every 5000th creation, not before.
TEST(GAObjectFactoryTest, SweepsEveryFiveThousandCreations) {
    GATestDocument test;
    GAObjectFactory* factory = test.mDoc.GetObjectFactory();
    const GADict kept(test.mDoc, 0);
    // Create until a sweep happens, so that the count of creations starts from zero.
    int32_t previous = factory->GetCreatedCount();
    for (;;) {
        GANumber(test.mDoc, 0, 0);
        if (factory->GetCreatedCount() < previous)
            break;
        previous = factory->GetCreatedCount();
    }
    ASSERT_EQ(factory->GetCreatedCount(), 2);
    for (int32_t i = 1; i < GAObjectFactory::kSweepInterval; ++i)
        GANumber(test.mDoc, i, 0);
    EXPECT_EQ(factory->GetCreatedCount(), 2 + GAObjectFactory::kSweepInterval - 1);
    GANumber(test.mDoc, 0, 0);
    // Only the held dictionary and the newest number are left.
    EXPECT_EQ(factory->GetCreatedCount(), 2);
    EXPECT_EQ(kept.GetCount(), 0);
}

// In-memory objects count their document; closing breaks that cycle.
TEST(GAObjectFactoryTest, ClosingReleasesWhatOnlyTheFactoryHeld) {
    GADoc doc(GAMakeInMemoryDocument());
    GADict survivor(doc, 0);
    for (int32_t i = 0; i < 10; ++i)
        survivor.Put(GName("K"), GANumber(doc, i, 0));
    const int32_t docRefs = doc->GetRefCount();
    doc.Close();
    // The survivor still counts the document; everything else is gone.
    EXPECT_EQ(survivor->GetRefCount(), 1);
    EXPECT_LT(doc->GetRefCount(), docRefs);
    EXPECT_EQ(survivor.GetNumber("K").GetInt(), 9);
}

} // namespace
