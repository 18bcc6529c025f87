#pragma once

#include "core/memory/GAutoPtr.h"

class GotFontPickerTool;

// Makes the font-picker tools that font panes ask for; the program installs one for the process.
class GotFontPickerToolFactory {
public:
    GotFontPickerToolFactory() = default;
    GotFontPickerToolFactory(const GotFontPickerToolFactory&) = delete;
    GotFontPickerToolFactory& operator=(const GotFontPickerToolFactory&) = delete;
    virtual ~GotFontPickerToolFactory();

    virtual GAutoPtr<GotFontPickerTool> CreateFontPickerTool() = 0;
};

// The installed factory, or null.
GotFontPickerToolFactory* GetFontPickerToolFactory();
// Takes the factory over (null for none) and deletes the one installed before. Tools already
// made stay valid: they do not refer to their factory.
void SetFontPickerToolFactory(GotFontPickerToolFactory* factory);
