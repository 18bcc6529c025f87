#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

template <typename K, typename V>
class GDict;
class GOVisitorRegistration;
class GrRecordConfiguration;

// Sets or removes the page boxes the viewer preferences name (/ViewArea, /ViewClip, /PrintArea,
// /PrintClip, in that order): per entry -1 leaves it, 0 sets /MediaBox, 1 /BleedBox, 2 removes
// it. Only entries that hold a name are touched.
class GOVChangeViewerPreferences : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4318;
    enum : int32_t { kLeave = -1, kMediaBox = 0, kBleedBox = 1, kRemove = 2 };
    enum : int32_t { kPreferenceCount = 4 };

    // The action of each index 0 to 3 is the value under that key, -1 when absent.
    explicit GOVChangeViewerPreferences(const GDict<int32_t, int32_t>& actions);
    GOVChangeViewerPreferences(const GOVChangeViewerPreferences& other);
    ~GOVChangeViewerPreferences() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // Tags 0 to 3, one action each; version 2 when an entry is removed, else 1.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // A table of another length counts its missing actions as -1 and ignores extra ones.
    void LoadSettings() override;
    int32_t ChangeDocument(GODocument* document) override;
    // The changed record is the own one; the removed record follows.
    void ConfigurationCreated() override;

    const GTable<int32_t>& GetActions() const { return mActions; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }

private:
    // Always kPreferenceCount entries.
    GTable<int32_t> mActions;
    // Owned by the report database.
    GrRecordConfiguration* mRemoved;
};

void CreateChangeViewerPreferences(GOVisitorRegistration& registration);
