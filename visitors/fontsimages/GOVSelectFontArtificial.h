#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <set>

class GOColorSpec;
class GOVisitorRegistration;
class GOVSelectSkewed;

// Selects text whose bold, italic or outline look is faked (type 1, 2 or 3): bold by the same
// text printed again with a small offset, or filled and stroked in one colour; italic by
// skewing upright text (the process-wide skewed-object select decides); outline by stroking.
class GOVSelectFontArtificial : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4229;
    enum : int32_t { kBold = 1, kItalic = 2, kOutline = 3 };
    enum : int32_t { kArtificialTypeTag = 1 };

    // A glyph box in page space.
    struct GlyphBox {
        double mLeft;
        double mRight;
        double mTop;
        double mBottom;
    };

    explicit GOVSelectFontArtificial(int32_t artificialType);
    GOVSelectFontArtificial(const GOVSelectFontArtificial& other);
    ~GOVSelectFontArtificial() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectPage(GOPage* page) override;
    bool SelectText(GOText* text) override;
    bool SelectClipText(GOClipText* clipText) override;

    int32_t GetArtificialType() const { return mArtificialType; }

    // The one colour the text paints with: its fill colour, its stroke colour, or the colour
    // both share; null for a text painted in two colours or not at all.
    static const GOColorSpec* GetPaintColor(const GOText& text);
    // Whether two boxes of the same glyph, not at the same place, show one copy of a text
    // offset from the other by less than a quarter glyph and overlapping it nearly whole.
    static bool AreOffsetBoxes(const GlyphBox& a, const GlyphBox& b);

    // The process-wide skewed-object select the italic type consults; the creator replaces it.
    static GOVSelectSkewed& SkewedSelect();
    static void InstallSkewedSelect();

private:
    void SetSubIDFromType();

    int32_t mArtificialType;
    std::set<const GOText*> mMarked;
};

void CreateSelectFontArtificial(GOVisitorRegistration& registration);
