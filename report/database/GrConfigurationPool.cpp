/*
 * Makes record configurations from shared parts and keeps both until Clear. CreateConfiguration
 * and ReadConfiguration each gather the parts first and then call Intern, which looks the five up
 * by address. That comparison works because warning levels and sign-off values are shared per
 * value, and contexts and constants per stored object. The tables of parts and the dictionary of
 * configurations own what they hold; the lookups by stored object or by value only point to the
 * same pieces. A new configuration is also linked to equal ones in an earlier pool.
 */
#include "report/database/GrConfigurationPool.h"

#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "report/database/GrAllowSignOff.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrWarningLevel.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueReader.h"

#include <string>

namespace {

// On a 64-bit platform the upper half of the address is dropped, so different parts may give the
// same number; Key::operator== settles such clashes.
uint32_t Low32(const void* address) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

template <class T>
void DeleteFromLast(GTable<T*>& pieces) {
    for (int32_t i = pieces.GetCount() - 1; i >= 0; --i)
        delete pieces[i];
    pieces.RemoveAll();
}

} // namespace

// Unsigned addition wraps without harm, and a null update configuration simply adds 0.
uint32_t GrConfigurationPool::Key::Hash() const {
    return Low32(mContext) + Low32(mConstants) + Low32(mWarningLevel) +
           Low32(mUpdateConfiguration) + Low32(mSignOff);
}

bool GrConfigurationPool::Key::operator==(const Key& other) const {
    return mContext == other.mContext && mConstants == other.mConstants &&
           mWarningLevel == other.mWarningLevel &&
           mUpdateConfiguration == other.mUpdateConfiguration && mSignOff == other.mSignOff;
}

GrConfigurationPool::GrConfigurationPool()
    : mPrevious(nullptr), mCloneStrategy(nullptr), mDatabase(nullptr), mConfigurations(5),
      mConfigurationByStored(5) {}

GrConfigurationPool::~GrConfigurationPool() {
    Clear();
}

// The constants and context are new objects, so their key matches no earlier one: two calls with
// the same arguments give two configurations that share only the warning level and the sign-off
// value.
GrRecordConfiguration* GrConfigurationPool::CreateConfiguration(int32_t severity,
                                                                bool allowSignOff) {
    GrAllowSignOff* signOff = SignOff(allowSignOff);
    GrWarningLevel* warningLevel = WarningLevel(severity);
    mConstants.Append(new GrRecordConstants());
    GrRecordConstants* constants = mConstants[mConstants.GetCount() - 1];
    mContexts.Append(new GrRecordContext());
    GrRecordContext* context = mContexts[mContexts.GetCount() - 1];
    if (mContextChain.GetCount() > 0)
        context->SetChain(mContextChain);
    return Intern(context, constants, warningLevel, nullptr, signOff);
}

GrRecordConfiguration* GrConfigurationPool::Intern(GrRecordContext* context,
                                                   GrRecordConstants* constants,
                                                   GrWarningLevel* warningLevel,
                                                   GrRecordConfiguration* updateConfiguration,
                                                   GrAllowSignOff* signOff) {
    const Key key{context, constants, warningLevel, updateConfiguration, signOff};
    if (GrRecordConfiguration* const* found = mConfigurations.Find(key))
        return *found;
    auto* configuration = new GrRecordConfiguration(context, constants, warningLevel,
                                                    updateConfiguration, signOff, this);
    mConfigurations.Set(key, configuration);
    // Only a newly made configuration is linked, and at this point it has just its five parts.
    // What ReadConfiguration sets afterwards, such as the ID, is not there yet when it is
    // compared.
    LinkToPrevious(configuration);
    return configuration;
}

// Sharing one object per value lets keys compare levels by address. A second object for the same
// level would split equal configurations.
GrWarningLevel* GrConfigurationPool::WarningLevel(int32_t level) {
    if (GrWarningLevel* const* found = mWarningLevelByValue.Find(level))
        return *found;
    mWarningLevels.Append(new GrWarningLevel(level));
    GrWarningLevel* shared = mWarningLevels[mWarningLevels.GetCount() - 1];
    mWarningLevelByValue.Set(level, shared);
    return shared;
}

GrAllowSignOff* GrConfigurationPool::SignOff(bool allowed) {
    const uint8_t flag = allowed ? 1 : 0;
    if (GrAllowSignOff* const* found = mSignOffByValue.Find(flag))
        return *found;
    mSignOffs.Append(new GrAllowSignOff(allowed));
    GrAllowSignOff* shared = mSignOffs[mSignOffs.GetCount() - 1];
    mSignOffByValue.Set(flag, shared);
    return shared;
}

// Nested update configurations go straight to the private overload, so the budget scope is opened
// once per outer read and lasts for the whole recursion.
GrRecordConfiguration* GrConfigurationPool::ReadConfiguration(const GAObject& stored) {
    // One value budget for the constants and context entries of the whole chain.
    const GrValueReadScope budget;
    return ReadConfiguration(stored, 0);
}

GrRecordConfiguration* GrConfigurationPool::ReadConfiguration(const GAObject& stored,
                                                              int32_t depth) {
    const GADict dict(stored);
    // This lookup comes before the depth test, so a dictionary already read is accepted at any
    // depth.
    if (GrRecordConfiguration* const* found = mConfigurationByStored.Find(GAPinnedObject(dict)))
        return *found;
    // A dictionary is recorded only after its update configuration is read, so the lookup above
    // cannot stop a chain that loops. The depth does: the outermost dictionary has depth 0, so 64
    // nested ones pass and the 65th throws.
    if (depth >= kMaxUpdateConfigurationDepth) {
        const std::string why = "Stored update configurations nested deeper than " +
                                std::to_string(kMaxUpdateConfigurationDepth);
        throw GCustomException(GException::kGeneral, GString(why.c_str()));
    }
    GrRecordContext* context = ReadContext(dict.Get("Context"));
    GrRecordConstants* constants = ReadConstants(dict.Get("Constants"));
    GrWarningLevel* warningLevel = ReadWarningLevel(dict.Get("WarningLevel"));
    GrAllowSignOff* signOff = ReadSignOff(dict.Get("AllowSignOff"));
    GrRecordConfiguration* update = nullptr;
    const GAObject updateStored = dict.Get("UpdateConfig");
    // Anything but a dictionary here, a missing entry included, means no update configuration and
    // is no error.
    if (updateStored->AsDict())
        update = ReadConfiguration(updateStored, depth + 1);
    GrRecordConfiguration* configuration =
        Intern(context, constants, warningLevel, update, signOff);
    // If the ID is not a number, this throws with the configuration already in the pool but the
    // dictionary unrecorded. Another read finds the recorded parts again and so arrives at the
    // same configuration.
    configuration->SetConfigurationID(dict.GetNumber("ConfigID").GetInt());
    RegisterConfiguration(dict, configuration);
    return configuration;
}

GrRecordContext* GrConfigurationPool::ReadContext(const GAObject& stored) {
    if (GrRecordContext* const* found = mContextByStored.Find(GAPinnedObject(stored)))
        return *found;
    // The context is built before it is recorded, so a constructor that throws leaves no entry
    // behind and the next read tries again.
    mContexts.Append(new GrRecordContext(stored));
    GrRecordContext* context = mContexts[mContexts.GetCount() - 1];
    mContextByStored.Set(GAPinnedObject(stored), context);
    return context;
}

GrRecordConstants* GrConfigurationPool::ReadConstants(const GAObject& stored) {
    if (GrRecordConstants* const* found = mConstantsByStored.Find(GAPinnedObject(stored)))
        return *found;
    mConstants.Append(new GrRecordConstants(stored));
    GrRecordConstants* constants = mConstants[mConstants.GetCount() - 1];
    mConstantsByStored.Set(GAPinnedObject(stored), constants);
    return constants;
}

GrWarningLevel* GrConfigurationPool::ReadWarningLevel(const GAObject& stored) {
    // A missing entry gets the shared unknown level and is not recorded by object, since a null
    // object identifies nothing in particular.
    if (stored.IsNull())
        return WarningLevel(GrWarningLevel::kUnknown);
    const GAPinnedObject pin(stored);
    if (GrWarningLevel* const* found = mWarningLevelByStored.Find(pin))
        return *found;
    // The temporary only decodes the stored value; the shared level of that value is what gets
    // recorded. Two separate objects holding the same level thus lead to one piece.
    GrWarningLevel* shared = WarningLevel(GrWarningLevel(stored).GetLevel());
    mWarningLevelByStored.Set(pin, shared);
    return shared;
}

GrAllowSignOff* GrConfigurationPool::ReadSignOff(const GAObject& stored) {
    if (stored.IsNull())
        return SignOff(false);
    const GAPinnedObject pin(stored);
    if (GrAllowSignOff* const* found = mSignOffByStored.Find(pin))
        return *found;
    // As with warning levels, the temporary only decodes, so this lookup holds at most two
    // different pieces however many objects are read.
    GrAllowSignOff* shared = SignOff(GrAllowSignOff(stored).IsAllowed());
    mSignOffByStored.Set(pin, shared);
    return shared;
}

// An entry pushed here carries text and the message ID 0; PushContextID does the reverse, with an
// ID and empty text.
void GrConfigurationPool::PushContext(const GString& text) {
    mContextChain.Append(GrContextChainEntry{0, text});
}

void GrConfigurationPool::PushContextID(int32_t messageId) {
    mContextChain.Append(GrContextChainEntry{messageId, GString()});
}

void GrConfigurationPool::PopContext() {
    if (mContextChain.GetCount() > 0)
        mContextChain.RemoveLast();
}

void GrConfigurationPool::RegisterConfiguration(const GAObject& stored,
                                                GrRecordConfiguration* configuration) {
    configuration->SetStoredObject(GADict(stored));
    mConfigurationByStored.Set(GAPinnedObject(stored), configuration);
}

// Only the lookup gains an entry and ownership does not move: Clear deletes contexts through
// mContexts, not through this dictionary.
void GrConfigurationPool::RegisterContext(const GAObject& stored, GrRecordContext* context) {
    mContextByStored.Set(GAPinnedObject(stored), context);
}

void GrConfigurationPool::RegisterConstants(const GAObject& stored, GrRecordConstants* constants) {
    mConstantsByStored.Set(GAPinnedObject(stored), constants);
}

// Walks every configuration and compares addresses without following the argument, so a pointer
// whose object is already gone may be asked about.
bool GrConfigurationPool::Contains(const GrRecordConfiguration* configuration) const {
    for (int32_t i = mConfigurations.Next(0); i >= 0; i = mConfigurations.Next(i + 1)) {
        if (mConfigurations.ValueAt(i) == configuration)
            return true;
    }
    return false;
}

void GrConfigurationPool::Clear() {
    // Each piece is deleted through its one owning container; the lookups below hold further
    // pointers to the same pieces and are just emptied. Pointers handed out earlier are dead after
    // this. The previous pool, clone strategy and database stay set, so the pool can be filled
    // again.
    DeleteFromLast(mConstants);
    DeleteFromLast(mContexts);
    DeleteFromLast(mWarningLevels);
    DeleteFromLast(mSignOffs);
    for (int32_t i = mConfigurations.Next(0); i >= 0; i = mConfigurations.Next(i + 1))
        delete mConfigurations.ValueAt(i);
    mConfigurations.RemoveAll();
    mConfigurationByStored.RemoveAll();
    mContextByStored.RemoveAll();
    mConstantsByStored.RemoveAll();
    mWarningLevelByStored.RemoveAll();
    mWarningLevelByValue.RemoveAll();
    mSignOffByStored.RemoveAll();
    mSignOffByValue.RemoveAll();
    mContextChain.RemoveAll();
}

// Goes back pool by pool and stops after the first that has a match, taking all the matches of
// that pool. If the previous pool has none and the one before it has two, both become counterparts
// and older pools are not searched. The earlier pools must therefore be alive whenever a
// configuration is made.
void GrConfigurationPool::LinkToPrevious(GrRecordConfiguration* configuration) const {
    GTable<GrRecordConfiguration*> counterparts;
    for (const GrConfigurationPool* pool = mPrevious; pool && counterparts.GetCount() == 0;
         pool = pool->mPrevious) {
        for (int32_t i = pool->mConfigurations.Next(0); i >= 0;
             i = pool->mConfigurations.Next(i + 1)) {
            GrRecordConfiguration* candidate = pool->mConfigurations.ValueAt(i);
            if (candidate->Equals(*configuration))
                counterparts.Append(candidate);
        }
    }
    // Called even with an empty table, when no earlier pool has an equal configuration.
    configuration->SetCounterparts(counterparts);
}
