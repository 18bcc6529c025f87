// Reads the input as one PDF object and, when it is a dictionary, as the stored record of each
// output and press-parameter visitor: the version check, the identity header and the visitor's
// own settings. Reading may end only with the errors of malformed header data. What a visitor
// read is written into a new document and must read back to the same settings.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/library/GOVLibraryMessageTables.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <cmath>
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

// Equal, or both not a number.
bool Same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (a.GetID() != b.GetID())
        return false;
    if (const auto* select = dynamic_cast<const GOVSelectLineWidth*>(&a)) {
        const auto& other = static_cast<const GOVSelectLineWidth&>(b);
        return select->GetOperator() == other.GetOperator() &&
               Same(select->GetReference(), other.GetReference());
    }
    if (const auto* check = dynamic_cast<const GOVCheckLineWidth*>(&a)) {
        const auto& other = static_cast<const GOVCheckLineWidth&>(b);
        return check->GetOperator() == other.GetOperator() &&
               Same(check->GetLimit(), other.GetLimit());
    }
    if (const auto* change = dynamic_cast<const GOVChangeLineWidth*>(&a)) {
        const auto& other = static_cast<const GOVChangeLineWidth&>(b);
        return Same(change->GetRequiredWidth(), other.GetRequiredWidth());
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
    // What was read must also describe itself.
    GString description;
    first->GetDescription(description);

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

    GOVSelectLineWidth select(GComparatorBase::kLessThan, 1.0);
    GOVCheckLineWidth check(1.0, GOVCheckLineWidth::kMinimum);
    GOVChangeLineWidth change(10.0);
    GOVisitorBase* const prototypes[] = {&select, &check, &change};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTrip(*prototype, GADict(object));
    return 0;
}
