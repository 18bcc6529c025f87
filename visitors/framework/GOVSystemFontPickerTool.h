#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GotFontPickerTool.h"

#include <cstdint>

// Lists the fonts the font layer's managers know (the system's fonts), leaving out the kinds that
// cannot be picked and the names beginning with "." (the system's hidden fonts).
class GOVSystemFontPickerTool : public GotFontPickerTool {
public:
    GOVSystemFontPickerTool();
    ~GOVSystemFontPickerTool() override;

    void SetClient(GotFontPickerClient* client) override { mClient = client; }
    // Built on the first call, and again after the unique-fonts option changed.
    const GTable<GotFont*>& GetFonts() override;
    void SelectFont(const GotFont& font) override;
    void SetFontUsage(int32_t usage) override;
    int32_t GetFontUsage() const override { return mFontUsage; }
    void SetUniqueFonts(bool unique) override;
    bool GetUniqueFonts() const override { return mUniqueFonts; }

    // Null until a font is picked.
    const GotFont* GetPickedFont() const { return mPickedFont; }

private:
    void BuildFontList();

    GotFontPickerClient* mClient;
    int32_t mFontUsage;
    bool mPickedFontOwned;
    GotFont* mPickedFont;
    bool mUniqueFonts;
    GTable<GotFont*> mFonts; // owned
    bool mFontsListed;
};
