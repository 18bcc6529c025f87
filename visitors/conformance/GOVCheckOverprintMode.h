#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports overprinting objects whose overprint mode is not the wanted one: texts and paths that
// overprint their fill or their stroke (each side when asked for), shadings and images that
// overprint. The overprint-mode select finds them; the check builds it from its settings.
class GOVCheckOverprintMode : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4401;
    enum : int32_t { kOPMStateTag = 1, kCheckFillTag = 2, kCheckStrokeTag = 3 };

    GOVCheckOverprintMode(bool checkFill, bool checkStroke, int32_t opmState);
    GOVCheckOverprintMode(const GOVCheckOverprintMode& other);
    ~GOVCheckOverprintMode() override;

    bool GetCheckFill() const { return mCheckFill; }
    bool GetCheckStroke() const { return mCheckStroke; }
    int32_t GetOPMState() const { return mOPMState; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values of the right types and rebuilds the select from the members.
    void LoadSettings() override;
    // With both sides checked the record reads as version 1, which checks both.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void InstallSelectVisitor();
    void Report();

    bool mCheckFill;
    bool mCheckStroke;
    int32_t mOPMState;
};

// Registers the prototype: both sides, overprint mode 0.
void CreateCheckOverprintMode(GOVisitorRegistration&);
