#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GString.h"
#include "pdf/objects/GAPinnedObject.h"
#include "report/values/GrRecordContext.h"

#include <cstdint>

class GACloneStrategy;
class GAObject;
class GrAllowSignOff;
class GrRecordConfiguration;
class GrRecordConstants;
class GrReportDatabase;
class GrWarningLevel;

// Stored update configurations nested deeper than this end the read with an exception, so that a
// chain that loops back on itself or runs on for ever cannot exhaust the stack.
constexpr int32_t kMaxUpdateConfigurationDepth = 64;

// Makes, shares and owns the record configurations of one report database and the parts they are
// built from. A configuration is identified by its five parts (context, constants, warning level,
// update configuration, sign-off): the same five parts give the same object. Stored
// configurations are read once per dictionary: reading one again, or reading what a
// configuration or part wrote, gives the same object.
class GrConfigurationPool : public GNonCopyable {
public:
    GrConfigurationPool();
    ~GrConfigurationPool();

    // A new configuration with new constants and a new context (which gets the context chain),
    // sharing the warning level of the severity and the sign-off value of the flag.
    GrRecordConfiguration* CreateConfiguration(int32_t severity, bool allowSignOff);
    // The configuration of these five parts (the update configuration may be null); a new one is
    // made and linked to the equal configurations of the previous pools.
    GrRecordConfiguration* Intern(GrRecordContext* context, GrRecordConstants* constants,
                                  GrWarningLevel* warningLevel,
                                  GrRecordConfiguration* updateConfiguration,
                                  GrAllowSignOff* signOff);
    // One shared warning level per value and one sign-off value per flag, made on first use.
    GrWarningLevel* WarningLevel(int32_t level);
    GrAllowSignOff* SignOff(bool allowed);

    // The configuration of a stored dictionary. Throws the PDF layer's wrong-object-type
    // exception when "Context" or "Constants" is not a dictionary or "ConfigID" is not a number,
    // what the value reader throws for damaged constants or context entries, and a
    // GCustomException for update configurations nested deeper than
    // kMaxUpdateConfigurationDepth. Parts made before a failure stay in the pool; the dictionary
    // is not recorded.
    GrRecordConfiguration* ReadConfiguration(const GAObject& stored);

    // The context chain that configurations made from now on are wrapped in.
    void PushContext(const GString& text);
    void PushContextID(int32_t messageId);
    // Nothing when the chain is empty.
    void PopContext();
    const GrContextChain& GetContextChain() const { return mContextChain; }

    // Record the stored form a piece wrote, so that reading it gives the piece again.
    void RegisterConfiguration(const GAObject& stored, GrRecordConfiguration* configuration);
    void RegisterContext(const GAObject& stored, GrRecordContext* context);
    void RegisterConstants(const GAObject& stored, GrRecordConstants* constants);

    bool Contains(const GrRecordConfiguration* configuration) const;
    int32_t GetConfigurationCount() const { return mConfigurations.Count(); }

    // Deletes every piece and configuration and forgets every stored form and the chain.
    void Clear();

    // What the owning report database lends the pool: the pool of the previous database, whose
    // equal configurations become a new configuration's counterparts, and the strategy that
    // copies stored configurations into another document (not owned; without one, each copy
    // uses a deep clone of its own).
    void SetPrevious(GrConfigurationPool* previous) { mPrevious = previous; }
    GrConfigurationPool* GetPrevious() const { return mPrevious; }
    void SetCloneStrategy(GACloneStrategy* strategy) { mCloneStrategy = strategy; }
    GACloneStrategy* GetCloneStrategy() const { return mCloneStrategy; }
    // The database that owns the pool, where findings of its configurations are filed; null for
    // a pool outside a database.
    void SetDatabase(GrReportDatabase* database) { mDatabase = database; }
    GrReportDatabase* GetDatabase() const { return mDatabase; }

private:
    // The five parts, compared by identity.
    struct Key {
        GrRecordContext* mContext;
        GrRecordConstants* mConstants;
        GrWarningLevel* mWarningLevel;
        GrRecordConfiguration* mUpdateConfiguration;
        GrAllowSignOff* mSignOff;

        uint32_t Hash() const;
        bool operator==(const Key& other) const;
    };

    GrRecordConfiguration* ReadConfiguration(const GAObject& stored, int32_t depth);
    GrRecordContext* ReadContext(const GAObject& stored);
    GrRecordConstants* ReadConstants(const GAObject& stored);
    GrWarningLevel* ReadWarningLevel(const GAObject& stored);
    GrAllowSignOff* ReadSignOff(const GAObject& stored);
    void LinkToPrevious(GrRecordConfiguration* configuration) const;

    GrConfigurationPool* mPrevious;
    GACloneStrategy* mCloneStrategy;
    GrReportDatabase* mDatabase;
    GDict<Key, GrRecordConfiguration*> mConfigurations;
    GrContextChain mContextChain;
    GTable<GrRecordConstants*> mConstants;
    GTable<GrRecordContext*> mContexts;
    GTable<GrWarningLevel*> mWarningLevels;
    GTable<GrAllowSignOff*> mSignOffs;
    GDict<GAPinnedObject, GrRecordConfiguration*> mConfigurationByStored;
    GDict<GAPinnedObject, GrRecordContext*> mContextByStored;
    GDict<GAPinnedObject, GrRecordConstants*> mConstantsByStored;
    GDict<GAPinnedObject, GrWarningLevel*> mWarningLevelByStored;
    GDict<int32_t, GrWarningLevel*> mWarningLevelByValue;
    GDict<GAPinnedObject, GrAllowSignOff*> mSignOffByStored;
    GDict<uint8_t, GrAllowSignOff*> mSignOffByValue;
};
