/*
 * Builds a preview widget through the factory and passes a borrowed colour patch on to it; the
 * constructor takes over the patch the preview starts with, and SetColorPatchContents replaces it.
 */
#include "ui/paneframework/widgets/GMOvRenderedPane.h"

#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPreview.h"
#include "visitors/services/GOColorPatchContents.h"

#include <QHBoxLayout>

GMOvRenderedPane::GMOvRenderedPane(QWidget* parent) : QWidget(parent) {
    GovRenderedPaneFactory* factory = GovRenderedPaneFactory::GetNilFactory();
    mPreview = factory ? factory->CreatePane(this) : nullptr;
    if (!mPreview)
        return;
    mPreview->setObjectName(QStringLiteral("preview"));
    // Either cast may fail; mColorPatch then stays null.
    if (auto* preview = dynamic_cast<GovRenderedPreview*>(mPreview))
        mColorPatch = dynamic_cast<GOColorPatchContents*>(preview->GetRenderingContents());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mPreview, 1);
}

GMOvRenderedPane::~GMOvRenderedPane() = default;

void GMOvRenderedPane::SetColorPatchContents(GOColorPatchContents* patch) {
    mColorPatch = patch;
    // A dynamic_cast of a null mPreview gives null, so a missing preview needs no check of its
    // own.
    if (auto* preview = dynamic_cast<GovRenderedPreview*>(mPreview))
        preview->SetRenderingContents(patch);
    emit ValueChanged();
}
