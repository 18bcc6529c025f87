/*
 * Ties a list tab to its tool: it observes the tool, hands each hint to the subclass's
 * ToolChanged, and packs font pointers into variants for use as item data.
 */
#include "ui/GovFontPickerSubTab.h"

#include "ui/GovFontFilter.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerTool.h"

#include <QMetaType>
#include <QVariant>

Q_DECLARE_METATYPE(GotFont*)

int RegisterGotFontMetaType() {
    static const int kId = qRegisterMetaType<GotFont*>("GotFont*");
    return kId;
}

// Ownership must be read before Release takes the tool out of the handle. The members are
// initialised in the order of their declaration, so mOwnsTool has to stay declared before mTool.
GovFontPickerSubTab::GovFontPickerSubTab(QWidget* parent, GAutoPtr<GotFontPickerTool>& tool)
    : QWidget(parent), mOwnsTool(tool.IsOwner()), mTool(tool.Release()) {
    mTool->Attach(this, 0);
}

GovFontPickerSubTab::~GovFontPickerSubTab() {
    // Detaching comes first, while the tool surely exists; a tool the tab does not own lives on
    // and must not notify a destroyed tab.
    mTool->Detach(this);
    if (mOwnsTool)
        delete mTool;
}

void GovFontPickerSubTab::Update(GSubjectT<>* /*subject*/, int32_t hint) {
    ToolChanged(hint);
}

void GovFontPickerSubTab::Changed(GSubjectT<>* /*subject*/) {}

bool GovFontPickerSubTab::Accepts(const GotFont& font) const {
    return !mFilter || mFilter->Matches(font);
}

QVariant GovFontPickerSubTab::FontVariant(GotFont* font) {
    RegisterGotFontMetaType();
    return QVariant::fromValue(font);
}

GotFont* GovFontPickerSubTab::FontFromVariant(const QVariant& value) {
    const int id = RegisterGotFontMetaType();
    if (value.userType() == id)
        return value.value<GotFont*>();
    // convert changes the variant in place, so it works on a copy.
    QVariant converted(value);
    return converted.convert(id) ? converted.value<GotFont*>() : nullptr;
}
