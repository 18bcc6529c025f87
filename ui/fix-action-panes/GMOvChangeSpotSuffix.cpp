/*
 * Builds a pane with one labelled combo for the suffix and binds it to the Suffix setting.
 */
#include "ui/fix-action-panes/GMOvChangeSpotSuffix.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/fix-action-panes/GMOvSpotSuffixPopup.h"

#include <QComboBox>

namespace {

constexpr int32_t kSpotSuffixLabel = 492712;

} // namespace

GMOvChangeSpotSuffix::GMOvChangeSpotSuffix(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The popup function takes this dictionary along with the pane, so entries and values come
    // from one place. It must run before the handler is created, which is given the same
    // dictionary.
    GDict<int32_t, int32_t> values;
    QComboBox* suffix = NewSpotSuffixPopup(this, values);
    BuildSingleFieldRow(this, kSpotSuffixLabel, suffix);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Suffix"), suffix, values));
}

GMOvChangeSpotSuffix::~GMOvChangeSpotSuffix() = default;
