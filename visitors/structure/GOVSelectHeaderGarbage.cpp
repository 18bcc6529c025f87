/*
 * Asks the file for the offset of its PDF header when the document is visited and repeats that
 * answer for its objects and on leaving it. The answer is kept in mResult, so SelectDocument has
 * to run before the other two select methods. There are no settings to store or read.
 */
#include "visitors/structure/GOVSelectHeaderGarbage.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAPDFFile.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectheadergarbage {

const int32_t kNameMessage = 492976;
const uint32_t kWorkflowFlags = 0xE3FE0000;

} // namespace selectheadergarbage
} // namespace

GOVSelectHeaderGarbage::GOVSelectHeaderGarbage() : mResult(false) {
    SetID(kVisitorID);
    SetFlags(selectheadergarbage::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectHeaderGarbage::GOVSelectHeaderGarbage(const GOVSelectHeaderGarbage& other) = default;

GOVSelectHeaderGarbage::~GOVSelectHeaderGarbage() = default;

GOVisitorBase* GOVSelectHeaderGarbage::Clone() const {
    return new GOVSelectHeaderGarbage(*this);
}

int32_t GOVSelectHeaderGarbage::GetVersion() const {
    return 1;
}

void GOVSelectHeaderGarbage::GetName(GString& out) const {
    LookupLocalizedString(selectheadergarbage::kNameMessage, out);
}

void GOVSelectHeaderGarbage::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectHeaderGarbage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectHeaderGarbage::SelectDocument(GODocument* document) {
    // Reset first, so that neither the early return nor a rethrown error leaves the result of the
    // previous document in place.
    mResult = false;
    GAPDFFile* file = document ? document->GetPDFDoc().GetPDFFile() : nullptr;
    if (!file)
        return mResult;
    try {
        // Offset 0 means the header opens the file; an offset of 1 already means one byte in front
        // of it.
        mResult = file->GetHeaderOffset() >= 1;
    } catch (const GAException& error) {
        // A document opened by repair may have no header near its start at all.
        if (error.GetErrorId() != GAException::kHeaderMissing)
            throw;
        // Reached only for the missing header error; any other error has gone to the caller, with
        // mResult still false.
        mResult = true;
    }
    return mResult;
}

bool GOVSelectHeaderGarbage::SelectObject(GOObject*) {
    return mResult;
}

bool GOVSelectHeaderGarbage::SelectOnLeaveDocument(GODocument*) {
    return mResult;
}

void CreateSelectHeaderGarbage(GOVisitorRegistration&) {
    Register(new GOVSelectHeaderGarbage);
}
