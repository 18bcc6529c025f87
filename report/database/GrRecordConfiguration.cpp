/*
 * Bundles the pooled parts that describe one kind of finding and turns them into a PDF dictionary
 * that records can share. Write builds that dictionary or clones the existing one and hands it to
 * the pool, which sets it as the stored form through SetStoredObject; the end of Write depends on
 * that. The counterparts kept here are what record collections follow to reach earlier databases.
 */
#include "report/database/GrRecordConfiguration.h"

#include "core/platform/GSystemFunctions.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GACloneStrategy.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"

namespace {

int32_t NextConfigurationId() {
    int32_t id = 0;
    return NextSerialNumber(id);
}

// A direct dictionary has one container. A part that configurations share (the same context
// under two update configurations, say) and whose direct stored form already sits in the target
// document is placed as a copy, which the pool records as that part's too.
bool PlacedInTarget(const GADict& stored, const GADoc& target) {
    return stored.IsValid() && stored.IsDirect() && stored.GetDoc() == target;
}

GADict CopyInDocument(const GADict& stored, const GADoc& target) {
    GAObject copy = stored;
    GADeepCloneStrategy strategy;
    copy.Clone(strategy, target);
    return GADict(copy);
}

} // namespace

GrRecordConfiguration::GrRecordConfiguration(GrRecordContext* context, GrRecordConstants* constants,
                                             GrWarningLevel* warningLevel,
                                             GrRecordConfiguration* updateConfiguration,
                                             GrAllowSignOff* signOff, GrConfigurationPool* pool)
    : mContext(context), mConstants(constants), mWarningLevel(warningLevel), mSignOff(signOff),
      mPool(pool), mUpdateConfiguration(updateConfiguration),
      mConfigurationId(NextConfigurationId()) {}

GrRecordConfiguration::~GrRecordConfiguration() = default;

GADict GrRecordConfiguration::Write(const GADoc& target) {
    if (mStoredObject.IsValid()) {
        if (mStoredObject.GetDoc() != target) {
            GAObject copy = mStoredObject;
            if (GACloneStrategy* shared = mPool->GetCloneStrategy()) {
                copy.Clone(*shared, target);
            } else {
                GADeepCloneStrategy strategy;
                copy.Clone(strategy, target);
            }
            // Registration makes the clone the stored form, so the UpdateConfig step below works
            // on the target's dictionary and the next Write for this document reuses it.
            mPool->RegisterConfiguration(copy, this);
        }
    } else {
        // The dictionary becomes the stored form only once it is whole, so that a part whose
        // writer fails leaves no half-written configuration behind for the next Write to reuse.
        const GADict dict(target, GAObjectImp::kCreateIndirect);
        dict.Put("Type", GAName(target, GBuffer("Configuration"), GAObjectImp::kCreateDirect));
        // The test has to come before ToDict: afterwards a form just made for this document could
        // not be told from one placed earlier.
        const bool contextPlaced = PlacedInTarget(mContext->GetStoredDict(), target);
        GADict context = mContext->ToDict(target);
        if (contextPlaced)
            context = CopyInDocument(context, target);
        mPool->RegisterContext(context, mContext);
        dict.Put("Context", context);
        const bool constantsPlaced = PlacedInTarget(mConstants->GetStoredDict(), target);
        GADict constants = mConstants->ToDict(target);
        if (constantsPlaced)
            constants = CopyInDocument(constants, target);
        mPool->RegisterConstants(constants, mConstants);
        dict.Put("Constants", constants);
        dict.Put("WarningLevel", mWarningLevel->Write(target));
        dict.Put("ConfigID",
                 GANumber(target, double(mConfigurationId), GAObjectImp::kCreateDirect));
        dict.Put("AllowSignOff", mSignOff->Write(target));
        mPool->RegisterConfiguration(dict, this);
    }
    // Reached for new, cloned and reused dictionaries alike; the key test keeps an entry that is
    // already there. It must follow registration, because until then the stored form is empty or
    // lies in another document.
    if (mUpdateConfiguration && !mStoredObject.HasKey("UpdateConfig"))
        mStoredObject.Put("UpdateConfig", mUpdateConfiguration->Write(target));
    return mStoredObject;
}

bool GrRecordConfiguration::Equals(const GrRecordConfiguration& other) const {
    // When both sides have an update configuration the comparison recurses, so chains of different
    // length are unequal.
    if (mUpdateConfiguration || other.mUpdateConfiguration) {
        if (!mUpdateConfiguration || !other.mUpdateConfiguration ||
            !mUpdateConfiguration->Equals(*other.mUpdateConfiguration))
            return false;
    }
    return mContext->Equals(*other.mContext) && mConstants->Equals(*other.mConstants) &&
           mWarningLevel->GetLevel() == other.mWarningLevel->GetLevel() &&
           mSignOff->IsAllowed() == other.mSignOff->IsAllowed();
}

const GTable<GName>& GrRecordConfiguration::GetInstanceKeys() {
    if (!mInstanceKeys) {
        auto keys = std::make_unique<GTable<GName>>();
        const GTable<GName>& variables = mContext->GetVariableKeys();
        for (int32_t i = 0; i < variables.GetCount(); ++i)
            keys->Append(variables[i]);
        const GTable<GName>& constants = mConstants->GetKeys();
        for (int32_t c = constants.GetCount() - 1; c >= 0; --c) {
            // Runs from the end because RemoveAt moves later entries down, and those have been
            // visited by then. With variables a, b, c, b and the constant b, indices 3 and 1 are
            // removed and a, c remain.
            for (int32_t i = keys->GetCount() - 1; i >= 0; --i) {
                if ((*keys)[i] == constants[c])
                    keys->RemoveAt(i);
            }
        }
        // Kept only once complete, so after a throw above the next call starts anew. Keys added to
        // the context or constants later do not show up here.
        mInstanceKeys = std::move(keys);
    }
    return *mInstanceKeys;
}

bool GrRecordConfiguration::GetCounterparts(GTable<GrRecordConfiguration*>& out) const {
    // The out table is overwritten, not appended to, and ends up empty when there are no
    // counterparts.
    if (&out != &mCounterparts)
        out = mCounterparts;
    return mCounterparts.GetCount() > 0;
}

void GrRecordConfiguration::SetCounterparts(const GTable<GrRecordConfiguration*>& counterparts) {
    // Replaces the whole list. Records linked earlier keep the base records found through the old
    // list until LinkBaseRecords runs on them again.
    if (&counterparts != &mCounterparts)
        mCounterparts = counterparts;
}
