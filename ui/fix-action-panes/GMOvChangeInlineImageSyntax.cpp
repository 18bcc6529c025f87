#include "ui/fix-action-panes/GMOvChangeInlineImageSyntax.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "visitors/conformance/GOVChangeInlineImageSyntaxValue.h"

#include <QComboBox>

namespace {

constexpr int32_t kLengthKeyText = 5300055;

struct LengthKeyItem {
    int32_t textId;
    GOVChangeInlineImageSyntax::LengthKeyMode mode;
};

// In item order, which is not the order of the modes.
const LengthKeyItem kLengthKeyItems[] = {
    {5300056, GOVChangeInlineImageSyntax::kOmitLengthKey},
    {5300057, GOVChangeInlineImageSyntax::kWriteLengthKey},
    {5300058, GOVChangeInlineImageSyntax::kByDocumentVersion},
    {5300059, GOVChangeInlineImageSyntax::kKeepLengthKey},
    {5300060, GOVChangeInlineImageSyntax::kFixInvalidLengthKey},
};

} // namespace

GMOvChangeInlineImageSyntax::GMOvChangeInlineImageSyntax(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* lengthKey = new QComboBox(this);
    GDict<int32_t, GOVChangeInlineImageSyntax::LengthKeyMode> modes(5);
    int32_t index = 0;
    for (const LengthKeyItem& item : kLengthKeyItems) {
        lengthKey->addItem(GetLocalizedQString(item.textId));
        modes.Set(index++, item.mode);
    }
    BuildSingleFieldRow(this, kLengthKeyText, lengthKey);
    AddHandler(new GalvPopupHandler<GOVChangeInlineImageSyntax::LengthKeyMode>(
        GBuffer("WriteInlineImageLengthKey"), lengthKey, modes));
}

GMOvChangeInlineImageSyntax::~GMOvChangeInlineImageSyntax() = default;
