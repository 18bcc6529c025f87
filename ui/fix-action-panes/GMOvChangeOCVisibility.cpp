/*
 * Leaves the controls to the ocvisibilitylayout helpers and supplies the text ids and setting keys
 * they work with. The constructor passes these terms to Build and keeps the combo box it returns.
 * A later change of the index goes through the slot to WriteComparison with the same terms, so
 * building and writing use the same keys.
 */
#include "ui/fix-action-panes/GMOvChangeOCVisibility.h"

#include "ui/check-action-panes/GMOvOCVisibilityLayout.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangeSelectedLayersText = 5203834;
constexpr int32_t kChangeRestrictionsText = 5203830;
constexpr int32_t kChangeChangesText = 5203832;
constexpr int32_t kChangeRestrictToNameText = 494295;
constexpr int32_t kChangeVisibleText = 494202;
constexpr int32_t kChangeFirstVisibilityText = 494203;
constexpr int32_t kChangePresenceText = 494205;
constexpr int32_t kChangeFirstPresenceText = 494206;

// The static is built on the first call and shared by later ones. Its values are matched by
// position, eight text ids and then three keys, so their order matters.
const ocvisibilitylayout::Terms& ChangeOCVisibilityTerms() {
    static const ocvisibilitylayout::Terms terms{kChangeSelectedLayersText,
                                                 kChangeRestrictionsText,
                                                 kChangeChangesText,
                                                 kChangeRestrictToNameText,
                                                 kChangeVisibleText,
                                                 kChangeFirstVisibilityText,
                                                 kChangePresenceText,
                                                 kChangeFirstPresenceText,
                                                 GBuffer("NotContains"),
                                                 GBuffer("ChangeVisible"),
                                                 GBuffer("ChangeLayersPalette")};
    return terms;
}

} // namespace

// Build runs in the initializer list after the base class is constructed, so it already has a
// usable parent widget.
GMOvChangeOCVisibility::GMOvChangeOCVisibility(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mComparison(ocvisibilitylayout::Build(this, visitor, ChangeOCVisibilityTerms())) {
    // Connected only now, so that showing the stored comparison writes nothing.
    if (mComparison)
        connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
                SLOT(PopupMenu_EqualsSelectionChanged(int)));
}

GMOvChangeOCVisibility::~GMOvChangeOCVisibility() = default;

// The string-based connect finds this slot by name and parameter type at run time, so a rename
// here still compiles but breaks the connection.
void GMOvChangeOCVisibility::PopupMenu_EqualsSelectionChanged(int inIndex) {
    ocvisibilitylayout::WriteComparison(this, inIndex, ChangeOCVisibilityTerms());
}
