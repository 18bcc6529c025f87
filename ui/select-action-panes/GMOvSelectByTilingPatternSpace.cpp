#include "ui/select-action-panes/GMOvSelectByTilingPatternSpace.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

struct GMOvSelectByTilingPatternSpaceBox {
    int32_t textId;
    const char* key;
};
// The objects painted with a pattern, then, after a line, the kinds of pattern.
const GMOvSelectByTilingPatternSpaceBox kGMOvSelectByTilingPatternSpaceBoxes[] = {
    {5300250, "SelectFill"},      {5300251, "SelectStroke"},      {5300252, "SelectImage"},
    {5300253, "SelectByColored"}, {5300254, "SelectByUncolored"},
};

} // namespace

GMOvSelectByTilingPatternSpace::GMOvSelectByTilingPatternSpace(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const GMOvSelectByTilingPatternSpaceBox& entry : kGMOvSelectByTilingPatternSpaceBoxes) {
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

GMOvSelectByTilingPatternSpace::~GMOvSelectByTilingPatternSpace() = default;
