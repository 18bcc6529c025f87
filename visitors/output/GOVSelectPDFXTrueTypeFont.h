#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <map>

class GOFontResource;
class GOVisitorRegistration;

// Selects the texts and clipping texts whose TrueType font breaks the encoding rules of a PDF/X
// or PDF/A version (a PDF/X version code; PDF/A-1 and PDF/A-2 are 6 and 7): a symbolic font with
// an /Encoding or a cmap table that does not fit, a nonsymbolic one whose encoding is not built
// on MacRomanEncoding or WinAnsiEncoding. The answer for a font is worked out once and kept as
// long as the select lives.
class GOVSelectPDFXTrueTypeFont : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4378;
    enum : int32_t { kVersionTag = 1 };

    explicit GOVSelectPDFXTrueTypeFont(int32_t versionCode);
    // The settings copied; the answers not.
    GOVSelectPDFXTrueTypeFont(const GOVSelectPDFXTrueTypeFont& other);
    ~GOVSelectPDFXTrueTypeFont() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

    int32_t GetVersionCode() const { return mVersionCode; }
    // Whether the font breaks the rules of the version code (not cached).
    static bool IsFontRejected(GOFontResource& font, int32_t versionCode);

private:
    int32_t mVersionCode;
    // The fonts met so far, each held, with their answers.
    std::map<GOFontResource*, std::pair<GSharedObject<GOFontResource>, bool>> mAnswers;
};

void CreateSelectPDFXTrueTypeFont(GOVisitorRegistration& registration);
