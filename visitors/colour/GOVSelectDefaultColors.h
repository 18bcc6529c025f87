#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;
class GOContainer;
class GOVisitorRegistration;

// "Select default color spaces". In default-space mode it selects every graphic element whose
// colour comes from a DefaultGray, DefaultRGB or DefaultCMYK of its page or form (also as the
// alternate of a Separation or DeviceN space), never inside uncoloured patterns, uncoloured
// Type 3 glyphs or soft masks. In PDF/X mode (CheckPDFX3) it selects every page, form, Type 3
// font and coloured tiling pattern whose content uses device colours that the document's PDF/X
// output intent does not allow.
class GOVSelectDefaultColors : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3201;
    enum : int32_t { kPDFXTag = 1, kVersionCodeTag = 2 };
    // The device colours, as clash flags.
    enum : int32_t { kClashCMYK = 1, kClashRGB = 2, kClashGray = 4 };

    // Default-space mode.
    GOVSelectDefaultColors();
    // PDF/X mode for the version code.
    explicit GOVSelectDefaultColors(int32_t versionCode);
    GOVSelectDefaultColors(const GOVSelectDefaultColors& other);
    ~GOVSelectDefaultColors() override;

    bool IsPDFXMode() const { return mPDFX; }
    int32_t GetVersionCode() const { return mVersionCode; }
    int32_t GetIntentKind() const { return mIntentKind; }
    // Finds the output-intent colour kind of the current document when the document's start
    // did not (a walk that begins at its pages).
    void EnsureIntentKind();

    // The clash flags of the used device colours (gray, RGB, CMYK) under the version code and
    // output-intent colour kind.
    static int32_t Clashes(int32_t versionCode, int32_t intentKind, bool gray, bool rgb,
                           bool cmyk);
    // The clash flags of the container's content under this visitor's code and intent kind.
    int32_t ContainerClashes(GOContainer& container) const;
    // The output-intent colour kind found at the document's start, for a check that sees the
    // document itself.
    static int32_t IntentKindOf(GODocument& document, int32_t versionCode);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectDocument(GODocument* document) override;
    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;
    bool SelectType3FontResource(GOType3FontResource* font) override;
    bool SelectColorSpaceResource(GOColorSpaceResource* space) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectInlineImage(GOInlineImage* image) override;
    bool SelectImage(GOImage* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    void EnterTilingPatternContent(GOTilingPatternContent* content) override;
    void LeaveTilingPatternContent(GOTilingPatternContent* content) override;
    void EnterType3GlyphContent(GOType3GlyphContent* content) override;
    void LeaveType3GlyphContent(GOType3GlyphContent* content) override;

private:
    bool SelectContainer(GOContainer* container);
    // Default-space mode, outside uncoloured contents and soft masks.
    bool LooksAtElements() const;

    bool mPDFX;
    int32_t mVersionCode;
    int32_t mIntentKind;
    int32_t mUncolouredDepth;
    // The document the intent kind belongs to; only compared, never used.
    const GODocument* mIntentDocument;
};

// Whether the space is (or, for a Separation or DeviceN space, has as alternate) a default
// colour space of the current content's resources for its component count.
bool GOVUsesDefaultColorSpace(GOColorSpaceResource* space);

void CreateSelectDefaultColors(GOVisitorRegistration&);
