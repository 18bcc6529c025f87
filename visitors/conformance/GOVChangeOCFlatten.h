#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Flattens layers without doing any of it itself: its place in the run list becomes a fixed
// sequence that removes the content hidden in the chosen view, takes the remaining objects out
// of their layers and removes the layers left empty. The objects variant works on the current
// selection and all layers; the layers variant on the contents of the selected layers.
class GOVChangeOCFlatten : public GOVDefaultChange {
public:
    static constexpr int32_t kObjectsVisitorID = 4364;
    static constexpr int32_t kLayersVisitorID = 4826;
    // The values of "Flags"; any other acts like kMakeAllVisible.
    enum : int32_t {
        kMakeAllVisible = 1,
        kPreserveInitialView = 2,
        kPreserveCurrentView = 3,
    };
    enum : int32_t {
        kFlagsTag = 1,
    };

    GOVChangeOCFlatten(int32_t flags, bool layersVariant);
    GOVChangeOCFlatten(const GOVChangeOCFlatten& other);
    ~GOVChangeOCFlatten() override;

    int32_t GetFlagsValue() const { return mFlags; }
    bool IsLayersVariant() const { return GetID() == kLayersVisitorID; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The three report contexts' messages, in turn, on the own configuration.
    void ConfigurationCreated() override;
    // Appends the flattening sequence in place of the visitor itself.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

private:
    void Publish(bool declare);
    // The report context with this visitor's customised messages.
    void AppendContext(GTable<GOVisitorBase*>& runList, int32_t contextId) const;
    // The visitor takes this visitor's severity, on state and report mode.
    void AppendReporting(GTable<GOVisitorBase*>& runList, GOVisitorBase* visitor) const;

    int32_t mFlags;
};

void CreateChangeOCFlatten(GOVisitorRegistration& registration);
