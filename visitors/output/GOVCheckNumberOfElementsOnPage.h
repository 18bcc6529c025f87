#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every page whose number of paths (variant 0) or of images (variant 1) breaks a rule:
// the count must be (operator) value, by default less than 1. Its candidate selection, a page
// selection by the same count with the negated operator, is rebuilt whenever the settings are
// loaded or read, so it always matches them.
class GOVCheckNumberOfElementsOnPage : public GOVDefaultCheck {
public:
    enum : int32_t { kPaths = 0, kImages = 1 };
    static constexpr int32_t kPathsVisitorID = 4743;
    static constexpr int32_t kImagesVisitorID = 4908;
    enum : int32_t { kCompareOperatorTag = 1, kCompareValueTag = 2 };

    GOVCheckNumberOfElementsOnPage(int32_t variant, int32_t compareOperator, int32_t compareValue);
    GOVCheckNumberOfElementsOnPage(const GOVCheckNumberOfElementsOnPage& other);
    ~GOVCheckNumberOfElementsOnPage() override;

    int32_t GetVariant() const { return mVariant; }
    int32_t GetCompareOperator() const { return mCompareOperator; }
    int32_t GetCompareValue() const { return mCompareValue; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    void BuildCandidate();

    int32_t mVariant;
    int32_t mCompareOperator;
    int32_t mCompareValue;
};

// Registers the paths and the images prototype, both "less than" 1.
void CreateCheckNumberOfElementsOnPage(GOVisitorRegistration&);
