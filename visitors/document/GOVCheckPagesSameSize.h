#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Reports every page whose chosen box, as the page is displayed and whatever its orientation,
// differs in width or height by more than a point from that of the first page it checked.
class GOVCheckPagesSameSize : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1164;
    enum : int32_t { kBoxTypeTag = 1 };

    explicit GOVCheckPagesSameSize(int32_t boxType);
    // The reference size starts anew in a copy.
    GOVCheckPagesSameSize(const GOVCheckPagesSameSize& other);
    ~GOVCheckPagesSameSize() override;

    int32_t GetBoxType() const { return mBoxType; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    int32_t mBoxType;
    // The size of the first page checked with a box that has one; kept across documents.
    double mReferenceWidth;
    double mReferenceHeight;
};

// Registers the prototype: the media box.
void CreateCheckPagesSameSize(GOVisitorRegistration&);
