/*
 * Keeps the process's one font-picker tool factory in a static owner shared by the getter and the
 * setter, and supplies empty page and document tools as defaults.
 */
#include "visitors/framework/GotFontPickerToolFactory.h"

#include "visitors/framework/GotFontPickerTool.h"

#include <memory>

namespace {

// Built on the first call, so initialisers of other statics can already use it.
std::unique_ptr<GotFontPickerToolFactory>& InstalledFactory() {
    static std::unique_ptr<GotFontPickerToolFactory> factory;
    return factory;
}

} // namespace

GotFontPickerToolFactory::~GotFontPickerToolFactory() = default;

GAutoPtr<GotFontPickerTool> GotFontPickerToolFactory::CreatePageTool() {
    return GAutoPtr<GotFontPickerTool>();
}

GAutoPtr<GotFontPickerTool> GotFontPickerToolFactory::CreateDocumentTool() {
    return GAutoPtr<GotFontPickerTool>();
}

GotFontPickerToolFactory* GetFontPickerToolFactory() {
    return InstalledFactory().get();
}

void SetFontPickerToolFactory(GotFontPickerToolFactory* factory) {
    // Installing the factory already installed must not delete it.
    if (factory != InstalledFactory().get())
        InstalledFactory().reset(factory);
}
