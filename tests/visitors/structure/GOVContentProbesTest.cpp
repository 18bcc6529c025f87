// The two internal probes, the default-colours one and the glyph collector, as their callers
// make them: every content kind shown, nothing found yet, the caller's table kept.
#include "visitors/structure/GOVCollectChars.h"
#include "visitors/structure/GOVHasUsedDefaultColors.h"

#include "model/GOObjectKindSet.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcontentprobestest {

TEST(GOVContentProbesTest, ProbesStartEmptyAndWantEveryContentKind) {
    const GOObjectKindSet contents(GOObjectKindSet::kAllContents);
    GOVHasUsedDefaultColors probe;
    EXPECT_FALSE(probe.HasFound());
    EXPECT_EQ(probe.GetCount(), 0);
    EXPECT_TRUE(probe.GetProcessingStrategy().WantsKinds(contents));

    GTable<GOVCollectChars::TextRecord> records;
    GOVCollectChars collector(&records);
    EXPECT_EQ(collector.GetRecords(), &records);
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_TRUE(collector.GetProcessingStrategy().WantsKinds(contents));
}

} // namespace govcontentprobestest
