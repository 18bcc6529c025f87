#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the elements of the chosen object types by their rendering intent: those whose
// intent differs from or equals a wanted one, those without or with an intent, those with an
// intent name outside the four standard ones or with a standard one or none. The rendering-intent
// select, built with the partner of the check's operator, marks what breaks the requirement.
class GOVCheckRenderingIntent : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 1154;
    enum : int32_t { kOperatorTag = 1, kIntentTag = 2, kPurposeTag = 3 };
    // Operator: what is reported.
    enum : int32_t {
        kDiffers = 6969,
        kEquals = 6970,
        kNoIntent = 6971,
        kAnyIntent = 6972,
        kNonStandard = 6973,
        kStandardOrNone = 6974,
    };
    // Purpose.
    enum : int32_t {
        kLineArt = 0x800,
        kText = 0x4000,
        kTextOrLineArt = 0x4800,
        kImages = 0x8000,
        kEveryElement = 0x4FFC00,
    };
    // The stored intent codes: the four standard intents from "AbsoluteColorimetric" on, and
    // kUnknownIntent for any other name.
    enum : int32_t { kFirstIntentCode = 696, kUnknownIntent = -1 };

    GOVCheckRenderingIntent(int32_t purpose, const GBuffer& renderingIntent, int32_t checkOperator);
    GOVCheckRenderingIntent(const GOVCheckRenderingIntent& other);
    ~GOVCheckRenderingIntent() override;

    int32_t GetOperator() const { return mOperator; }
    const GBuffer& GetRenderingIntent() const { return mRenderingIntent; }
    int32_t GetPurpose() const { return mPurpose; }

    // The code of an intent name: 696 to 699 for the standard ones and for none (empty), -1
    // for any other name; and the message of a code's text ("unknown" for -1).
    static int32_t IntentCode(const GBuffer& name);
    static int32_t IntentTextMessage(int32_t code);
    // The select's comparator for an operator: 6969 and 6970, 6971 and 6972, 6973 and 6974
    // trade places; any other code stays.
    static int32_t PartnerOf(int32_t checkOperator);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values of the right types and rebuilds the select from the members.
    void LoadSettings() override;
    // Operators below 6973 store the version list [2], which an older reader takes.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    void InstallSelectVisitor();

    int32_t mOperator;
    GBuffer mRenderingIntent;
    int32_t mPurpose;
};

// Registers the prototype: images whose intent is not absolute colorimetric.
void CreateCheckRenderingIntent(GOVisitorRegistration&);
