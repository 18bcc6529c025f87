#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOContainer;
class GOVSelectDefaultColors;
class GOVisitorRegistration;

// "Check default color spaces": reports what its select visitor chose. In default-space mode
// each element painted in a default colour space; in PDF/X mode each page, form, Type 3 font
// and coloured tiling pattern with the device colours that clash with the output intent, with
// the output-intent colour and the clashing colours. Its settings and record are the select's.
class GOVCheckDefaultColors : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3202;

    GOVCheckDefaultColors();
    // PDF/X mode for the version code.
    explicit GOVCheckDefaultColors(int32_t versionCode);
    GOVCheckDefaultColors(const GOVCheckDefaultColors& other);
    ~GOVCheckDefaultColors() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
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

    void VisitDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;
    void CheckForm(GOForm* form) override;
    void CheckType3FontResource(GOType3FontResource* font) override;
    void CheckColorSpaceResource(GOColorSpaceResource* space) override;
    void CheckShading(GOShading* shading) override;
    void CheckInlineImage(GOInlineImage* image) override;
    void CheckImage(GOImage* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

    GOVSelectDefaultColors* Select() const;

private:
    void CheckContainer(GOContainer* container);
    void ReportElement();

    int32_t mIntentKind;
};

void CreateCheckDefaultColors(GOVisitorRegistration&);
