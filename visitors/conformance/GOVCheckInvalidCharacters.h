#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOFontResource;
class GOVisitorRegistration;
class GString;

// Reports text objects that show a ".notdef" glyph, for the font technologies its settings
// choose: simple Type 1 fonts by glyph name, simple TrueType and composite fonts by glyph id 0.
// Codes whose glyph the program lacks are never counted.
class GOVCheckInvalidCharacters : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4407;
    enum : int32_t {
        kCheckType1Tag = 0,
        kCheckCompositeType1Tag = 1,
        kCheckTrueTypeTag = 2,
        kCheckCompositeTrueTypeTag = 3
    };

    GOVCheckInvalidCharacters(bool checkType1, bool checkCompositeType1, bool checkTrueType,
                              bool checkCompositeTrueType);
    GOVCheckInvalidCharacters(const GOVCheckInvalidCharacters& other);
    ~GOVCheckInvalidCharacters() override;

    bool GetCheckType1() const { return mCheckType1; }
    bool GetCheckCompositeType1() const { return mCheckCompositeType1; }
    bool GetCheckTrueType() const { return mCheckTrueType; }
    bool GetCheckCompositeTrueType() const { return mCheckCompositeTrueType; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The default choice (simple Type 1 fonts only) is stored as version 1 without tags.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void CheckTextBase(GOTextBase* textBase) override;

    // Whether the text shows a ".notdef" glyph of a font technology that is to be tested.
    bool UsesInvalidCharacter(const GOTextBase& text) const;

private:
    bool IsDefaultChoice() const;

    bool mCheckType1;
    bool mCheckCompositeType1;
    bool mCheckTrueType;
    bool mCheckCompositeTrueType;
};

// Registers the prototype that tests simple Type 1 fonts only.
void CreateCheckInvalidCharacters(GOVisitorRegistration&);
