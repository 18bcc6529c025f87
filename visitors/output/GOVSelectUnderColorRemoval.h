#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// Selects the elements of one group whose graphics state carries an undercolour-removal
// function: the candidate finder of the undercolour-removal checks.
class GOVSelectUnderColorRemoval : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4203;
    enum : int32_t { kPurposeTag = 1 };
    enum : int32_t { kEveryElement = 0, kPathsAndText = 1, kImages = 2 };

    explicit GOVSelectUnderColorRemoval(int32_t purpose);
    GOVSelectUnderColorRemoval(const GOVSelectUnderColorRemoval& other);
    ~GOVSelectUnderColorRemoval() override;

    int32_t GetPurpose() const { return mPurpose; }

    GOVisitorBase* Clone() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;

private:
    int32_t mPurpose;
};
