#pragma once

#include "core/localization/GTriState.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Switches the filling and the stroking of selected paths and texts on or off, or leaves
// either as it is (kTriStateAsk). A fill switched on uses the non-zero winding rule; a path
// that is already filled keeps its rule.
class GOVChangeFillStroke : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1007;
    enum : int32_t { kFillTag = 1, kStrokeTag = 2 };

    GOVChangeFillStroke(GTriState fill = kTriStateYes, GTriState stroke = kTriStateNo);
    ~GOVChangeFillStroke() override;

    GTriState GetFillSetting() const { return mFill; }
    GTriState GetStrokeSetting() const { return mStroke; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Both left unchanged is no action.
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Each key only when it holds a GTriState.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    GTriState mFill;
    GTriState mStroke;
};

// Registers the prototype: fill on, stroke off.
void CreateChangeFillStroke(GOVisitorRegistration&);
