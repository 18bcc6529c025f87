/*
 * Decides about a whole document by running GAVCheckModernCompression over its PDF objects with a
 * deep processing strategy. SelectDocument does the walk and keeps the answer, and
 * SelectOnLeaveDocument hands it back, so the two calls must concern the same document.
 */
#include "visitors/document/GOVSelectModernCompression.h"

#include "model/GODocument.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADoc.h"
#include "visitors/document/GAVCheckModernCompression.h"

GOVSelectModernCompression::GOVSelectModernCompression(bool ignoreUncompressed)
    : mIgnoreUncompressed(ignoreUncompressed) {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(2);
}

GOVSelectModernCompression::GOVSelectModernCompression(const GOVSelectModernCompression& other) =
    default;

GOVSelectModernCompression::~GOVSelectModernCompression() = default;

GOVisitorBase* GOVSelectModernCompression::Clone() const {
    return new GOVSelectModernCompression(*this);
}

void GOVSelectModernCompression::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectModernCompression::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectModernCompression::Found(GODocument& document) const {
    GAVCheckModernCompression check(mIgnoreUncompressed, false);
    GADeepProcessingStrategy strategy;
    document.GetPDFDoc().Process(check, strategy);
    return check.Found();
}

bool GOVSelectModernCompression::SelectDocument(GODocument* document) {
    // A null document gives false without a walk, and the leave that follows repeats that false.
    mSelected = document && Found(*document);
    mVisited = true;
    return mSelected;
}

bool GOVSelectModernCompression::SelectOnLeaveDocument(GODocument* document) {
    // A leave with no visit before it has no stored answer and walks the streams itself.
    if (!mVisited)
        return document && Found(*document);
    // Cleared so that this answer can't be given for the next document.
    mVisited = false;
    return mSelected;
}
