/*
 * Serves more than one check with the same two boxes: the visitor's id picks their wording, while
 * the setting keys "StrokeCheck" and "FillCheck" stay the same.
 */
#include "ui/check-action-panes/GMOvCheckOverprint.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QVBoxLayout>

namespace {

// A visitor id, compared with GetID, and not a text id like the constants that follow.
constexpr int32_t kCheckKnockoutID = 3136;
constexpr int32_t kStrokeOverprintText = 405194;
constexpr int32_t kStrokeKnockoutText = 405195;
constexpr int32_t kFillOverprintText = 405196;
constexpr int32_t kFillKnockoutText = 405197;

} // namespace

GMOvCheckOverprint::GMOvCheckOverprint(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The knockout check says so; the overprint check and any other id speak of overprint.
    const bool knockout = visitor && visitor->GetID() == kCheckKnockoutID;
    // A null visitor leaves knockout false and so gets the overprint wording. The choice is made
    // once, while the pane is built.
    auto* stroke = new GvvCheckBoxWithVariable(
        GetLocalizedQString(knockout ? kStrokeKnockoutText : kStrokeOverprintText), this);
    auto* fill = new GvvCheckBoxWithVariable(
        GetLocalizedQString(knockout ? kFillKnockoutText : kFillOverprintText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stroke);
    column->addWidget(fill);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("StrokeCheck"), stroke));
    AddHandler(new GalvCheckBoxHandler(GBuffer("FillCheck"), fill));
}

GMOvCheckOverprint::~GMOvCheckOverprint() = default;
