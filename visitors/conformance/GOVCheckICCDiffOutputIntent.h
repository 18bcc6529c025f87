#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the objects painted in ICC-tagged CMYK whose profile is the very profile of the
// PDF/X output intent (or, with "UseEffectiveOutputIntent", of the output intent in force); the
// select of the same settings finds them. Each finding marks the shared PDF/X state violated.
class GOVCheckICCDiffOutputIntent : public GOVDefaultCheck,
                                    public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4405;
    enum : int32_t { kCheckFillTag = 1, kCheckStrokeTag = 2, kEffectiveTag = 3 };

    GOVCheckICCDiffOutputIntent(bool checkFill, bool checkStroke, bool useEffectiveIntent);
    // Shares the PDF/X state; the copy gets a clone of the select.
    GOVCheckICCDiffOutputIntent(const GOVCheckICCDiffOutputIntent& other);
    ~GOVCheckICCDiffOutputIntent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Copies the settings and makes the select again from them, as construction and
    // ReadSettings do.
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
    void CheckPage(GOPage* page) override;
    void CheckForm(GOForm* form) override;

    bool GetCheckFill() const { return mCheckFill; }
    bool GetCheckStroke() const { return mCheckStroke; }
    bool UsesEffectiveOutputIntent() const { return mUseEffective; }

private:
    void InstallSelectVisitor();
    void Report();

    bool mCheckFill;
    bool mCheckStroke;
    bool mUseEffective;
};

// Registers the prototype: fill and stroke on, the document's intent.
void CreateCheckICCDiffOutputIntent(GOVisitorRegistration& registration);
