/*
 * Decides for a whole document from one property of its PDF, the repaired state or the linearized
 * state. Type and value come from the constructor alone, since no settings are written or read.
 */
#include "visitors/document/GOVSelectDocumentFlags.h"

#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"

GOVSelectDocumentFlags::GOVSelectDocumentFlags(int32_t type, bool value)
    : mType(type), mValue(value) {
    // Every type other than kFastWebView gets the repair ID, but DecideDocument answers false for
    // a type that is neither of the two.
    SetID(type == kFastWebView ? kFastWebViewID : kNeedsRepairID);
    SetSubID(0);
    SetFlags(0);
}

GOVSelectDocumentFlags::GOVSelectDocumentFlags(const GOVSelectDocumentFlags& other) = default;

GOVSelectDocumentFlags::~GOVSelectDocumentFlags() = default;

GOVisitorBase* GOVSelectDocumentFlags::Clone() const {
    return new GOVSelectDocumentFlags(*this);
}

int32_t GOVSelectDocumentFlags::GetVersion() const {
    return 1;
}

void GOVSelectDocumentFlags::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectDocumentFlags::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectDocumentFlags::DecideDocument(GODocument* document) {
    const GADoc& doc = document->GetPDFDoc();
    if (mType == kNeedsRepair)
        return doc.WasRepaired() == mValue;
    if (mType == kFastWebView)
        return doc.IsLinearized() != mValue;
    return false;
}
