#include "visitors/textedit/GtxLayoutFactory.h"

#include <memory>

namespace {

std::unique_ptr<GtxLayoutFactory>& Instance() {
    static std::unique_ptr<GtxLayoutFactory> instance;
    return instance;
}

} // namespace

GtxLayoutFactory& GtxLayoutFactory::GetInstance() {
    auto& instance = Instance();
    if (!instance)
        instance.reset(new GtxLayoutFactory());
    return *instance;
}

void GtxLayoutFactory::DestroyInstance() {
    Instance().reset();
}

GtxEditTextLayout* GtxLayoutFactory::CreateLayout(GtxEditText&, const GtxLayoutType& type,
                                                  double) const {
    if (!type.NamesLayout())
        return nullptr;
    // The line and paragraph layouts are not part of this build yet: no pair has a class.
    return nullptr;
}
