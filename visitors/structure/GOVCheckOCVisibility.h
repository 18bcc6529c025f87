#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/SelectedLayerSet.h"
#include "visitors/structure/GOOCVisibilitySettings.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the chosen layers whose default visibility, or whose presence in the default
// configuration's /Order, differs from the wanted one. "MatchCase" and "RestrictToName" are
// kept and stored inverted (as the ignore-case and all-layers flags).
class GOVCheckOCVisibility : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4366;
    enum : int32_t {
        kCheckVisibleTag = 0,
        kVisibleTag = 1,
        kCheckPaletteTag = 2,
        kInPaletteTag = 3,
        kNameTag = 4,
        kIgnoreCaseTag = 5,
        kSubstringTag = 6,
        kNegationTag = 7,
        kAllLayersTag = 8,
        kRegexTag = 9,
        kOnlySelectedTag = 10,
    };

    GOVCheckOCVisibility();
    // A copy has remembered no layer.
    GOVCheckOCVisibility(const GOVCheckOCVisibility& other);
    ~GOVCheckOCVisibility() override;

    bool GetOnlySelectedLayers() const { return mSettings.mOnlySelected; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The visibility record, then the presence record.
    void ConfigurationCreated() override;
    void FinishRun() override;

    void CheckOCGroup(GOOCGroup* group) override;
    void LeaveDocument(GODocument* document) override;

    GrRecordConfiguration* GetPresenceConfiguration() const { return mPresence; }

private:
    void Publish(bool declare);

    GOOCVisibilitySettings mSettings;
    SelectedLayerSet mSelected;
    // Owned by the report database.
    GrRecordConfiguration* mPresence;
};

void CreateCheckOCVisibility(GOVisitorRegistration& registration);
