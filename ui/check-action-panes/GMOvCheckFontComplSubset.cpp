#include "ui/check-action-panes/GMOvCheckFontComplSubset.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kGMOvCheckFontComplSubsetLead = 472060;
constexpr int32_t kGMOvCheckFontComplSubsetTrailing = 0;
// "complete" stands for false, "subset" for true.
constexpr int32_t kGMOvCheckFontComplSubsetItems = 472061;

} // namespace

GMOvCheckFontComplSubset::GMOvCheckFontComplSubset(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QComboBox* choice = BuildFontSentenceRow(this, kGMOvCheckFontComplSubsetLead,
                                             kGMOvCheckFontComplSubsetTrailing, 0);
    choice->addItems(GetLocalizedQStringList(kGMOvCheckFontComplSubsetItems));
    GDict<int32_t, bool> values;
    AddHandler(
        new GalvPopupHandler<bool>(GBuffer("MustBeSubsetted"), choice, MakeIndexBoolMap(values)));
}

GMOvCheckFontComplSubset::~GMOvCheckFontComplSubset() = default;
