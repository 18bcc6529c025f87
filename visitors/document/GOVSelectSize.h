#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the elements whose box is as wide (or high) as asked, compared with a tolerance of
// 0.01 point unless a coordinates rounding rule is set; measured as the page shows it, or in the
// page's own space. An unbounded box measures infinity.
class GOVSelectSize : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2053;
    enum : int32_t { kWidth = 1, kHeight = 2 };
    enum : int32_t { kDirectionTag = 1, kOperatorTag = 2, kSizeTag = 3, kUsePageRotationTag = 4 };

    GOVSelectSize();
    GOVSelectSize(const GOVSelectSize& other);
    ~GOVSelectSize() override;

    int32_t GetDirection() const { return mDirection; }
    int32_t GetOperator() const { return mOperator; }
    double GetSize() const { return mSize; }
    bool GetUsePageRotation() const { return mUsePageRotation; }
    void Set(int32_t direction, int32_t comparison, double size, bool usePageRotation);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Version 2, with the page-rotation tag, only when the page rotation is not used.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectElement(GOElement* element) override;

private:
    int32_t mDirection;
    int32_t mOperator;
    double mSize;
    bool mUsePageRotation;
};

void CreateSelectSize(GOVisitorRegistration&);
