/*
 * Looks at the last ten bytes of the PDF file to see whether something other than a line end
 * follows the end-of-file marker. CheckDocument reads those bytes straight from the file, not from
 * parsed objects, and hands them to the static HasTrailingGarbage, which needs no document and
 * decides on the bytes alone. A positive answer adds one instance and marks the check violated.
 */
#include "visitors/conformance/GOVCheckTrailingGarbage.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPDFFile.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {
namespace checktrailinggarbage {

const int32_t kNameMessage = 473540;
const int32_t kReportMessage = 4310630;
const uint32_t kWorkflowFlags = 0;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

} // namespace checktrailinggarbage
} // namespace

GOVCheckTrailingGarbage::GOVCheckTrailingGarbage() {
    using namespace checktrailinggarbage;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckTrailingGarbage::GOVCheckTrailingGarbage(const GOVCheckTrailingGarbage& other) = default;

GOVCheckTrailingGarbage::~GOVCheckTrailingGarbage() = default;

GOVisitorBase* GOVCheckTrailingGarbage::Clone() const {
    return new GOVCheckTrailingGarbage(*this);
}

int32_t GOVCheckTrailingGarbage::GetVersion() const {
    return 1;
}

void GOVCheckTrailingGarbage::GetName(GString& out) const {
    LookupLocalizedString(checktrailinggarbage::kNameMessage, out);
}

void GOVCheckTrailingGarbage::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckTrailingGarbage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVCheckTrailingGarbage::HasTrailingGarbage(const GBuffer& tail) {
    // An empty buffer becomes an empty string without its data pointer being touched.
    const std::string bytes =
        tail.Length() > 0 ? std::string(tail.Data(), size_t(tail.Length())) : std::string();
    const size_t marker = bytes.find("%%EOF");
    // No marker in the tail counts as garbage. A marker followed by six or more bytes starts at
    // least eleven bytes from the end, so it is not whole in the tail and ends up here.
    if (marker == std::string::npos)
        return true;
    const std::string rest = bytes.substr(marker + 5);
    // At most one line end may follow: a tail of "123\n%%EOF\n" leaves "\n" and passes, while
    // "\n\n" or a single space after the marker is reported.
    return !(rest.empty() || rest == "\r" || rest == "\n" || rest == "\r\n");
}

void GOVCheckTrailingGarbage::CheckDocument(GODocument* document) {
    GAPDFFile* file = document ? document->GetPDFDoc().GetPDFFile() : nullptr;
    if (!file)
        return;
    const int64_t size = file->GetSize();
    // Keeps the start offset below positive: a file of 11 bytes is read from offset 1.
    if (size <= kTailBytes)
        return;
    // The file object belongs to the document, so its read position is put back before the result
    // is looked at, whichever way the read went.
    const int64_t position = file->GetPosition();
    GBuffer tail;
    file->SetPosition(size - kTailBytes);
    // A failed read is treated as an empty tail, for which HasTrailingGarbage returns true.
    if (file->Read(tail, kTailBytes) < 0)
        tail = GBuffer();
    file->SetPosition(position);
    if (!HasTrailingGarbage(tail))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckTrailingGarbage::ConfigurationCreated() {
    SetMessage(checktrailinggarbage::kReportMessage);
}

void CreateCheckTrailingGarbage(GOVisitorRegistration&) {
    Register(new GOVCheckTrailingGarbage);
}
