/*
 * Makes a new system font picker tool on each call and sets it to embed fonts before the returned
 * pointer takes it over.
 */
#include "visitors/framework/GOVFontPickerToolFactory.h"

#include "visitors/framework/GOVSystemFontPickerTool.h"
#include "visitors/framework/GotFont.h"

GOVFontPickerToolFactory::~GOVFontPickerToolFactory() = default;

GAutoPtr<GotFontPickerTool> GOVFontPickerToolFactory::CreateFontPickerTool() {
    auto* tool = new GOVSystemFontPickerTool();
    tool->SetFontUsage(GotFont::kEmbed);
    return GAutoPtr<GotFontPickerTool>(tool);
}
