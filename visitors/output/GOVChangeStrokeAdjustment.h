#pragma once

#include "core/localization/GTriState.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every stroked path and every text whose render mode strokes the stroke adjustment asked
// for: on, off, or not set (the device's default).
class GOVChangeStrokeAdjustment : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1058;
    // Tag 1 holds on or off for readers of version 1, who know no default.
    enum : int32_t { kOnTag = 1 };

    explicit GOVChangeStrokeAdjustment(GTriState adjustment);
    ~GOVChangeStrokeAdjustment() override;

    GTriState GetStrokeAdjustment() const { return mAdjustment; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;

private:
    GTriState mAdjustment;
};

// Registers the prototype: on.
void CreateChangeStrokeAdjustment(GOVisitorRegistration&);
