#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// Selects the images that carry a filter of one type and whose compression ratio (decoded size
// over stored size) compares with a reference ratio under a comparison operator code (1 <, 2 <=,
// 3 ==, 4 !=, 5 >=, 6 >; exact, no tolerance). The image compression check builds it; it is never
// registered on its own.
class GOVSelectImageCompression : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4207;

    GOVSelectImageCompression(int32_t filterType, int32_t comparison, double referenceRatio);
    GOVSelectImageCompression(const GOVSelectImageCompression& other);
    ~GOVSelectImageCompression() override;

    GOVisitorBase* Clone() const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectImageInterface(GOImageInterface* image) override;

    int32_t GetFilterType() const { return mFilterType; }
    int32_t GetComparison() const { return mComparison; }
    double GetReferenceRatio() const { return mReferenceRatio; }

    // The comparison of ratio with reference under the code; a ratio that is not a number
    // holds only for "not equal".
    static bool CompareRatio(int32_t comparison, double ratio, double reference);

private:
    int32_t mFilterType;
    int32_t mComparison;
    double mReferenceRatio;
};
