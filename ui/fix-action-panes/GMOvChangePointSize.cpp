/*
 * Pairs a mode combo box with a number field and ties them to the visitor settings Mode and
 * PointSize. The two are stored apart, so the number can only be understood together with the
 * mode.
 */
#include "ui/fix-action-panes/GMOvChangePointSize.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangePointSizeLabel = 451200;
// "to", "by".
constexpr int32_t kChangePointSizeModes = 451201;
constexpr int32_t kChangePointSizeUnit = 451204;

} // namespace

GMOvChangePointSize::GMOvChangePointSize(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* mode = new QComboBox(this);
    mode->addItems(GetLocalizedQStringList(kChangePointSizeModes));
    auto* size = new GvvLineEditWithVariable(this);
    // One validator serves both modes: 1 to 999999999999 with at most two decimals. It is a child
    // of the field because setValidator does not take ownership, and this way it is deleted with
    // the field.
    size->setValidator(new GQUIDoubleValidator(1.0, 999999999999.0, 2, size));
    size->setFixedWidth(80);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangePointSizeLabel), this));
    row->addWidget(mode);
    row->addWidget(size);
    row->addWidget(new QLabel(GetLocalizedQString(kChangePointSizeUnit), this));
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    // "to" sets the size (1), "by" changes it by the value (2).
    GDict<int32_t, int32_t> modes;
    // The last argument is the value of the first item, so index 0 stores 1 and index 1 stores 2.
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("Mode"), mode, MakeIndexValueMap(modes, 2, 1)));
    AddHandler(new GalvDataEntryHandler(GBuffer("PointSize"), size));
}

GMOvChangePointSize::~GMOvChangePointSize() = default;
