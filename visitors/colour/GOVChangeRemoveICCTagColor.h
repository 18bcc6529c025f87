#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// "Remove ICC tag": every ICCBased colour space the chosen paints use (fill, stroke, the colour
// spaces of transparency groups) is replaced by the device space of its profile's kind, a Lab
// profile's by a Lab space with the profile's white and black points. Each element that took a
// replacement is one finding.
class GOVChangeRemoveICCTagColor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2074;
    enum : int32_t { kModeTag = 1, kBlendTag = 2 };

    GOVChangeRemoveICCTagColor(bool fill, bool stroke, bool blend);
    GOVChangeRemoveICCTagColor(const GOVChangeRemoveICCTagColor& other);
    ~GOVChangeRemoveICCTagColor() override;

    bool GetFill() const;
    bool GetStroke() const;
    bool GetBlend() const;
    // 1 when blending spaces are on; else 1 for fill and stroke, 2 otherwise.
    int32_t StoredVersion() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Each of the three keys must hold a bool, else GException 2450 (options set so far stay).
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;
    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeForm(GOForm* form) override;

private:
    void SetOptions(bool fill, bool stroke, bool blend);
    int32_t ReportReplacement();
};

void CreateChangeRemoveICCTagColor(GOVisitorRegistration&);
