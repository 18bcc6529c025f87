#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Reports every page whose media, crop, bleed, trim and art boxes break the layout rules of a
// purpose (screen viewing, press or a PDF/X version), with one reason per broken rule in the
// order the page-box layout rules find them.
class GOVCheckPageBoxLayout : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3172;
    enum : int32_t {
        kPurposeTag = 1,
        kMinMediaOffsetTag = 2,
        kMinBleedOffsetTag = 3,
        kWhatWithCropBoxTag = 4,
        kPDFXVersionTag = 5,
    };

    GOVCheckPageBoxLayout(int32_t purpose, double minMediaOffset, double minBleedOffset,
                          int32_t cropRule, int32_t pdfxVersion);
    // Shares the original's PDF/X violation state.
    GOVCheckPageBoxLayout(const GOVCheckPageBoxLayout& other);
    ~GOVCheckPageBoxLayout() override;

    // The message naming the layout of a purpose (and of a PDF/X version), 0 when there is none.
    static int32_t LayoutNameMessage(int32_t purpose, int32_t pdfxVersion);
    // The record version that holds the settings of a PDF/X version.
    static int32_t RecordVersionOf(int32_t pdfxVersion);
    // The message of a layout violation code (1 to 20).
    static int32_t ViolationMessage(int32_t code);

    int32_t GetPurpose() const { return mPurpose; }
    double GetMinMediaOffset() const { return mMinMediaOffset; }
    double GetMinBleedOffset() const { return mMinBleedOffset; }
    int32_t GetCropRule() const { return mCropRule; }
    int32_t GetPDFXVersion() const { return mPDFXVersion; }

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
    int32_t mPurpose;
    double mMinMediaOffset;
    double mMinBleedOffset;
    int32_t mCropRule;
    int32_t mPDFXVersion;
};

// Registers the prototype: screen viewing, no offsets, no crop box or one equal to the media box.
void CreateCheckPageBoxLayout(GOVisitorRegistration&);
