/*
 * Fills the pane through a builder shared with the selection panes, giving it one text and one
 * setting key for the fill box and another such pair for the stroke box.
 */
#include "ui/check-action-panes/GMOvCheckICCDiffOutputIntent.h"

#include "ui/select-action-panes/GMOvOutputIntentProfileBoxes.h"

namespace {

constexpr int32_t kCheckICCDiffOutputIntentFill = 433283;
constexpr int32_t kCheckICCDiffOutputIntentStroke = 433284;

} // namespace

GMOvCheckICCDiffOutputIntent::GMOvCheckICCDiffOutputIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildOutputIntentProfileBoxes(this, kCheckICCDiffOutputIntentFill, "CheckFill",
                                  kCheckICCDiffOutputIntentStroke, "CheckStroke");
}

GMOvCheckICCDiffOutputIntent::~GMOvCheckICCDiffOutputIntent() = default;
