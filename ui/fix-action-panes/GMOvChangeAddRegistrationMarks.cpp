/*
 * Builds a one-row pane, a caption beside a two-item combo box, and ties the combo to the visitor
 * setting "MarkStyle". The constructor does the whole job: it makes the widgets, lays them out and
 * then registers the popup handler that links the combo with the setting.
 */
#include "ui/fix-action-panes/GMOvChangeAddRegistrationMarks.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAddRegistrationMarksStyleText = 473436;
constexpr int32_t kAddRegistrationMarksInDesignText = 473437;
constexpr int32_t kAddRegistrationMarksQuarkText = 473438;

} // namespace

GMOvChangeAddRegistrationMarks::GMOvChangeAddRegistrationMarks(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mStyleLabel = new QLabel(GetLocalizedQString(kAddRegistrationMarksStyleText), this);
    mStyle = new QComboBox(this);
    mStyle->addItem(GetLocalizedQString(kAddRegistrationMarksInDesignText));
    mStyle->addItem(GetLocalizedQString(kAddRegistrationMarksQuarkText));

    // Passing the pane as parent installs the column as its layout; the closing stretch keeps the
    // row at the top.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* style = new QHBoxLayout;
    style->setContentsMargins(0, 0, 0, 0);
    style->addWidget(mStyleLabel);
    style->addWidget(mStyle);
    style->addStretch(0);
    column->addLayout(style);
    column->addStretch(0);

    // The combo index is itself the setting's value: 0 for the first item, 1 for the second.
    // Reordering the items above would change what a number means.
    GDict<int32_t, int32_t> styles;
    styles.Set(0, 0);
    styles.Set(1, 1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("MarkStyle"), mStyle, styles));
}

GMOvChangeAddRegistrationMarks::~GMOvChangeAddRegistrationMarks() = default;
