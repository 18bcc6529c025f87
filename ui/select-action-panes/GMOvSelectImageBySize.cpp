/*
 * Lays out one line of the form lead text, comparison, size, unit, and binds its two inputs to the
 * visitor settings CompareOperator and Size. The constructor does all the work; after that the two
 * handlers link widgets and settings, so the pane needs no slots.
 */
#include "ui/select-action-panes/GMOvSelectImageBySize.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectImageBySizeLead = 473902;
constexpr int32_t kSelectImageBySizeComparisons = 440000;
constexpr int32_t kSelectImageBySizeUnit = 473903;
constexpr int kSelectImageBySizeFieldWidth = 50;

} // namespace

GMOvSelectImageBySize::GMOvSelectImageBySize(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* comparison = new QComboBox(this);
    // The stored comparison depends on the position in this list, so the order of the texts must
    // match the index map given to the handler below.
    comparison->addItems(GetLocalizedQStringList(kSelectImageBySizeComparisons));
    GvvLineEditWithVariable* size = CreateCountField(this, kSelectImageBySizeFieldWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectImageBySizeLead), this));
    row->addWidget(comparison);
    row->addWidget(size);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectImageBySizeUnit), this));
    row->addStretch(1);
    // Constructed with the pane as parent, which installs it as the pane's layout; the row gets
    // its owner through addLayout. The stretches keep the line at the top and its widgets
    // together.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("Size"), size));
}

GMOvSelectImageBySize::~GMOvSelectImageBySize() = default;
