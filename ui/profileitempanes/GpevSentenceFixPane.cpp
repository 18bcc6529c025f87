/*
 * Builds a pane from four string ids and a setting key: a sentence in the check part and one check
 * box in the fix part. Derived panes supply the values through the protected constructor, and the
 * base class binds the box to the item.
 */
#include "ui/profileitempanes/GpevSentenceFixPane.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

GpevSentenceFixPane::GpevSentenceFixPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                                         bool wrapCheckText, int32_t fixKey)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GetLocalizedQString(texts.check));
    // Without wrapping, a long sentence widens the pane instead of growing in height.
    label->setWordWrap(wrapCheckText);
    checkColumn->addWidget(label);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(texts.fix));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    // Binds the box to the item under fixKey, with no other button given to control it.
    AddCheckBox(fix, fixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(texts.checkTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(texts.fixTip));
}

GpevSentenceFixPane::~GpevSentenceFixPane() = default;
