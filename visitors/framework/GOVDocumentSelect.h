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

    // Decides on the document (DecideDocument) and keeps the answer for its leave.
    bool SelectDocument(GODocument* document) final;
    // The answer of the document's visit; a document not visited is decided on anew. A change
    // behind the select acts at the leave and must not make the select decide otherwise there.
    bool SelectOnLeaveDocument(GODocument* document) override;

protected:
    virtual bool DecideDocument(GODocument* document) = 0;

private:
    const GODocument* mDecided = nullptr;
    bool mAnswer = false;
};
