#pragma once

#include "core/containers/GSubjectT.h"

class GOColorInfoReport;

// A host's open document as panes that analyse it see it: whether one is available, and the
// colours of its current page or of the whole document. Observers are told when the available
// document changes.
class GDocumentAccess : public GSubjectT<> {
public:
    ~GDocumentAccess() override;
    virtual bool IsDocumentAvailable() const = 0;
    // Fills the report from the current page (pageOnly) or from every page.
    virtual void FillColorInfo(GOColorInfoReport& report, bool pageOnly) = 0;
};

// Where panes get document access. Nothing in this system installs a service: the slot answers
// null, and the panes leave out what depends on it.
class GDocumentAnalysisService {
public:
    virtual ~GDocumentAnalysisService();
    // A new access object; owned tells the caller whether it deletes it.
    virtual GDocumentAccess* CreateDocumentAccess(bool& owned) = 0;
};

// Null unless a host installed one (borrowed); panes ask when they are built.
GDocumentAnalysisService* GetDocumentAnalysisService();
// Returns the service it replaces; null removes it.
GDocumentAnalysisService* InstallDocumentAnalysisService(GDocumentAnalysisService* service);
