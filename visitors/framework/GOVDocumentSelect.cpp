#include "visitors/framework/GOVDocumentSelect.h"

GOVDocumentSelect::GOVDocumentSelect() = default;

GOVDocumentSelect::GOVDocumentSelect(const GOVDocumentSelect& other) = default;

GOVDocumentSelect::~GOVDocumentSelect() = default;

bool GOVDocumentSelect::SelectOnLeaveDocument(GODocument* document) {
    return SelectDocument(document);
}
