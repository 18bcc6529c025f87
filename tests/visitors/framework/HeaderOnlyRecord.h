#pragma once

// The stored form of a visitor without settings: nothing declared, only the identity header of
// version 1 written, and a clone reads that record back. Then the same over a table of visitors
// with their expected identities.

#include "core/containers/GTable.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace headeronlyrecord {

inline void ExpectHeaderOnlyRecord(GOVisitorBase& visitor) {
    EXPECT_LT(visitor.GetSettings().Next(0), 0);
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    visitor.WriteHeader(record);
    GTable<int32_t> versions;
    record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 1);
    EXPECT_FALSE(record.Has(1));
    const std::unique_ptr<GOVisitorBase> read(visitor.Clone());
    EXPECT_TRUE(read->ReadSettings(record));
}

// One visitor without settings and the identity it must carry.
struct IdentityCase {
    std::unique_ptr<GOVisitorBase> visitor;
    int32_t id;
    uint32_t flags;
    int32_t subID;
};

template <size_t N>
void ExpectIdentitiesAndHeaderOnlyRecords(const IdentityCase (&cases)[N]) {
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.visitor->GetID(), c.id);
        EXPECT_EQ(c.visitor->GetFlags(), c.flags);
        EXPECT_EQ(c.visitor->GetSubID(), c.subID);
        ExpectHeaderOnlyRecord(*c.visitor);
    }
}

} // namespace headeronlyrecord
