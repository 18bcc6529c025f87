/*
 * Offers three requirements for inline images in a popup and ties them to the visitor's Type
 * setting. The constructor fills the popup from a string list and registers a handler whose map
 * goes from popup row to the kind of image to report, which is the opposite of what the
 * requirement says.
 */
#include "ui/check-action-panes/GMOvCheckInlineImageSyntax.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int32_t kInlineImagesMustText = 5301100;
constexpr int32_t kInlineImageSyntaxTexts = 5301101;

} // namespace

GMOvCheckInlineImageSyntax::GMOvCheckInlineImageSyntax(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* syntax = new QComboBox(this);
    // Has the style applied to the popup before its items are added.
    syntax->ensurePolished();
    syntax->addItems(GetLocalizedQStringList(kInlineImageSyntaxTexts));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kInlineImagesMustText), this));
    row->addWidget(syntax);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(0);

    // The check reports the images of the stored kind: "must not have" stores the kind with a
    // length key, "must have" the one without.
    GDict<int32_t, GOVSelectInlineImageSyntax::Type> types(5);
    // Rows are matched by position alone, so the order of the string list must stay in line with
    // these three entries. Choosing row 0 stores kWithLength, and images of that kind are then the
    // ones reported.
    types.Set(0, GOVSelectInlineImageSyntax::kWithLength);
    types.Set(1, GOVSelectInlineImageSyntax::kWithoutLength);
    types.Set(2, GOVSelectInlineImageSyntax::kLengthMismatch);
    AddHandler(
        new GalvPopupHandler<GOVSelectInlineImageSyntax::Type>(GBuffer("Type"), syntax, types));
}

GMOvCheckInlineImageSyntax::~GMOvCheckInlineImageSyntax() = default;
