#include "ui/check-action-panes/GMOvCheckAnnotationType.h"

#include "core/text/GBuffer.h"
#include "ui/check-action-panes/GMOvAnnotationTypeBoxes.h"

namespace {

constexpr int32_t kCheckAnnotationTypesText = 451306;

} // namespace

GMOvCheckAnnotationType::GMOvCheckAnnotationType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTypes = std::make_unique<GMOvAnnotationTypeBoxes>(
        this, kCheckAnnotationTypesText, GBuffer("Type"), [this] { WriteAnnotationTypes(); });
    // The boxes are connected already: each that turns on writes the set as shown so far.
    mTypes->Show();
}

GMOvCheckAnnotationType::~GMOvCheckAnnotationType() {
    mTypes.reset();
}

void GMOvCheckAnnotationType::WriteAnnotationTypes() {
    mTypes->Write();
}
