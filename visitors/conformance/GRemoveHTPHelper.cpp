#include "visitors/conformance/GRemoveHTPHelper.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"

namespace {
namespace removehtphelper {

const GName& PhaseKey() {
    static const GName key("HTP");
    return key;
}

} // namespace removehtphelper
} // namespace

GRemoveHTPHelper::GRemoveHTPHelper() : changed(false) {}

GRemoveHTPHelper::~GRemoveHTPHelper() = default;

void GRemoveHTPHelper::Found(const GADict& extGState) {
    if (extGState.HasKey(removehtphelper::PhaseKey()))
        mFound.push_back(extGState);
}

bool GRemoveHTPHelper::Apply() {
    for (const GADict& extGState : mFound) {
        // A dictionary met twice lost its entry the first time.
        if (!extGState.HasKey(removehtphelper::PhaseKey()))
            continue;
        extGState.Remove(removehtphelper::PhaseKey());
        changed = true;
    }
    mFound.clear();
    return changed;
}
