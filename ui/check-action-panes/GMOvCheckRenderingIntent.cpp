/*
 * Joins two popups bound through handlers, object kind and condition, with a third for the intent
 * that the pane reads and writes itself, because that setting holds a name and not a number. The
 * constructor fills the popups, shows the stored intent, sets the enabling and then connects the
 * slots. From then on a new condition updates the enabling, while a new intent is written to the
 * visitor and committed.
 */
#include "ui/check-action-panes/GMOvCheckRenderingIntent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shared by the constructor, which reads the setting, and the slot, which writes it; both must use
// the same key.
const GBuffer kCheckRenderingIntentKey("RenderingIntent");
// "Absolute colorimetric" to "Saturation".
constexpr int32_t kCheckRenderingIntentItems = 405271;
constexpr int32_t kCheckRenderingIntentLabel = 405316;
// The position in this array is also the item index in the intent popup, so its order must match
// the localized list. Two index checks rely on there being four names.
const char* const kCheckRenderingIntentNames[] = {"AbsoluteColorimetric", "RelativeColorimetric",
                                                  "Perceptual", "Saturation"};

// One popup item: the text it shows and the number stored for it.
struct CheckRenderingIntentItem {
    int32_t textId;
    int32_t value;
};

// The object kinds; "Paths or text" is the two bits together.
const CheckRenderingIntentItem kCheckRenderingIntentPurposes[] = {
    {405281, 0x800}, {405282, 0x4000}, {405283, 0x8000}, {405290, 0x4800}, {405284, 0x4FFC00}};
// The conditions; the stored codes are not in item order.
const CheckRenderingIntentItem kCheckRenderingIntentConditions[] = {
    {405310, 6969}, {405311, 6971}, {405312, 6970}, {405313, 6972}, {405314, 6973}, {405315, 6974}};

// Adds one item per table entry and returns the map from item index to stored number. N is deduced
// from the table, so a new entry needs no count changed here. The combo has to be empty on entry,
// since the map counts from 0.
template <size_t N>
GDict<int32_t, int32_t> FillCheckRenderingIntentCombo(QComboBox* combo,
                                                      const CheckRenderingIntentItem (&items)[N]) {
    GDict<int32_t, int32_t> values(5);
    for (size_t i = 0; i < N; ++i) {
        combo->addItem(GetLocalizedQString(items[i].textId));
        values.Set(int32_t(i), items[i].value);
    }
    return values;
}

// The item of a stored name; the empty name shows the first intent.
int CheckRenderingIntentIndex(const GBuffer& name) {
    if (name.IsEmpty())
        return 0;
    for (int i = 0; i < 4; ++i) {
        if (name == GBuffer(kCheckRenderingIntentNames[i]))
            return i;
    }
    // A name outside the table gives -1, which leaves the popup with no item selected.
    return -1;
}

} // namespace

GMOvCheckRenderingIntent::GMOvCheckRenderingIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mObjects = new QComboBox(this);
    const GDict<int32_t, int32_t> purposes =
        FillCheckRenderingIntentCombo(mObjects, kCheckRenderingIntentPurposes);
    mCondition = new QComboBox(this);
    const GDict<int32_t, int32_t> conditions =
        FillCheckRenderingIntentCombo(mCondition, kCheckRenderingIntentConditions);
    mIntent = new QComboBox(this);
    mIntent->setObjectName(QStringLiteral("RenderingIntent"));
    // A single text id yields the whole list of items, which must hold the four intents in the
    // order of the names above.
    mIntent->addItems(GetLocalizedQStringList(kCheckRenderingIntentItems));
    mIntentLabel = new QLabel(GetLocalizedQString(kCheckRenderingIntentLabel), this);
    mIntentLabel->setObjectName(QStringLiteral("RenderingIntentLabel"));

    auto* first = new QHBoxLayout;
    first->addWidget(mObjects);
    first->addWidget(mCondition);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(mIntent);
    second->addWidget(mIntentLabel);
    second->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(first);
    column->addLayout(second);
    column->addStretch(1);
    // Italian says it before the intent.
    if (GetCurrentLanguage() == GString("itIT"))
        mIntentLabel->setVisible(false);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Purpose"), mObjects, purposes));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), mCondition, conditions));

    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(kCheckRenderingIntentKey) : GSharedObject<GValueImp>();
    const GBuffer* name = GetValueAs<GBuffer>(held.Get());
    // A setting that cannot be read as a GBuffer ends the construction here. An empty name is
    // different: it is accepted and shown as the first intent.
    if (!name)
        throw GSimpleException(GException::kGeneral);
    // Done before the signals are connected, so that showing the stored intent does not write it
    // back and commit.
    mIntent->setCurrentIndex(CheckRenderingIntentIndex(*name));
    // The condition slot is not connected yet, so the first enabling has to be set by hand.
    UpdateIntentEnabling();

    connect(mCondition, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_ConditionSelectionChanged(int)));
    connect(mIntent, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_RenderingTypeSelectionChanged(int)));
}

GMOvCheckRenderingIntent::~GMOvCheckRenderingIntent() = default;

void GMOvCheckRenderingIntent::UpdateIntentEnabling() {
    // "must use some", "must not use any", "must use a standard" and "may not use a standard"
    // name no intent.
    const int condition = mCondition->currentIndex();
    // Items 0 and 2 keep the intent enabled, and so does -1, the index of a popup without a
    // selection. The test goes by item position, not by the stored codes, so reordering the
    // conditions table means changing it too.
    const bool enabled = condition != 1 && condition != 3 && condition != 4 && condition != 5;
    mIntent->setEnabled(enabled);
    mIntentLabel->setEnabled(enabled);
}

void GMOvCheckRenderingIntent::PopupMenu_ConditionSelectionChanged(int) {
    UpdateIntentEnabling();
}

void GMOvCheckRenderingIntent::PopupMenu_RenderingTypeSelectionChanged(int inIndex) {
    GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    // Index 2 gives "Perceptual". An index outside 0 to 3, such as -1 for no selection, stores the
    // empty name, which is shown as the first intent when it is read again.
    const GBuffer name =
        inIndex >= 0 && inIndex < 4 ? GBuffer(kCheckRenderingIntentNames[inIndex]) : GBuffer();
    visitor->SetSetting(kCheckRenderingIntentKey,
                        GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(name)));
    // No handler stands behind this popup, so the pane has to commit the change itself.
    CommitVisitorSettings();
}
