/*
 * Decides for each node of the action-list tree whether it is shown. A refusal by the base filter
 * stands, and of the nodes it accepts only single entries are examined further. These are judged
 * by the texts in their info dictionary: one disqualifying flag, a missing HasSelect or a level
 * delta not above 0 hides the list.
 */
#include "profiles/GpetActionListDatabaseFilter.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"

#include <cstdint>
#include <limits>

namespace {

// The capabilities that keep a list from restricting: it must only select.
constexpr const char* kDisqualifyingKeys[] = {
    "HasChange",
    "HasCheck",
    "HasInform",
    "HasRemove",
    "HasAdd",
    "HasSettings",
    "HasRemoveVeriformInfo",
    "HasCMMChange",
};

// Only the exact text the action list writes counts as set.
bool ReadFlag(const GfmInfoDict& data, const char* key) {
    // A missing key reads as not set, and so does "True" or "1".
    const GString* value = FindInfo(data, GName(key));
    return value && *value == GString("true");
}

// A decimal integer with an optional sign; anything else, or a number beyond 32 bits, is 0.
int32_t ReadDelta(const GfmInfoDict& data) {
    const GString* value = FindInfo(data, GName("SelectionLevelDelta"));
    if (!value)
        return 0;
    const GBuffer bytes = value->Encode(GUtf8EncodingGet());
    int32_t i = 0;
    bool negative = false;
    if (i < bytes.Length() && (bytes.Data()[i] == '-' || bytes.Data()[i] == '+')) {
        negative = bytes.Data()[i] == '-';
        ++i;
    }
    if (i == bytes.Length())
        return 0;
    int64_t number = 0;
    for (; i < bytes.Length(); ++i) {
        const char c = bytes.Data()[i];
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
        // The bound is one above the largest positive number so that -2147483648 still passes; the
        // same digits without the minus are turned away after the loop. Testing at each digit also
        // keeps a long run of digits from overflowing 64 bits.
        if (number > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
    }
    if (negative)
        number = -number;
    if (number > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(number);
}

bool CanRestrict(const GfmInfoDict& data) {
    for (const char* key : kDisqualifyingKeys) {
        if (ReadFlag(data, key))
            return false;
    }
    return ReadFlag(data, "HasSelect") && ReadDelta(data) > 0;
}

} // namespace

GpetActionListDatabaseFilter::GpetActionListDatabaseFilter(GfmFileDatabase* database,
                                                           GfmtMounting* mounting)
    : GfmtFilter(database, mounting) {}

GpetActionListDatabaseFilter::~GpetActionListDatabaseFilter() = default;

bool GpetActionListDatabaseFilter::AcceptsNode(GTreeNode* node, bool skipSearch) {
    if (!GfmtFilter::AcceptsNode(node, skipSearch))
        return false;
    const GfmFileBase* entry = EntryOfNode(node);
    // Nodes without an entry and entries of other kinds have no capabilities to judge, so the
    // base's acceptance is final.
    if (!entry || entry->GetEntryKind() != GfmFileBase::kSingle)
        return true;
    return CanRestrict(entry->GetOtherData());
}
