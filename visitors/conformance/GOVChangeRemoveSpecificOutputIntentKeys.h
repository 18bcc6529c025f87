#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOOutputIntent;
class GOVisitorRegistration;
class GrRecordConfiguration;
template <typename T>
class GTable;

// "Remove specific Output Intent keys": takes MixingHints and SpectralData, as chosen, out of
// the output intents of the catalog and of every page. One finding per key and level, however
// many intents lost it.
class GOVChangeRemoveSpecificOutputIntentKeys : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4946;
    enum : int32_t { kRemoveMixingHintsTag = 1, kRemoveSpectralDataTag = 2 };

    GOVChangeRemoveSpecificOutputIntentKeys(bool removeMixingHints, bool removeSpectralData);
    // The record configurations are made per run: a copy starts without them.
    GOVChangeRemoveSpecificOutputIntentKeys(const GOVChangeRemoveSpecificOutputIntentKeys& other);
    ~GOVChangeRemoveSpecificOutputIntentKeys() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // False, with the reason, when neither key is chosen.
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    int32_t ChangePage(GOPage* page) override;
    void ConfigurationCreated() override;

    enum Level : int32_t { kDocumentLevel = 0, kPageLevel = 1 };
    enum Key : int32_t { kMixingHintsKey = 0, kSpectralDataKey = 1 };

    bool GetRemoveMixingHints() const { return mRemoveMixingHints; }
    bool GetRemoveSpectralData() const { return mRemoveSpectralData; }
    GrRecordConfiguration* GetConfiguration(Level level, Key key) const {
        return mRecords[level][key];
    }

private:
    int32_t RemoveKeys(const GTable<GOOutputIntent*>& intents, Level level);

    bool mRemoveMixingHints;
    bool mRemoveSpectralData;
    // Owned by the report database; by level, then by key.
    GrRecordConfiguration* mRecords[2][2];
};

void CreateChangeRemoveSpecificOutputIntentKeys(GOVisitorRegistration& registration);
