/*
 * Supplies the neutral answers a pane gives when it overrides nothing: it is not kept, agrees to
 * validation, and ignores apply, sign-off and show calls.
 */
#include "ui/profileeditor/GpevProfilePane.h"

GpevProfilePane::GpevProfilePane(GpetProfileEditorTool* tool, QWidget* parent)
    : QScrollArea(parent), mTool(tool) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

GpevProfilePane::~GpevProfilePane() = default;

bool GpevProfilePane::IsPersistent() {
    return false;
}

void GpevProfilePane::Apply() {}

bool GpevProfilePane::Validate() {
    return true;
}

void GpevProfilePane::SignOffAllowedChanged(bool) {}

void GpevProfilePane::PaneShown() {}
