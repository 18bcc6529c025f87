#pragma once

// The stored form of a visitor without settings: nothing declared, only the identity header of
// version 1 written, and a clone reads that record back.

#include "core/containers/GTable.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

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

} // namespace headeronlyrecord
