#pragma once

#include "profiles/items/GpetSeverityOnlyItem.h"

#include <cstdint>

// The items that report text whose bold, italic or outline style is simulated rather than taken
// from a font of that style.
class GpetFontStyleItem : public GpetSeverityOnlyItem {
public:
    // The styles of the artificial-style check.
    enum : int32_t { kStyleBold = 1, kStyleItalic = 2, kStyleOutline = 3 };

    int32_t GetClassCode() const override { return 1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t GetStyle() const { return mStyle; }

protected:
    GpetFontStyleItem(int32_t typeID, int32_t nameID, int32_t descriptionID, int32_t checkTextID,
                      int32_t style);

private:
    int32_t mStyle;
};

// "Font Style: Bold".
class GpetFontStyleBold : public GpetFontStyleItem {
public:
    static constexpr int32_t kTypeID = 132;

    GpetFontStyleBold();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Font Style: Italic".
class GpetFontsFontStyleItalic : public GpetFontStyleItem {
public:
    static constexpr int32_t kTypeID = 133;

    GpetFontsFontStyleItalic();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Font Style: Outline".
class GpetFontStyleOutline : public GpetFontStyleItem {
public:
    static constexpr int32_t kTypeID = 134;

    GpetFontStyleOutline();
    int32_t ImportLegacy(GmProfile& legacy) override;
};
