/*
 * Builds a pane by handing itself, its visitor and a fixed set of text ids and keys to the
 * ocvisibilitylayout functions. Build returns the comparison popup, or null when there is none to
 * watch. Later index changes of that popup go back through WriteComparison with the same terms.
 */
#include "ui/check-action-panes/GMOvCheckOCVisibility.h"

#include "ui/check-action-panes/GMOvOCVisibilityLayout.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckSelectedLayersText = 5203833;
constexpr int32_t kCheckRestrictionsText = 5203830;
constexpr int32_t kCheckChecksText = 5203831;
constexpr int32_t kCheckRestrictToNameText = 494289;
constexpr int32_t kCheckVisibleText = 494282;
constexpr int32_t kCheckFirstVisibilityText = 494283;
constexpr int32_t kCheckPresenceText = 494285;
constexpr int32_t kCheckFirstPresenceText = 494286;

// Made on the first call and kept until the program ends, so Build and each later WriteComparison
// get the same object. The initialiser goes by position: the eight text ids and then the three
// buffers must keep the order of the members of Terms.
const ocvisibilitylayout::Terms& CheckOCVisibilityTerms() {
    static const ocvisibilitylayout::Terms terms{kCheckSelectedLayersText,
                                                 kCheckRestrictionsText,
                                                 kCheckChecksText,
                                                 kCheckRestrictToNameText,
                                                 kCheckVisibleText,
                                                 kCheckFirstVisibilityText,
                                                 kCheckPresenceText,
                                                 kCheckFirstPresenceText,
                                                 GBuffer("Not"),
                                                 GBuffer("CheckVisible"),
                                                 GBuffer("CheckLayersPalette")};
    return terms;
}

} // namespace

GMOvCheckOCVisibility::GMOvCheckOCVisibility(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mComparison(ocvisibilitylayout::Build(this, visitor, CheckOCVisibilityTerms())) {
    // Connected only now, so that showing the stored comparison writes nothing.
    if (mComparison)
        connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
                SLOT(PopupMenu_EqualsSelectionChanged(int)));
}

GMOvCheckOCVisibility::~GMOvCheckOCVisibility() = default;

void GMOvCheckOCVisibility::PopupMenu_EqualsSelectionChanged(int inIndex) {
    // The index is passed on unchecked, and Qt sends -1 when a popup loses its current item.
    ocvisibilitylayout::WriteComparison(this, inIndex, CheckOCVisibilityTerms());
}
