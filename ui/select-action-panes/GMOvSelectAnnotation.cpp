#include "ui/select-action-panes/GMOvSelectAnnotation.h"

#include "core/text/GBuffer.h"
#include "ui/check-action-panes/GMOvAnnotationTypeBoxes.h"

namespace {

constexpr int32_t kSelectAnnotationTypesText = 451305;

} // namespace

GMOvSelectAnnotation::GMOvSelectAnnotation(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTypes = std::make_unique<GMOvAnnotationTypeBoxes>(
        this, kSelectAnnotationTypesText, GBuffer("AnnotationTypes"), [this] { TypesChanged(); });
    // The boxes are connected already: each that turns on writes the set as shown so far.
    mTypes->Show();
}

GMOvSelectAnnotation::~GMOvSelectAnnotation() {
    mTypes.reset();
}

void GMOvSelectAnnotation::TypesChanged() {
    mTypes->Write();
}
