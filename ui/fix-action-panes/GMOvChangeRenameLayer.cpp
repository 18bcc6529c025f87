#include "ui/fix-action-panes/GMOvChangeRenameLayer.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRenameLayerText = 5203900;
constexpr int32_t kFromText = 474451;
constexpr int32_t kToText = 474452;
constexpr int32_t kRenameRegexText = 474190;

} // namespace

GMOvChangeRenameLayer::GMOvChangeRenameLayer(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* source = new GvvLineEditWithVariable(this);
    auto* target = new GvvLineEditWithVariable(this);
    auto* regex = new GvvCheckBoxWithVariable(GetLocalizedQString(kRenameRegexText), this);
    AddHandler(new GalvDataEntryHandler(GBuffer("SourceName"), source));
    AddHandler(new GalvDataEntryHandler(GBuffer("TargetName"), target));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), regex));

    auto* description = new QLabel(GetLocalizedQString(kRenameLayerText), this);
    description->setWordWrap(true);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* names = new QGridLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->addWidget(new QLabel(GetLocalizedQString(kFromText), this), 0, 0);
    names->addWidget(source, 0, 1);
    names->addWidget(new QLabel(GetLocalizedQString(kToText), this), 1, 0);
    names->addWidget(target, 1, 1);
    names->setColumnStretch(1, 1);

    // The column keeps the style's default margins.
    auto* column = new QVBoxLayout(this);
    column->addWidget(description);
    column->addWidget(line);
    column->addLayout(names);
    column->addWidget(regex);
    column->addStretch(1);
}

GMOvChangeRenameLayer::~GMOvChangeRenameLayer() = default;
