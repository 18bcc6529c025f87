#pragma once

#include "visitors/framework/GotFontPickerToolFactory.h"

// The factory the program installs: its tools list the fonts installed on the system and make
// embedded fonts.
class GOVFontPickerToolFactory : public GotFontPickerToolFactory {
public:
    GOVFontPickerToolFactory() = default;
    ~GOVFontPickerToolFactory() override;

    GAutoPtr<GotFontPickerTool> CreateFontPickerTool() override;
};
