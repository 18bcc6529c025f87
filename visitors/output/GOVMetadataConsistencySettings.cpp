#include "visitors/output/GOVMetadataConsistencySettings.h"

#include "visitors/framework/GOTaggedRecord.h"

namespace metadataconsistencysettings {

void Read(const GOTaggedRecord& record, int32_t storedVersion, bool& checkStandardList,
          int32_t& location, bool& allowMultipleAuthors) {
    bool flag = false;
    int32_t number = 0;
    // The reader answers a default for an absent tag: only stored values replace the members.
    if (record.ReadBool(kCheckStandardListTag, flag))
        checkStandardList = flag;
    if (record.ReadLong(kLocationTag, number))
        location = number;
    allowMultipleAuthors = true;
    if (storedVersion >= 2 && record.ReadBool(kAllowMultipleAuthorsTag, flag))
        allowMultipleAuthors = flag;
}

} // namespace metadataconsistencysettings
