#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"

#include <cstdint>

class GotFont;
class GotFontPickerClient;

// The font source behind a font picker: lists the fonts that can be picked, keeps the one the
// user picked and hands it to its client. Views attach as observers and are told kFontsChanged
// when the list must be read again and kOptionChanged when the usage or an option changed.
class GotFontPickerTool : public GSubjectT<> {
public:
    enum : int32_t { kFontsChanged = 10, kOptionChanged = 11 };

    GotFontPickerTool() = default;
    ~GotFontPickerTool() override;

    // Not owned; null for none.
    virtual void SetClient(GotFontPickerClient* client) = 0;
    // The tool keeps the fonts; they stay valid until kFontsChanged is sent or the tool dies.
    virtual const GTable<GotFont*>& GetFonts() = 0;
    // The tool keeps a copy of the font as the picked one and hands it to the client.
    virtual void SelectFont(const GotFont& font) = 0;
    // The embedding kind of the fonts the tool makes and of the picked font.
    virtual void SetFontUsage(int32_t usage) = 0;
    virtual int32_t GetFontUsage() const = 0;
    // One entry per font (true) or one per font file (false).
    virtual void SetUniqueFonts(bool unique) = 0;
    virtual bool GetUniqueFonts() const = 0;
};
