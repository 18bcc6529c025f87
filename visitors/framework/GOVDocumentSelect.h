#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

// A select that decides on the document as a whole. It answers on leaving the document as it
// answered on visiting it: a run list leaves the document through every entry, and the
// selection operators after the select (the AND of a check's run entries) combine the answers
// of both, so a leave answering false would deselect a selected document.
class GOVDocumentSelect : public GOVDefaultSelect {
public:
    GOVDocumentSelect();
    GOVDocumentSelect(const GOVDocumentSelect& other);
    ~GOVDocumentSelect() override;

    // Asks SelectDocument again.
    bool SelectOnLeaveDocument(GODocument* document) override;
};
