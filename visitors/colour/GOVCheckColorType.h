#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOColorSpec;
class GOVSelectColorType;
class GOVisitorRegistration;

// "Check color type": reports the objects of one element type that its colour-type select
// chose. Its id follows from the element and colour types; with the spot colour type under the
// generic id each finding lists the spot colorant names found. Its settings are the select's.
class GOVCheckColorType : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kGenericID = 2078;
    static constexpr int32_t kUnknownSpaceID = 1240;

    GOVCheckColorType(int32_t elementType, int32_t colorType, bool storedFlag,
                      bool ignoreDeviceNProcessColors);
    GOVCheckColorType(const GOVCheckColorType& other);
    ~GOVCheckColorType() override;

    // The id of an element and colour type pair; -1 outside the table.
    static int32_t IDFor(int32_t elementType, int32_t colorType);

    GOVSelectColorType* Select() const;
    void SetSpecialColorRangeIncludesICC(bool on);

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

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
    void CheckPage(GOPage* page) override;
    void CheckForm(GOForm* form) override;

private:
    // The colour-space text of the description (471915 on) or of the report (4309455 on); 0 for
    // a colour type outside 0 to 15.
    int32_t ColorTypeText(bool report) const;
    bool ListsSpotNames() const;
    void Report(const GOColorSpec* first, const GOColorSpec* second);
};

void CreateCheckColorType(GOVisitorRegistration&);
