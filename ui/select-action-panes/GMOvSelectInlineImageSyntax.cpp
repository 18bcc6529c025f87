#include "ui/select-action-panes/GMOvSelectInlineImageSyntax.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectInlineImageSyntaxLabel = 5300950;
// Without, with, and with an invalid length entry, stored as their type 0 to 2.
constexpr int32_t kSelectInlineImageSyntaxTypes = 5300951;

} // namespace

GMOvSelectInlineImageSyntax::GMOvSelectInlineImageSyntax(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    type->ensurePolished();
    type->addItems(GetLocalizedQStringList(kSelectInlineImageSyntaxTypes));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSelectInlineImageSyntaxLabel), this));
    row->addWidget(type);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(0);

    GDict<int32_t, GOVSelectInlineImageSyntax::Type> types;
    AddHandler(new GalvPopupHandler<GOVSelectInlineImageSyntax::Type>(
        GBuffer("Type"), type, MakeIndexValueMap(types, 3, 0)));
}

GMOvSelectInlineImageSyntax::~GMOvSelectInlineImageSyntax() = default;
