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

    // The fonts of the system's font folders.
    virtual GAutoPtr<GotFontPickerTool> CreateFontPickerTool() = 0;
    // The fonts of the current page and of the current document; none unless overridden.
    virtual GAutoPtr<GotFontPickerTool> CreatePageTool();
    virtual GAutoPtr<GotFontPickerTool> CreateDocumentTool();
};

// The installed factory, or null.
GotFontPickerToolFactory* GetFontPickerToolFactory();
// Takes the factory over (null for none) and deletes the one installed before. Tools already
// made stay valid: they do not refer to their factory.
void SetFontPickerToolFactory(GotFontPickerToolFactory* factory);
