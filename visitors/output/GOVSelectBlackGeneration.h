#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the elements of one group whose graphics state carries a black-generation function:
// the candidate finder of the black-generation check, which builds it with its own group.
class GOVSelectBlackGeneration : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4197;
    enum : int32_t { kPurposeTag = 1 };
    // Purpose: the element group.
    enum : int32_t { kEveryElement = 0, kPathsAndText = 1, kImages = 2 };

    explicit GOVSelectBlackGeneration(int32_t purpose);
    GOVSelectBlackGeneration(const GOVSelectBlackGeneration& other);
    ~GOVSelectBlackGeneration() override;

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

// Registers the prototype: every element.
void CreateSelectBlackGeneration(GOVisitorRegistration&);
