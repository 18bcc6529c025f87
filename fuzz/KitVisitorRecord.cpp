// Reads the input as one PDF object and, when it is a dictionary, as the stored record of each
// kit visitor: the version check, the identity header and the visitor's own settings. Reading
// may end only with the errors of malformed header data. What a visitor read is written into a
// new document and must read back to the same settings.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVDefaultRemove.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSplitActionList.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GrLibraryInit());
        RegisterVisitorFrameworkMessages();
        GOVLibraryMessageTables();
        return true;
    }();
    (void)started;
}

bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (a.GetID() != b.GetID())
        return false;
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

void ReadAndRoundTrip(GOVisitorBase& prototype, const GADict& dict) {
    std::unique_ptr<GOVisitorBase> first(prototype.Clone());
    try {
        const GOTaggedRecord record(dict, false, false);
        first->ReadVersions(record);
        first->ReadHeader(record);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }

    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        first->WriteHeader(written);
        std::unique_ptr<GOVisitorBase> second(prototype.Clone());
        second->ReadVersions(written);
        second->ReadHeader(written);
        Check(SameSettings(*first, *second));
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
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
        ReadAndRoundTrip(*prototype, GADict(object));
    return 0;
}
