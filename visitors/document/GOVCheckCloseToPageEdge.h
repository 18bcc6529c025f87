#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOElement;
class GOVisitorRegistration;
class GString;

// Reports the objects that come close to the trim edge of a page without reaching far enough
// into the bleed. The judgement, the settings and the stored record are all those of the
// close-to-edge select it carries.
class GOVCheckCloseToPageEdge : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4504;

    // The select's defaults.
    GOVCheckCloseToPageEdge();
    // The twelve values of the select, in its order.
    GOVCheckCloseToPageEdge(double safetyLeft, double safetyRight, double safetyTop,
                            double safetyBottom, bool safetyMirror, int32_t extensionChoice,
                            double extensionLeft, double extensionRight, double extensionTop,
                            double extensionBottom, bool extensionMirror, bool dubiousCheck);
    GOVCheckCloseToPageEdge(const GOVCheckCloseToPageEdge& other);
    ~GOVCheckCloseToPageEdge() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    void Init();
};

void CreateCheckCloseToPageEdge(GOVisitorRegistration&);
