/*
 * Lets the user take one part of the graphics state from the selected elements and store it in the
 * visitor's settings. A selection source from the host tells the pane of changes through Changed;
 * GrabTest then compares the elements and keeps the first one's state in mExample.
 * GrabButtonClicked copies the chosen part from mExample, so a test must have run before a grab.
 * Without a source there is no grab button, and the pane just shows whether a part is held.
 */
#include "ui/fix-action-panes/GMOvChangeExtGState.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOHalftone.h"
#include "model/elements/GOElement.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionValues.h"
#include "pdf/objects/GAObjectValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvSelectionSource.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kExtGStateTitle = 471861;
// Used in two ways: as the number of the whole list for the combo box and, with the type added, as
// the number of a single part, so type 2 reads 471852.
constexpr int32_t kExtGStateFirstPart = 471850; // "black generation" ... "undercolor removal"
constexpr int32_t kExtGStateGrabbed = 471862;
constexpr int32_t kExtGStateNotGrabbed = 471863;
constexpr int32_t kExtGStateGrab = 471864;

// These values are the positions in the combo box and the indices of the two key tables below, so
// the order must be the same in all of them.
enum : int32_t {
    kExtGStateBlackGeneration = 0,
    kExtGStateHalftone = 1,
    kExtGStateTransfer = 2,
    kExtGStateUndercolorRemoval = 3,
};

// The flag setting that tells whether the part was grabbed, and the value setting of the part.
const char* const kExtGStateFlags[] = {"HasBG", "HasHT", "HasTR", "HasUCR"};
const char* const kExtGStateValues[] = {"ObjBG", "ObjHT", "ObjTR", "ObjUCR"};

// Two missing functions count as equal, a missing and a present one do not. Otherwise the PDF
// objects are compared by content, so separate objects with equal content match.
bool ExtGStateSameFunction(const GOFunction* a, const GOFunction* b) {
    if (!a || !b)
        return a == b;
    return a->GetPDFObject().IsEquivalent(b->GetPDFObject());
}

bool ExtGStateSameHalftone(const GOHalftone* a, const GOHalftone* b) {
    if (!a || !b)
        return a == b;
    return a->GetPDFObject().IsEquivalent(b->GetPDFObject());
}

// The part of the example that a grab takes, as the settings hold it.
GSharedObject<GValueImp> ExtGStateFunctionCopy(GOFunction* function) {
    // Stays empty when the example has no function; the value returned then holds an empty pointer
    // of the right type, so "none" can be grabbed as well.
    GSharedObject<GOFunction> copy;
    if (function) {
        // The setting gets a clone of its own and does not share the function object with
        // mExample.
        GOCloneStrategyShallow shallow;
        copy = GSharedObject<GOFunction>(function->Clone(shallow));
    }
    return GSharedObject<GValueImp>(new GConcreteValueImp<GSharedObject<GOFunction>>(copy));
}

// The stored type is the one deduced from the argument, and readers must ask for exactly that:
// passing true stores a bool, which UpdateTexts reads back as a bool.
template <typename T>
GSharedObject<GValueImp> ExtGStateValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

GMOvChangeExtGState::GMOvChangeExtGState(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mGrab(nullptr), mSource(nullptr), mOwnsSource(false) {
    if (GOVPaneObjectHook* hook = GetPreviewWidgetHook()) {
        bool owned = false;
        // The cast is not checked, so the host's hook has to deliver a GMOvSelectionSource or
        // null.
        mSource = static_cast<GMOvSelectionSource*>(hook->MakeObject(owned));
        mOwnsSource = mSource && owned;
    }
    auto* title = new QLabel(GetLocalizedQString(kExtGStateTitle), this);
    mType = new QComboBox(this);
    mType->addItems(GetLocalizedQStringList(kExtGStateFirstPart));
    mState = new QLabel(this);
    mState->setObjectName(QStringLiteral("State"));
    // The button exists exactly when a source does, so code that has tested mSource may use mGrab.
    if (mSource) {
        mGrab = new QPushButton(this);
        mGrab->setObjectName(QStringLiteral("Grab"));
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(title);
    typeRow->addWidget(mType);
    typeRow->addStretch(1);
    column->addLayout(typeRow);
    column->addWidget(mState);
    if (mGrab) {
        auto* grabRow = new QHBoxLayout;
        grabRow->addWidget(mGrab);
        grabRow->addStretch(1);
        column->addLayout(grabRow);
    }
    column->addStretch(1);

    GDict<int32_t, int32_t> parts;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Type"), mType,
                                             MakeIndexValueMap(parts, mType->count(), 0)));
    // The slot is connected at the end of the constructor, so the texts for the restored type have
    // to be set by hand.
    UpdateTexts(mType->currentIndex());
    if (mSource) {
        // Attaching reports later changes; the selection that exists already is tested here.
        mGrab->setEnabled(GrabTest(mType->currentIndex()));
        mSource->Attach(this, 0);
        connect(mGrab, SIGNAL(clicked()), this, SLOT(GrabButtonClicked()));
    }
    connect(mType, SIGNAL(currentIndexChanged(int)), this,
            SLOT(TypePopupMenuSelectionChanged(int)));
}

GMOvChangeExtGState::~GMOvChangeExtGState() {
    if (mSource) {
        // Comes before the delete, and is needed for a borrowed source too: it lives on and must
        // not keep a pointer to a pane that is gone.
        mSource->Detach(this);
        if (mOwnsSource)
            delete mSource;
    }
}

void GMOvChangeExtGState::Changed(Subject* subject) {
    if (mSource && subject == mSource)
        mGrab->setEnabled(GrabTest(mType->currentIndex()));
}

void GMOvChangeExtGState::TypePopupMenuSelectionChanged(int inIndex) {
    UpdateTexts(inIndex);
}

void GMOvChangeExtGState::UpdateTexts(int32_t type) {
    const QString part = GetLocalizedQString(kExtGStateFirstPart + type);
    if (mGrab)
        mGrab->setText(GetLocalizedQString(kExtGStateGrab).arg(part));
    // Keeps the type within the four entries of the key tables; outside them the state text is
    // cleared.
    if (type < 0 || type > 3) {
        mState->clear();
        return;
    }
    const GSharedObject<GValueImp> held =
        GetVisitor() ? GetVisitor()->GetSetting(GBuffer(kExtGStateFlags[type]))
                     : GSharedObject<GValueImp>();
    // The flag must exist even if nothing was grabbed yet: false is a normal state, while a
    // missing flag throws.
    const bool* grabbed = GetValueAs<bool>(held.Get());
    if (!grabbed)
        throw GSimpleException(GException::kGeneral);
    mState->setText(
        GetLocalizedQString(*grabbed ? kExtGStateGrabbed : kExtGStateNotGrabbed).arg(part));
}

// Tells whether the selected elements agree on the given part, and leaves the first element's
// graphics state in mExample for a later grab. A single element passes without any comparison.
bool GMOvChangeExtGState::GrabTest(int32_t type) {
    GSmartPtr<GOObjectTable> selection;
    bool owned = false;
    mSource->CopySelection(selection, owned, GODocument::ScratchDocument());
    if (selection.IsNull())
        return false;
    bool found = false;
    GTable<GSharedObject<GOFunction>> exampleTransfers;
    mExample.GetTransferFunctions(exampleTransfers);
    for (int32_t i = 0; i < selection->GetCount(); ++i) {
        const GOObject* object = selection->GetAt(i);
        // Other kinds of object are skipped and do not spoil the result; the check also makes the
        // static cast below valid.
        if (!object || !object->GetKindSet().Intersects(GOObjectKindSet(GOElement::kKind)))
            continue;
        const auto* element = static_cast<const GOElement*>(object);
        // The first element becomes the example, so comparing starts with the second. The table of
        // transfer functions is read again because the example has just changed.
        if (!found) {
            element->FillGraphicsState(mExample);
            mExample.GetTransferFunctions(exampleTransfers);
            found = true;
            continue;
        }
        switch (type) {
        case kExtGStateBlackGeneration:
            if (!ExtGStateSameFunction(mExample.GetBlackGeneration(),
                                       element->GetBlackGeneration()))
                return false;
            break;
        case kExtGStateUndercolorRemoval:
            if (!ExtGStateSameFunction(mExample.GetUndercolorRemoval(),
                                       element->GetUndercolorRemoval()))
                return false;
            break;
        case kExtGStateHalftone:
            if (!ExtGStateSameHalftone(mExample.GetHalftone(), element->GetHalftoneObject()))
                return false;
            break;
        case kExtGStateTransfer: {
            GTable<GSharedObject<GOFunction>> transfers;
            element->GetTransferFunctions(transfers);
            // Checked first, since the loop uses one index for both tables.
            if (transfers.GetCount() != exampleTransfers.GetCount())
                return false;
            for (int32_t k = 0; k < transfers.GetCount(); ++k)
                if (!ExtGStateSameFunction(exampleTransfers[k].Get(), transfers[k].Get()))
                    return false;
            break;
        }
        default:
            break;
        }
    }
    // False for a selection without elements, where nothing was put into mExample in this run.
    return found;
}

void GMOvChangeExtGState::GrabButtonClicked() {
    GOVisitorBase* visitor = GetVisitor();
    const int32_t type = mType->currentIndex();
    if (!visitor || type < 0 || type > 3)
        return;
    switch (type) {
    case kExtGStateBlackGeneration:
        visitor->SetSetting(GBuffer(kExtGStateValues[type]),
                            ExtGStateFunctionCopy(mExample.GetBlackGeneration()));
        break;
    case kExtGStateUndercolorRemoval:
        visitor->SetSetting(GBuffer(kExtGStateValues[type]),
                            ExtGStateFunctionCopy(mExample.GetUndercolorRemoval()));
        break;
    case kExtGStateHalftone: {
        // The halftone is stored as its PDF object, unlike the functions; with no halftone a
        // default GAObject takes its place.
        const GOHalftone* halftone = mExample.GetHalftone();
        visitor->SetSetting(GBuffer(kExtGStateValues[type]),
                            ExtGStateValue(halftone ? halftone->GetPDFObject() : GAObject()));
        break;
    }
    // The range check above leaves just the transfer functions for this branch; they are stored
    // together as one table.
    default: {
        GTable<GSharedObject<GOFunction>> transfers;
        mExample.GetTransferFunctions(transfers);
        visitor->SetSetting(GBuffer(kExtGStateValues[type]), ExtGStateValue(transfers));
        break;
    }
    }
    // Set after the value, so the flag does not announce a part that is not there yet; the single
    // commit then covers both.
    visitor->SetSetting(GBuffer(kExtGStateFlags[type]), ExtGStateValue(true));
    CommitVisitorSettings();
    // Reads the flag back from the visitor, so the text shows what was stored.
    UpdateTexts(type);
}
