#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/structure/GOOCVisibilitySettings.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Sets, for each chosen layer, whether the default configuration shows it and whether its
// /Order lists it. Layers are chosen as all or by name, and with "OnlySelectedLayers" only
// those a select before it chose. "MatchCase" and "RestrictToName" are kept and stored
// inverted (as the ignore-case and all-layers flags).
class GOVChangeOCVisibility : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4362;
    enum : int32_t {
        kChangeVisibleTag = 1,
        kVisibleTag = 2,
        kChangePaletteTag = 3,
        kInPaletteTag = 4,
        kNameTag = 5,
        kIgnoreCaseTag = 6,
        kSubstringTag = 7,
        kNegationTag = 8,
        kAllLayersTag = 9,
        kRegexTag = 10,
        kOnlySelectedTag = 11,
    };

    GOVChangeOCVisibility();
    GOVChangeOCVisibility(const GOVChangeOCVisibility& other);
    ~GOVChangeOCVisibility() override;

    bool GetOnlySelectedLayers() const { return mSettings.mOnlySelected; }
    bool GetRegex() const { return mSettings.mRegex; }
    bool GetAllLayers() const { return mSettings.mAllLayers; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // Visibility changed, appended to the order, removed from the order.
    void ConfigurationCreated() override;

    // The selection test of the change base does not apply without "OnlySelectedLayers".
    void VisitOCGroup(GOOCGroup* group) override;
    int32_t ChangeOCGroup(GOOCGroup* group) override;

    GrRecordConfiguration* GetAppendedConfiguration() const { return mAppended; }
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }

private:
    void Publish(bool declare);

    GOOCVisibilitySettings mSettings;
    // Owned by the report database.
    GrRecordConfiguration* mAppended;
    GrRecordConfiguration* mRemoved;
};

void CreateChangeOCVisibility(GOVisitorRegistration& registration);
