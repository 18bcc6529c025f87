/*
 * Gives BuildOutputIntentProfileBoxes two pairs of text id and setting key, fill and stroke, from
 * which it sets up the pane. The two choices are stored under separate keys, "SelectFill" and
 * "SelectStroke".
 */
#include "ui/select-action-panes/GMOvSelectICCDiffOutputIntent.h"

#include "ui/select-action-panes/GMOvOutputIntentProfileBoxes.h"

namespace {

constexpr int32_t kSelectICCDiffOutputIntentFill = 433302;
constexpr int32_t kSelectICCDiffOutputIntentStroke = 433303;

} // namespace

GMOvSelectICCDiffOutputIntent::GMOvSelectICCDiffOutputIntent(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildOutputIntentProfileBoxes(this, kSelectICCDiffOutputIntentFill, "SelectFill",
                                  kSelectICCDiffOutputIntentStroke, "SelectStroke");
}

GMOvSelectICCDiffOutputIntent::~GMOvSelectICCDiffOutputIntent() = default;
