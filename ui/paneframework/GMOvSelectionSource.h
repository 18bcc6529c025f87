#pragma once

#include "core/containers/GSubjectT.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "model/GOObjectTable.h"

#include <cstdint>

class GODocument;
class GOVGrabbedTextInfo;

// The current selection of a host's document view, which panes may take example values from.
// Attached observers get Changed with the source when the selection changes. The preview-widget
// hook makes one; this program installs no hook.
class GMOvSelectionSource : public GSubjectT<> {
public:
    GMOvSelectionSource();
    ~GMOvSelectionSource() override;

    void Attach(Observer* observer, int32_t priority) override;
    void Detach(Observer* observer) override;
    // The number of selected objects.
    virtual int32_t GetCount() const = 0;
    // A copy of the selected objects made for the document context; owned tells whether the
    // caller owns the copy.
    virtual void CopySelection(GSmartPtr<GOObjectTable>& out, bool& owned, GODocument* context) = 0;
    virtual bool HasText() const = 0;
    // A copy of the selected text, in the counted handle the add-page-number action's sample
    // setting holds.
    virtual void CopyText(GSharedObject<GOVGrabbedTextInfo>& out) = 0;
};
