// Reads the input as one PDF object and, when it is a dictionary, as the stored record of each
// kit visitor: the version check, the identity header and the visitor's own settings. Reading
// may end only with the errors of malformed header data. What a visitor read is written into a
// new document and must read back to the same settings.
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSplitActionList.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 16;

bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* group = dynamic_cast<const GOVCosmeticGroup*>(&a)) {
        const auto& other = static_cast<const GOVCosmeticGroup&>(b);
        return group->GetPosition() == other.GetPosition() &&
               group->GetMemberCount() == other.GetMemberCount() &&
               group->GetGroupName() == other.GetGroupName() &&
               group->GetComment() == other.GetComment() &&
               group->IsExpanded() == other.IsExpanded();
    }
    if (const auto* roll = dynamic_cast<const GOVSelectOperatorRoll*>(&a)) {
        const auto& other = static_cast<const GOVSelectOperatorRoll&>(b);
        return roll->GetStackDepth() == other.GetStackDepth() &&
               roll->GetRollDistance() == other.GetRollDistance();
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    GOVCosmeticGroup group;
    GOVSelectOperatorRoll roll(2, 1);
    GOVSelectLastAdded lastAdded;
    GOVSplitActionList split;
    GOVDefaultRemove remover;
    GOVisitorBase* const prototypes[] = {&group, &roll, &lastAdded, &split, &remover};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings);
    return 0;
}
