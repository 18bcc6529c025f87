#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GRDBCustomMessageTable;
class GrRecordConfiguration;

// The report categories, indexed by GrDefaultLogging::GetCategory and stored as the constant
// "Category" of a record configuration.
constexpr int32_t kReportCategoryCount = 20;
// The name of a category; the empty buffer for an index outside 0 to kReportCategoryCount - 1.
const GBuffer& GetReportCategoryName(int32_t index);

// The part of every visitor through which it reports what it finds: its reporting settings,
// the flags that decide how the object of a finding is identified, and its customised report
// messages. The path that carries a finding into a report database comes with that database.
class GrDefaultLogging {
public:
    // Severity values.
    enum : int32_t { kDoNotLog = 1, kWarning = 2, kError = 3 };
    // Report mode values: how a failure of the visitor is logged.
    enum : int32_t { kFailureNotLogged = 1, kFailureNonCritical = 2, kFailureCritical = 3 };

    GrDefaultLogging();
    // Shares the record configuration (it belongs to the report database), deep-copies the
    // custom messages and leaves collect-all clear: a copy is never in a message collection.
    GrDefaultLogging(const GrDefaultLogging& other);
    GrDefaultLogging& operator=(const GrDefaultLogging&) = delete;

    virtual int32_t GetSeverity() const;
    virtual void SetSeverity(int32_t severity);
    virtual void SetReportMode(int32_t mode);
    virtual int32_t GetReportMode() const;
    virtual void SetAllowSignOff(bool allow);
    virtual bool IsSignOffAllowed() const;
    // Whether the visitor can log a failure of its own, so that its pane offers the report mode.
    virtual bool CanReportFailure() const;
    virtual ~GrDefaultLogging();
    // Fix visitors report only about the objects they were asked to change.
    virtual bool ReportsOnlySelected() const;
    // The visitor id, stored as the constant "ActionID".
    virtual int32_t GetActionID() const = 0;
    // Index into the report categories.
    virtual int32_t GetCategory() const = 0;

    // Off: do not log. On: a visitor that did not log warns; one that logged keeps its severity.
    // Either way sign-off is no longer allowed.
    void SetSeverityFlags(bool on);
    void SetCustomObjectID(bool on);
    // Each takes a fresh process-wide serial, so that the ids of this visitor's findings differ
    // from every other visitor's.
    void UseUniqueObjectID();
    void UseUniqueRemovedID();
    void ClearUniqueObjectID();

    // Creates an empty table when there is none.
    void EnsureCustomMessages();
    // A table exists and at least one of its entries carries a text.
    bool HasCustomMessages() const;
    // Null when the visitor has no table.
    GRDBCustomMessageTable* GetCustomMessages() const { return mCustomMessages; }
    // While the customise-messages tool runs the visitor, everything is reported and every
    // message id the visitor uses is collected into its table.
    void BeginMessageCollection();
    void EndMessageCollection();
    bool IsCollectingAll() const { return mCollectAll; }

    GrRecordConfiguration* GetRecordConfiguration() const { return mRecordConfiguration; }
    bool HasCustomObjectID() const { return mCustomObjectID; }
    bool UsesUniqueObjectID() const { return mUniqueObjectID; }
    bool UsesUniqueRemovedID() const { return mUniqueRemovedID; }
    int32_t GetFixedSerial() const { return mFixedSerial; }

protected:
    int32_t mSeverity;
    int32_t mReportMode;
    // Not owned: the report database owns its configurations.
    GrRecordConfiguration* mRecordConfiguration;
    // Only compared with the innermost object of a walk, never dereferenced.
    const void* mLastCurrentObject;
    uint32_t mObjectSerial;
    bool mAllowSignOff;
    bool mCustomObjectID;
    bool mUniqueObjectID;
    bool mUniqueRemovedID;
    int32_t mFixedSerial;

private:
    GRDBCustomMessageTable* mCustomMessages;
    bool mCollectAll;
};
