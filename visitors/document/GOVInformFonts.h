#pragma once

#include "core/text/GString.h"
#include "visitors/document/GOVInformLogWhenRun.h"

#include <cstdint>

class GOFontResource;
class GOVisitorRegistration;

// Reports each distinct font that text uses, once, at the first text set in it: name, type,
// embedding, subset, OpenType embedding, encoding and, for composite fonts, the kind of the
// descendant. A font whose description equals that of a font already reported is not
// reported again. The fonts seen are kept process-wide for all instances, emptied as a run
// starts and finishes and whenever an instance is cloned or destroyed: only one run may use
// them at a time.
class GOVInformFonts : public GOVInformLogWhenRun {
public:
    static constexpr int32_t kVisitorID = 1209;

    // What a report says of a font; two are equal when every field is.
    struct Description {
        GString fontName;
        bool subset = false;
        bool embedded = false;
        bool openTypeEmbedded = false;
        // 1 Type 1, 2 Type 3, 3 composite, 4 multiple master, 5 TrueType.
        int32_t fontType = 0;
        // A composite font's descendant: 1 CIDFontType0, 5 CIDFontType2, 0 another; for other
        // fonts the font type.
        int32_t baseFontType = 0;
        // 1 to 19 (see EncodingMessageOf).
        int32_t encodingType = 0;
        GString encodingName;

        bool operator==(const Description& other) const;
    };

    GOVInformFonts();
    GOVInformFonts(const GOVInformFonts& other);
    ~GOVInformFonts() override;

    // Raises what the font's operations raise.
    static Description Describe(GOFontResource& font);
    static int32_t FontTypeMessageOf(int32_t fontType, int32_t baseFontType);
    // The message of a base font type; 0 for 0.
    static int32_t BaseFontTypeMessageOf(int32_t baseFontType);
    // 4303013 to 4303030 for codes 1 to 18; code 19 (another CMap) reports as "Custom".
    static int32_t EncodingMessageOf(int32_t encodingType);
    // How many fonts the process-wide dictionaries hold as reported and as duplicates.
    static int32_t ReportedFontCount();
    static int32_t DuplicateFontCount();

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformTextBase(GOTextBase* textBase) override;
    int32_t NothingFoundMessageID() const override;
    void ConfigurationCreated() override;
    int32_t GetCategory() const override;

private:
    void ReportFont(GOFontResource& font);
    void LogDescription(const Description& description, bool available);
};

void CreateInformFonts(GOVisitorRegistration& registration);
