#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>

class GADoc;
class GrAllowSignOff;
class GrConfigurationPool;
class GrRecordConstants;
class GrRecordContext;
class GrWarningLevel;

// What one kind of finding of one visitor looks like in the report: its message and context, its
// constant values, its warning level and sign-off permission and, for findings a later run
// updates, the configuration it updates. The pool makes, interns and owns configurations and
// their parts; records and visitors hold plain pointers and must not outlive the pool.
class GrRecordConfiguration : public GFastAllocatable, public GNonCopyable {
public:
    // The parts are not owned; the pool is never null. The configuration id is the next
    // process-wide serial number.
    GrRecordConfiguration(GrRecordContext* context, GrRecordConstants* constants,
                          GrWarningLevel* warningLevel, GrRecordConfiguration* updateConfiguration,
                          GrAllowSignOff* signOff, GrConfigurationPool* pool);
    virtual ~GrRecordConfiguration();

    // The configuration's indirect dictionary in the target document, written once per document
    // and shared by all records of the configuration there: a dictionary of another document
    // is cloned into the target, and the pool records the dictionary so that reading it back
    // gives this configuration.
    virtual GADict Write(const GADoc& target);

    // Equal update configurations (both none or equal), contexts, constants, warning level and
    // sign-off; the id and the stored form take no part.
    bool Equals(const GrRecordConfiguration& other) const;

    // The placeholder keys of the message that are not constants: the variables whose values
    // differ from object to object. Made on the first call and kept.
    const GTable<GName>& GetInstanceKeys();

    // The equal configurations of the previous report databases. GetCounterparts copies them
    // into the out table and tells whether there is at least one.
    bool GetCounterparts(GTable<GrRecordConfiguration*>& out) const;
    void SetCounterparts(const GTable<GrRecordConfiguration*>& counterparts);

    GrRecordContext* GetContext() const { return mContext; }
    GrRecordConstants* GetConstants() const { return mConstants; }
    GrWarningLevel* GetWarningLevel() const { return mWarningLevel; }
    GrAllowSignOff* GetSignOff() const { return mSignOff; }
    GrRecordConfiguration* GetUpdateConfiguration() const { return mUpdateConfiguration; }
    GrConfigurationPool* GetPool() const { return mPool; }

    int32_t GetConfigurationID() const { return mConfigurationId; }
    // A configuration read from storage keeps the id it was stored with.
    void SetConfigurationID(int32_t id) { mConfigurationId = id; }

    // An empty handle until written or read.
    const GADict& GetStoredObject() const { return mStoredObject; }
    // Called by the pool when it records the configuration's dictionary.
    void SetStoredObject(const GADict& stored) { mStoredObject = stored; }

private:
    GADict mStoredObject;
    GrRecordContext* mContext;
    GrRecordConstants* mConstants;
    GrWarningLevel* mWarningLevel;
    GrAllowSignOff* mSignOff;
    GrConfigurationPool* mPool;
    GrRecordConfiguration* mUpdateConfiguration;
    int32_t mConfigurationId;
    GTable<GrRecordConfiguration*> mCounterparts;
    std::unique_ptr<GTable<GName>> mInstanceKeys;
};
