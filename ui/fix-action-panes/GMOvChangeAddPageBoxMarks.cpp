/*
 * Shows which marks to add and in which style, with one handler for each of the three settings.
 * The handlers are added first, so the checkboxes already show the stored values when the pane
 * works out whether the style can be chosen. After that, a change of either checkbox repeats the
 * same test.
 */
#include "ui/fix-action-panes/GMOvChangeAddPageBoxMarks.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAddPageBoxMarksTrimText = 473415;
constexpr int32_t kAddPageBoxMarksBleedText = 473416;
constexpr int32_t kAddPageBoxMarksStyleText = 473417;
constexpr int32_t kAddPageBoxMarksInDesignText = 473418;
constexpr int32_t kAddPageBoxMarksQuarkText = 473419;

} // namespace

GMOvChangeAddPageBoxMarks::GMOvChangeAddPageBoxMarks(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTrimMarks = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddPageBoxMarksTrimText), this);
    mBleedMarks = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddPageBoxMarksBleedText), this);
    mStyleLabel = new QLabel(GetLocalizedQString(kAddPageBoxMarksStyleText), this);
    mStyle = new QComboBox(this);
    mStyle->addItem(GetLocalizedQString(kAddPageBoxMarksInDesignText));
    mStyle->addItem(GetLocalizedQString(kAddPageBoxMarksQuarkText));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mTrimMarks);
    column->addWidget(mBleedMarks);
    auto* style = new QHBoxLayout;
    style->setContentsMargins(0, 0, 0, 0);
    style->addWidget(mStyleLabel);
    style->addWidget(mStyle);
    style->addStretch(0);
    column->addLayout(style);
    column->addStretch(1);

    // Maps popup items to stored styles: item 0 is stored as 0 and item 1 as 1. Reordering the
    // items above means changing this map too.
    GDict<int32_t, int32_t> styles;
    styles.Set(0, 0);
    styles.Set(1, 1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("MarkStyle"), mStyle, styles));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AddBleedMarks"), mBleedMarks));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AddTrimMarks"), mTrimMarks));

    connect(mTrimMarks, &QCheckBox::stateChanged, this,
            &GMOvChangeAddPageBoxMarks::AddStateChanged);
    connect(mBleedMarks, &QCheckBox::stateChanged, this,
            &GMOvChangeAddPageBoxMarks::AddStateChanged);
    // The slots were connected after the stored values were read, so the first state is set by
    // hand. Without this call the style would stay enabled with both boxes unchecked.
    AddStateChanged(0);
}

GMOvChangeAddPageBoxMarks::~GMOvChangeAddPageBoxMarks() = default;

void GMOvChangeAddPageBoxMarks::AddStateChanged(int) {
    // Asks both boxes, as the signal tells only about the one that changed: clearing the trim
    // marks keeps the style enabled while bleed marks are checked.
    const bool marks = mTrimMarks->isChecked() || mBleedMarks->isChecked();
    mStyle->setEnabled(marks);
    mStyleLabel->setEnabled(marks);
}
