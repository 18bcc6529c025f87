/*
 * Keeps one support object for the whole program, owned through gInstalled.
 */
#include "model/GOPathSupport.h"

#include "model/GOException.h"

#include <cstdint>

namespace {

constexpr int32_t kCouldNotGenerateContent = 1121015;

GOPathSupport* gInstalled = nullptr;

} // namespace

GOPathSupport::~GOPathSupport() = default;

GRectBase<double> GOPathSupport::GetPathBBox(const GOPath&) {
    throw GOSimpleException(kCouldNotGenerateContent);
}

void GOPathSupport::Install(GOPathSupport* support) {
    // Installing the present object again must do nothing, or the delete would leave a pointer to
    // a destroyed object.
    if (support == gInstalled)
        return;
    delete gInstalled;
    gInstalled = support;
}

GOPathSupport* GOPathSupport::Installed() {
    return gInstalled;
}
