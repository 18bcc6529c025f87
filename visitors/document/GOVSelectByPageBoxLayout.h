#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects pages, and the objects on them, whose page-box layout breaks the rules of a purpose:
// screen viewing, press (distances between media, bleed and trim box, the crop box's choice) or
// PDF/X (the box nesting of a version).
class GOVSelectByPageBoxLayout : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4210;
    enum : int32_t {
        kPurposeTag = 1,
        kMinMediaOffsetTag = 2,
        kMinBleedOffsetTag = 3,
        kCropChoiceTag = 4,
        kPDFXVersionTag = 5,
    };

    GOVSelectByPageBoxLayout(int32_t purpose, double minMediaOffset, double minBleedOffset,
                             int32_t cropChoice, int32_t pdfxVersion);
    GOVSelectByPageBoxLayout(const GOVSelectByPageBoxLayout& other);
    ~GOVSelectByPageBoxLayout() override;

    int32_t GetPurpose() const { return mPurpose; }
    double GetMinMediaOffset() const { return mMinMediaOffset; }
    double GetMinBleedOffset() const { return mMinBleedOffset; }
    int32_t GetCropChoice() const { return mCropChoice; }
    int32_t GetPDFXVersion() const { return mPDFXVersion; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    // The smallest record version that holds the PDF/X version.
    int32_t StoredVersion() const;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    int32_t mPurpose;
    double mMinMediaOffset;
    double mMinBleedOffset;
    int32_t mCropChoice;
    int32_t mPDFXVersion;
    int32_t mLastResult;
};

void CreateSelectByPageBoxLayout(GOVisitorRegistration&);
