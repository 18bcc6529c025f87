#include "visitors/framework/GotFontPickerToolFactory.h"

#include <memory>

namespace {

std::unique_ptr<GotFontPickerToolFactory>& InstalledFactory() {
    static std::unique_ptr<GotFontPickerToolFactory> factory;
    return factory;
}

} // namespace

GotFontPickerToolFactory::~GotFontPickerToolFactory() = default;

GotFontPickerToolFactory* GetFontPickerToolFactory() {
    return InstalledFactory().get();
}

void SetFontPickerToolFactory(GotFontPickerToolFactory* factory) {
    // Installing the factory already installed must not delete it.
    if (factory != InstalledFactory().get())
        InstalledFactory().reset(factory);
}
