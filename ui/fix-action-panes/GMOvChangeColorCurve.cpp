#include "ui/fix-action-panes/GMOvChangeColorCurve.h"

#include "graphics/functions/GColorCurve.h"
#include "ui/paneframework/widgets/GMOvCurvesEditor.h"
#include "visitors/ink/GOVChangeColorCurve.h"

#include <QVBoxLayout>

namespace {

// Curves of their own, so that the editor's edits never reach the action's curves before an
// edit is finished, nor the action's the editor's.
GOVChangeColorCurve::Curves ChangeColorCurveCopy(const GOVChangeColorCurve::Curves& curves) {
    GOVChangeColorCurve::Curves copy;
    for (int32_t i = curves.Next(0); i >= 0; i = curves.Next(i + 1)) {
        const GSmartPtr<GColorCurve>& curve = curves.ValueAt(i);
        copy.Set(curves.KeyAt(i), curve.IsNull() ? GSmartPtr<GColorCurve>()
                                                 : GSmartPtr<GColorCurve>(new GColorCurve(*curve)));
    }
    return copy;
}

} // namespace

GMOvChangeColorCurve::GMOvChangeColorCurve(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mEditor = new GMOvCurvesEditor(this, nullptr);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mEditor);

    if (auto* curveVisitor = dynamic_cast<GOVChangeColorCurve*>(visitor)) {
        GOVChangeColorCurve::Curves curves;
        curveVisitor->GetCurves(curves);
        mEditor->SetCurves(ChangeColorCurveCopy(curves));
    }
    connect(mEditor, &GMOvCurvesEditor::EditingFinished, this, &GMOvChangeColorCurve::WriteVisitor);
}

GMOvChangeColorCurve::~GMOvChangeColorCurve() = default;

void GMOvChangeColorCurve::WriteVisitor() {
    auto* curveVisitor = dynamic_cast<GOVChangeColorCurve*>(GetVisitor());
    if (!curveVisitor)
        return;
    GMOvCurvesEditor::CurveDict curves;
    mEditor->GetCurves(curves);
    curveVisitor->SetCurves(ChangeColorCurveCopy(curves));
    // The list holding the action counts as changed, and the action's name, which follows its
    // curves, is shown anew.
    emit VisitorChanged();
}
