#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"

#include "ui/GovRenderedPaneFactory.h"
#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"

#include <QVBoxLayout>

GMOvAddGraphicElementsPreviewTab::GMOvAddGraphicElementsPreviewTab(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    if (IsAvailable()) {
        mPreviewPane = new GMOvGraphicsContentsPreviewPane(this, 1, 5);
        mPreviewPane->setObjectName(QStringLiteral("GraphicsPreview"));
        column->addWidget(mPreviewPane, 1);
    }
}

GMOvAddGraphicElementsPreviewTab::~GMOvAddGraphicElementsPreviewTab() = default;

bool GMOvAddGraphicElementsPreviewTab::IsAvailable() {
    GovRenderedPaneFactory* factory = GovRenderedPaneFactory::GetNilFactory();
    return factory && factory->IsAvailable();
}

void GMOvAddGraphicElementsPreviewTab::TabPane1_GrabButtonClicked() {}

void GMOvAddGraphicElementsPreviewTab::TabPane1_BrowseButtonClicked() {}
