#pragma once

#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;

// Reports, page by page, whether the page prints nothing, only black or colour: the media box as
// the page is displayed is rendered at 72 dpi onto white CMYK paper, with colour management off
// in a settings level of its own and optional content as the default layer configuration shows
// it, and its simulated output is scanned up to the first pixel with cyan, magenta or yellow.
class GOVInformPageColorType : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 4874;
    enum : int32_t { kNothing = 0, kBlackOnly = 1, kColor = 2 };

    GOVInformPageColorType();
    GOVInformPageColorType(const GOVInformPageColorType& other);
    ~GOVInformPageColorType() override;

    // The colour type of the page scanned last.
    int32_t GetColorType() const { return mColorType; }
    // The colour type of one page under the colour settings in force.
    static int32_t ScanPage(GOPage& page);

    GOVisitorBase* Clone() const override;
    // Inside a colour-management level of its own.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformPage(GOPage* page) override;
    int32_t NothingFoundMessageID() const override;
    void GetName(GString& out) const override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;

private:
    int32_t mColorType;
};

void CreateInformPageColorType(GOVisitorRegistration& registration);
