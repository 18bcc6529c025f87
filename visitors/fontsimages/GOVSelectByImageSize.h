#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the images whose width or height in samples compares with a number of samples under a
// comparison operator code (1 <, 2 <=, 3 ==, 4 !=, 5 >=, 6 >; other codes select nothing).
class GOVSelectByImageSize : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4780;
    enum : int32_t { kSizeTag = 1, kOperatorTag = 2 };

    GOVSelectByImageSize(int32_t size, int32_t comparison);
    GOVSelectByImageSize(const GOVSelectByImageSize& other);
    ~GOVSelectByImageSize() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectImageInterface(GOImageInterface* image) override;

    int32_t GetSize() const { return mSize; }
    int32_t GetComparison() const { return mComparison; }

private:
    int32_t mSize;
    int32_t mComparison;
};

void CreateSelectByImageSize(GOVisitorRegistration& registration);
