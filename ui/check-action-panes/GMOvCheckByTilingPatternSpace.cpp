#include "ui/check-action-panes/GMOvCheckByTilingPatternSpace.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

struct GMOvCheckByTilingPatternSpaceBox {
    int32_t textId;
    const char* key;
};
// The objects painted with a pattern, then, after a line, the kinds of pattern.
const GMOvCheckByTilingPatternSpaceBox kGMOvCheckByTilingPatternSpaceBoxes[] = {
    {5300260, "CheckFill"},      {5300261, "CheckStroke"},      {5300262, "CheckImage"},
    {5300263, "CheckByColored"}, {5300264, "CheckByUncolored"},
};

} // namespace

GMOvCheckByTilingPatternSpace::GMOvCheckByTilingPatternSpace(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const GMOvCheckByTilingPatternSpaceBox& entry : kGMOvCheckByTilingPatternSpaceBoxes) {
        if (index++ == 3) {
            auto* line = new QFrame(this);
            line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            column->addWidget(line);
        }
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(entry.textId), this);
        box->setObjectName(QString::fromLatin1(entry.key));
        column->addWidget(box);
        AddHandler(new GalvCheckBoxHandler(GBuffer(entry.key), box));
    }
    column->addStretch(1);
}

GMOvCheckByTilingPatternSpace::~GMOvCheckByTilingPatternSpace() = default;
