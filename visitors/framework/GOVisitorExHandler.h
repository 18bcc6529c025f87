#pragma once

#include "model/GODefaultExHandler.h"
#include "report/database/GrDefaultLogging.h"

#include <cstdint>

class GException;
class GOVisitorBase;
class GrRecordConfiguration;

// The handler every action holds for its walks. A failure of the model, of the object layer or
// any other GException is recorded against the action and the walk goes on with its next step;
// running out of memory is recorded and then ends the walk; a user's cancel and foreign
// exceptions end it unrecorded. Records go into the current report database under the handler's
// own failure configuration, whatever the action's own severity, each failure with all its
// values under the object id the action gives its findings (a unique one, say), so that the
// database keeps it whole; without a database the text goes to the model's exception
// reporter, so a failure is never lost.
class GOVisitorExHandler : public GODefaultExHandler, public GrDefaultLogging {
public:
    // The message of the failure record.
    enum : int32_t { kFailureMessage = 4309100 };
    // The report category of the failure record ("Failure").
    enum : int32_t { kFailureCategory = 14 };

    // The visitor is borrowed: it holds the handler, not the other way round.
    explicit GOVisitorExHandler(GOVisitorBase* visitor);
    GOVisitorExHandler(const GOVisitorExHandler&) = delete;
    GOVisitorExHandler& operator=(const GOVisitorExHandler&) = delete;
    ~GOVisitorExHandler() override;

    virtual void SetVisitor(GOVisitorBase* visitor);
    // An inactive handler lets every exception travel on unrecorded.
    virtual void SetActive(bool active);

    GOVisitorBase* GetVisitor() const { return mVisitor; }
    bool IsActive() const { return mActive; }
    // Null until the first failure is recorded into a report database.
    GrRecordConfiguration* GetFailureConfiguration() const { return mFailureConfiguration; }

    // Call from inside a catch block.
    void HandleException() override;
    // Every sorting slot of the three layers ends here.
    void Report(const GException& exception) override;

    int32_t GetActionID() const override;
    int32_t GetCategory() const override;
    // The object id the action gives its findings now; the current object's without an action.
    GrObjectIDPtr CurrentObjectID() override;

private:
    void ReportFailure(const GException& exception);

    // Not owned: the report database owns its configurations.
    GrRecordConfiguration* mFailureConfiguration;
    GOVisitorBase* mVisitor;
    bool mActive;
};
