#pragma once

#include "core/containers/GSubjectT.h"

// The model behind one open action-list editor, in the form the lists of open editors need: it
// enters the process-wide manager when it is made and leaves it when it is deleted, and tells its
// observers of every change through its subject part. The editor's own operations build on this.
class GmtActionListEditorTool : public GSubjectT<> {
public:
    GmtActionListEditorTool();
    ~GmtActionListEditorTool() override;
};
