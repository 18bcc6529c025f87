/*
 * Adds a caption, four check boxes and an indented colour pane to a column that the caller
 * supplies, and later binds them to their keys. The object is no widget itself: it only holds
 * pointers to controls parented to the pane, so it must not be used once the pane has destroyed
 * them. Construction, binding and enabling are separate calls, which lets the owner place its own
 * controls and handlers between them.
 */
#include "ui/paneframework/widgets/GMOvMarkColorRows.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These ids don't follow the order on screen: the black box is shown before the extra-colour box
// although its id is higher.
constexpr int32_t kMarkColorRowsCMYK400Text = 494482;
constexpr int32_t kMarkColorRowsSeparationAllText = 494483;
constexpr int32_t kMarkColorRowsExtraColorText = 494484;
constexpr int32_t kMarkColorRowsBlackText = 494486;
constexpr int kMarkColorRowsIndent = 15;

} // namespace

GMOvMarkColorRows::GMOvMarkColorRows(QWidget* pane, QVBoxLayout* column, int32_t captionText,
                                     int rowStretch) {
    mCMYK400 = new GvvCheckBoxWithVariable(GetLocalizedQString(kMarkColorRowsCMYK400Text), pane);
    mSeparationAll =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMarkColorRowsSeparationAllText), pane);
    mBlack = new GvvCheckBoxWithVariable(GetLocalizedQString(kMarkColorRowsBlackText), pane);
    mExtraColorBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kMarkColorRowsExtraColorText), pane);
    mColor = new GMOvMutatorColorPane(pane);
    mColor->setObjectName(QStringLiteral("ExtraColor"));

    column->addWidget(new QLabel(GetLocalizedQString(captionText), pane));
    column->addWidget(mCMYK400);
    column->addWidget(mSeparationAll);
    column->addWidget(mBlack);
    column->addWidget(mExtraColorBox);
    auto* row = new QHBoxLayout;
    // The indent sets the colour pane under the check box that governs it.
    row->addSpacing(kMarkColorRowsIndent);
    row->addWidget(mColor);
    row->addStretch(rowStretch);
    column->addLayout(row);
}

void GMOvMarkColorRows::AddHandlers(GMOvVisitorPane* pane) const {
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("DetectCMYK400"), mCMYK400));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("DetectSeparationAll"), mSeparationAll));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("Detect100PercentBlack"), mBlack));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("DetectExtraColor"), mExtraColorBox));
    // Unlike the boxes, the colour takes a handler made by a helper, because it covers several
    // keys and not a single one.
    pane->AddHandler(MakeColorPaneHandler("ExtraColor", mColor));
}

// No signal is connected in this class, so the colour pane follows the box only when the owner
// calls this, for instance after the box is toggled.
void GMOvMarkColorRows::UpdateEnabling(bool ensureColor) const {
    const bool extra = mExtraColorBox->isChecked();
    mColor->setEnabled(extra);
    // Passing false changes the enabling alone and leaves the colour as it is. With the box
    // unchecked the colour is left alone in either case.
    if (extra && ensureColor)
        mColor->EnsureValidColor();
}
