#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;

// "Select by ICC tag subtype": selects objects whose colours are ICC-tagged with a profile of
// one colour kind (0 Gray, 1 RGB, 2 CMYK, 3 Lab), with separate choices for the fill and the
// stroke of paths and text and for images and shadings.
class GOVSelectByICCTagSubType : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4335;
    // The code that switches a part off in the three-code constructor.
    static constexpr int32_t kOff = 4;

    GOVSelectByICCTagSubType();
    GOVSelectByICCTagSubType(int32_t textFill, int32_t textStroke, int32_t image);
    GOVSelectByICCTagSubType(const GOVSelectByICCTagSubType& other);
    ~GOVSelectByICCTagSubType() override;

    int32_t GetPopupTextFill() const { return mPopup[0]; }
    int32_t GetPopupTextStroke() const { return mPopup[1]; }
    int32_t GetPopupImageFill() const { return mPopup[2]; }
    bool GetCheckTextFill() const { return mCheck[0]; }
    bool GetCheckTextStroke() const { return mCheck[1]; }
    bool GetCheckImageFill() const { return mCheck[2]; }

    // Whether the space, through Indexed and pattern wrappers, is ICC-tagged with a profile of
    // the popup's kind.
    static bool Matches(GOColorSpaceResource* space, int32_t popup);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    void Finish();
    bool SelectPaints(bool filled, bool stroked, GOColorSpaceResource* fill,
                      GOColorSpaceResource* stroke) const;

    // Text fill, text stroke, images and shadings.
    int32_t mPopup[3];
    bool mCheck[3];
};

void CreateSelectByICCTagSubType(GOVisitorRegistration&);
