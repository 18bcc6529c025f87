#pragma once

#include <cstdint>

class GOTaggedRecord;

// The stored settings that the metadata-consistency check and select share: whether the standard
// entries are checked (tag 1), where they must stand (tag 2) and, from version 2 of the record
// on, whether several authors are allowed (tag 3).
namespace metadataconsistencysettings {

constexpr int32_t kCheckStandardListTag = 1;
constexpr int32_t kLocationTag = 2;
constexpr int32_t kAllowMultipleAuthorsTag = 3;

// Replaces the values by those the record stores (a record before version 2 allows several
// authors); the values of absent tags stay as they are.
void Read(const GOTaggedRecord& record, int32_t storedVersion, bool& checkStandardList,
          int32_t& location, bool& allowMultipleAuthors);

} // namespace metadataconsistencysettings
