/*
 * Ties one colour pane to a main key for the whole colour and nine keys for its components. The
 * index alone links a component's field to its key, so Connect, GetKeyForWidget and WriteToVisitor
 * all depend on the order set in the constructor. Reading uses the main key only, while writing
 * publishes the colour under all ten.
 */
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "model/elements/GOColorSpecValue.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QByteArray>

// The array must list the keys in the order of the pane's fields, gray at 0 through tint at 8;
// swapping two would bind a variable to the wrong component.
GalvColorPaneHandler::GalvColorPaneHandler(const GBuffer& key, const GBuffer& grayKey,
                                           const GBuffer& redKey, const GBuffer& greenKey,
                                           const GBuffer& blueKey, const GBuffer& cyanKey,
                                           const GBuffer& magentaKey, const GBuffer& yellowKey,
                                           const GBuffer& blackKey, const GBuffer& tintKey,
                                           GMOvMutatorColorPane* widget)
    : GalvPaneHandler(key, widget),
      mPane(widget), mComponentKeys{grayKey,    redKey,    greenKey, blueKey, cyanKey,
                                    magentaKey, yellowKey, blackKey, tintKey} {}

GalvColorPaneHandler::~GalvColorPaneHandler() = default;

void GalvColorPaneHandler::Connect(GMOvVisitorPane* pane) {
    QObject::connect(mPane, SIGNAL(ValueChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
    // The loop also indexes mComponentKeys, so the pane's component count must not exceed the
    // array's nine.
    for (int32_t i = 0; i < GMOvMutatorColorPane::kComponentCount; ++i)
        ConnectField(mPane->GetField(i), pane, mComponentKeys[i]);
}

void GalvColorPaneHandler::ConnectField(GvvLineEditWithVariable* field, GMOvVisitorPane* pane,
                                        const GBuffer& key) {
    if (key.Length() == 0)
        return;
    ConnectVariableWidget(pane, key, field, field, field);
    // Numeric variables only.
    field->SetResultType(0);
}

void GalvColorPaneHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    RequireType(visitor, GConcreteValueImp<GOColorSpec>::kType);
    const GOColorSpec* colour = GetValueAs<GOColorSpec>(visitor->GetSetting(GetKey()).Get());
    mPane->SetValue(*colour);
}

void GalvColorPaneHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    // Passed on in array order: k[0] is gray, k[1] to k[3] red, green and blue, k[4] to k[7] cyan,
    // magenta, yellow and black, and k[8] tint.
    const GBuffer* const k = mComponentKeys;
    visitor->PublishColorSetting(GetKey(), k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8],
                                 mPane->GetValue());
}

bool GalvColorPaneHandler::GetKeyForWidget(const QObject* sender, GBuffer& key) const {
    // The base class gets the first say; only a sender it does not know is compared with the
    // component fields.
    if (GalvPaneHandler::GetKeyForWidget(sender, key))
        return true;
    for (int32_t i = 0; i < GMOvMutatorColorPane::kComponentCount; ++i) {
        if (sender == mPane->GetField(i)) {
            key = mComponentKeys[i];
            return true;
        }
    }
    return false;
}

// With the key "Fill" the colour itself goes under "Fill" and its gray part under "Fill_Gray". The
// handler is created with new and returned as a plain pointer.
GalvColorPaneHandler* MakeColorPaneHandler(const char* key, GMOvMutatorColorPane* widget) {
    const QByteArray base(key);
    const auto part = [&base](const char* suffix) { return GBuffer((base + suffix).constData()); };
    return new GalvColorPaneHandler(GBuffer(key), part("_Gray"), part("_Red"), part("_Green"),
                                    part("_Blue"), part("_Cyan"), part("_Magenta"), part("_Yellow"),
                                    part("_Black"), part("_Tint"), widget);
}
