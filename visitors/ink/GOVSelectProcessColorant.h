#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Selects the objects that paint with any of the chosen process colorants: everything in
// DeviceCMYK or a CMYK ICC-based space, and Separation and DeviceN colours naming a chosen
// colorant. Every page it visits records the chosen colorants as its colorant selection.
class GOVSelectProcessColorant : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4912;
    enum : int32_t { kCyan = 0, kMagenta, kYellow, kBlack, kColorantCount };

    GOVSelectProcessColorant();
    GOVSelectProcessColorant(bool cyan, bool magenta, bool yellow, bool black);
    GOVSelectProcessColorant(const GOVSelectProcessColorant& other);
    ~GOVSelectProcessColorant() override;

    bool IsChosen(int32_t colorant) const { return mChosen[colorant]; }

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void VisitPage(GOPage* page) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

    // Whether the space, resolved through Indexed and pattern wrappers, paints with a chosen
    // colorant; CMYK spaces always do.
    bool UsesChosenColorant(GOColorSpaceResource* space) const;

private:
    void Publish(bool declare);

    bool mChosen[kColorantCount];
};

void CreateSelectProcessColorant(GOVisitorRegistration&);
