/*
 * Stacks a title, a value pane for the halftone origin and a wrapped note, and leaves the exchange
 * with the visitor's settings to one handler.
 */
#include "ui/fix-action-panes/GMOvChangeHalftoneOrigin.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvHTOValuePaneHandler.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeHalftoneOriginTitle = 5301000;
constexpr int32_t kChangeHalftoneOriginNote = 5301801;

} // namespace

GMOvChangeHalftoneOrigin::GMOvChangeHalftoneOrigin(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* title = new QLabel(GetLocalizedQString(kChangeHalftoneOriginTitle), this);
    title->setObjectName(QStringLiteral("HTOTitle"));
    auto* value = new GMOvHTOValuePane(this);
    value->setObjectName(QStringLiteral("HTOValue"));
    auto* note = new QLabel(GetLocalizedQString(kChangeHalftoneOriginNote), this);
    note->setObjectName(QStringLiteral("HTOExplanation"));
    note->setWordWrap(true);
    // The note wraps, so its height depends on the width; the Minimum policy keeps its size hint
    // as a lower bound.
    note->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    note->setAlignment(Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title);
    column->addWidget(value);
    column->addWidget(note);
    column->addStretch(1);
    // One handler serves three settings, the two coordinates and their coordinate system, through
    // the single value pane. The order of the keys matters, since all three have the same type.
    AddHandler(new GalvHTOValuePaneHandler(GBuffer("HTOX"), GBuffer("HTOY"),
                                           GBuffer("CoordinateSystem"), value));
}

GMOvChangeHalftoneOrigin::~GMOvChangeHalftoneOrigin() = default;
