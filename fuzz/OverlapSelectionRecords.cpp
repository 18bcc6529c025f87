// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// concealed, visible and overlapping-object selections: the version check, the identity header
// and the visitor's own setting. Reading may end only with the errors of malformed header data;
// what a visitor read is written into a new document and must read back to the same setting, and
// its run-list expansion must follow from it.
#include "core/containers/GTable.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/geometry/GOVSelectConcealedObjects.h"
#include "visitors/geometry/GOVSelectOverlappingObjects.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 16;

bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* concealed = dynamic_cast<const GOVSelectConcealedObjects*>(&a)) {
        const auto& other = static_cast<const GOVSelectConcealedObjects&>(b);
        return concealed->GetMode() == other.GetMode() &&
               concealed->GetSourceSelection() == other.GetSourceSelection();
    }
    if (const auto* overlapping = dynamic_cast<const GOVSelectOverlappingObjects*>(&a))
        return overlapping->GetSelectionMethod() ==
               static_cast<const GOVSelectOverlappingObjects&>(b).GetSelectionMethod();
    return true;
}

// Any stored number expands into a run list of known length whose entries the list owns.
void ExpandRead(const GOVisitorBase& read) {
    DescribeAndValidate(read);
    GTable<GOVisitorBase*> list;
    read.ExpandInto(list);
    Check(list.GetCount() >= 1 && list.GetCount() <= 3);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;
    GOVSelectConcealedObjects concealed(GOVSelectConcealedObjects::kConcealed, 0);
    GOVSelectConcealedObjects visible(GOVSelectConcealedObjects::kVisible, 0);
    GOVSelectOverlappingObjects overlapping(0);
    const GOVisitorBase* const prototypes[] = {&concealed, &visible, &overlapping};
    for (const GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings, ExpandRead);
    return 0;
}
