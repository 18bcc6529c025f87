#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/output/GOSpotColorRegister.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Check number of spot colors": counts the distinct spot colorants that the Separation and
// DeviceN spaces of a document define (names upper-cased, library suffixes optionally left out)
// and reports once, at the end of the document, when the count is not the required one.
class GOVCheckNumSpotColors : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1145;
    enum : int32_t { kNumOfSpotColorsTag = 1, kIgnoreSuffixesTag = 2 };

    GOVCheckNumSpotColors(int32_t numOfSpotColors, bool ignoreSuffixes);
    GOVCheckNumSpotColors(const GOVCheckNumSpotColors& other);
    ~GOVCheckNumSpotColors() override;

    int32_t GetNumOfSpotColors() const { return mNumOfSpotColors; }
    bool GetIgnoreSuffixes() const { return mIgnoreSuffixes; }
    const GOSpotColorRegister& GetRegister() const { return mRegister; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // A document entered starts from an empty set, so that a visitor run over several
    // documents never counts the spots of an earlier one.
    void VisitDocument(GODocument* document) override;
    void CheckColorSpaceResource(GOColorSpaceResource* space) override;
    void EndOfDocument(GODocument* document) override;

private:
    void ResetRegister();

    GOSpotColorRegister mRegister;
    int32_t mNumOfSpotColors;
    bool mIgnoreSuffixes;
};

void CreateCheckNumSpotColors(GOVisitorRegistration&);
