#pragma once

class GADoc;

// The Veriform-workflow service: tells whether a low-level document carries Veriform workflow
// information and removes it. A host may install one for the process; this program installs
// none, so the removal of workflow information then finds nothing to remove.
class VeriformWorkflowSupport {
public:
    virtual ~VeriformWorkflowSupport();

    virtual bool HasWorkflowInfo(const GADoc& doc) = 0;
    virtual void RemoveWorkflowInfo(const GADoc& doc) = 0;

    // The installed service, or null. Borrowed: the host keeps it alive while installed.
    static VeriformWorkflowSupport* Get();
    // Null uninstalls.
    static void Install(VeriformWorkflowSupport* service);
};
