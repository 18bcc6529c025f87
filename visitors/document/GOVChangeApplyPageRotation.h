#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Bakes a page's /Rotate into its boxes and contents and sets /Rotate to 0, so that the page
// looks as before: boxes and content turn by the rotation and move back onto the media box's
// lower-left corner.
class GOVChangeApplyPageRotation : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4341;

    GOVChangeApplyPageRotation();
    ~GOVChangeApplyPageRotation() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;
};

void CreateChangeApplyPageRotation(GOVisitorRegistration&);
