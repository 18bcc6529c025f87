/*
 * Decides on a document at its visit and repeats that answer at its leave, matching the two by
 * address, so a null document is decided on anew each time.
 */
#include "visitors/framework/GOVDocumentSelect.h"

GOVDocumentSelect::GOVDocumentSelect() = default;

// A copy has decided on no document.
GOVDocumentSelect::GOVDocumentSelect(const GOVDocumentSelect& other) : GOVDefaultSelect(other) {}

GOVDocumentSelect::~GOVDocumentSelect() = default;

bool GOVDocumentSelect::SelectDocument(GODocument* document) {
    mAnswer = DecideDocument(document);
    mDecided = document;
    return mAnswer;
}

bool GOVDocumentSelect::SelectOnLeaveDocument(GODocument* document) {
    if (document != nullptr && document == mDecided)
        return mAnswer;
    return DecideDocument(document);
}
