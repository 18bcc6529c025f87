#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the objects that need a PostScript LanguageLevel 3 device for good output, as the
// LanguageLevel 3 selection it carries picks them, in every content.
class GOVCheckDocNeedsPostScript3 : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3183;

    GOVCheckDocNeedsPostScript3();
    GOVCheckDocNeedsPostScript3(const GOVCheckDocNeedsPostScript3& other);
    ~GOVCheckDocNeedsPostScript3() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Stores nothing.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckInlinePS(GOInlinePS* inlinePs) override;
    void CheckImage(GOImage* image) override;
    void CheckText(GOText* text) override;
    void CheckPSXObject(GOPSXObject* psXObject) override;
    void CheckPath(GOPath* path) override;
    void CheckClipText(GOClipText* clipText) override;
};

void CreateCheckDocNeedsPostScript3(GOVisitorRegistration&);
