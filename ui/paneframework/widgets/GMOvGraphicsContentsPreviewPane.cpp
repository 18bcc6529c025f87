#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"

#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPreview.h"
#include "visitors/services/GOGraphicsContents.h"

#include <QVBoxLayout>

GMOvGraphicsContentsPreviewPane::GMOvGraphicsContentsPreviewPane(QWidget* parent, int32_t option,
                                                                 int32_t margin)
    : QFrame(parent), mPreview(nullptr), mContents(new GOGraphicsContents(option != 0)) {
    GovRenderedPaneFactory* factory = GovRenderedPaneFactory::GetNilFactory();
    mPreview = factory ? factory->CreatePane(this) : nullptr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    // A factory that cannot render makes no preview; the pane then keeps its contents only.
    if (mPreview) {
        mPreview->setObjectName(QStringLiteral("preview"));
        if (auto* preview = dynamic_cast<GovRenderedPreview*>(mPreview))
            preview->SetRenderingContents(mContents.Get());
        column->addWidget(mPreview, 1);
    }
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

GMOvGraphicsContentsPreviewPane::~GMOvGraphicsContentsPreviewPane() {
    // The preview outlives the contents by a little (it goes with the frame): it must not keep
    // pointing at them.
    if (auto* preview = dynamic_cast<GovRenderedPreview*>(mPreview))
        preview->SetRenderingContents(nullptr);
    mContents.Reset();
}

void GMOvGraphicsContentsPreviewPane::SetContents(const std::vector<GOObject*>& objects) {
    mContents->SetObjects(objects);
}

void GMOvGraphicsContentsPreviewPane::SetMatrix(const GMatrix& matrix) {
    mContents->ApplyMatrix(matrix);
}
