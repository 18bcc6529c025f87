#include "visitors/library/GOVSplitActionList.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using recordfile::RecordDocument;

class GOVSplitActionListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
};

TEST_F(GOVSplitActionListTest, IsAControlActionThatWantsNoObject) {
    GOVSplitActionList split;
    EXPECT_EQ(split.GetID(), 4882);
    EXPECT_EQ(split.GetKind(), 9);
    EXPECT_EQ(split.GetFlags(), 0u);
    EXPECT_EQ(split.GetSubID(), 3);
    EXPECT_EQ(split.OperandCount(), 0);
    GString name;
    split.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Split Action List");
    // Single kinds and the whole set: a walk hands it nothing.
    for (int32_t kind = 1; kind <= GOObjectKindSet::kLastKind; ++kind)
        if (split.GetProcessingStrategy().WantsKinds(GOObjectKindSet::FromKinds({kind})))
            ADD_FAILURE() << "wants kind " << kind;
    EXPECT_FALSE(
        split.GetProcessingStrategy().WantsKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)));
}

TEST_F(GOVSplitActionListTest, AStoredSplitHasOnlyItsHeaderAndReadsBackAsASplit) {
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    GOVSplitActionList().WriteHeader(record);
    for (int32_t tag = 0; tag < 1000; ++tag)
        if (record.Has(tag))
            ADD_FAILURE() << "settings tag " << tag;
    int32_t id = 0;
    EXPECT_TRUE(record.ReadLong(GOTaggedRecord::kTagID, id));
    EXPECT_EQ(id, 4882);

    GOVSplitActionList reader;
    EXPECT_TRUE(reader.ReadHeader(record));
    std::unique_ptr<GOVisitorBase> clone(reader.Clone());
    EXPECT_NE(dynamic_cast<GOVSplitActionList*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetID(), 4882);
    EXPECT_FALSE(
        clone->GetProcessingStrategy().WantsKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds)));
}

} // namespace
