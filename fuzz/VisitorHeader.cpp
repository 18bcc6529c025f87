// Reads the input as one PDF object and, when it is a dictionary, as the tagged record of a
// visitor: the version check and the identity header with the visitor's own settings. Reading
// may end only with the errors of malformed header data (bad variable bindings, bad custom
// messages, objects of the wrong kind). A header that reads is written into a new document and
// must read back to the same id, severity, report mode, sign-off and bindings.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordFuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "tests/visitors/framework/GOTestVisitor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVFrameworkMessages.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 16;

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GrLibraryInit());
        RegisterVisitorFrameworkMessages();
        return true;
    }();
    (void)started;
}

bool SameHeader(const GOTestVisitor& a, const GOTestVisitor& b) {
    if (a.GetID() != b.GetID() || a.GetSeverity() != b.GetSeverity() ||
        a.GetReportMode() != b.GetReportMode() || a.IsSignOffAllowed() != b.IsSignOffAllowed() ||
        a.GetVariableBindings().Count() != b.GetVariableBindings().Count())
        return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    GAObject object;
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    GOTestVisitor first;
    try {
        const GOTaggedRecord record(GADict(object), false, false);
        first.ReadVersions(record);
        first.ReadHeader(record);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return 0;
    }

    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        first.WriteHeader(written);
        GOTestVisitor second;
        Check(second.ReadVersions(written) == first.GetVersion());
        second.ReadHeader(written);
        Check(SameHeader(first, second));
    }
    doc.Close();
    return 0;
}
