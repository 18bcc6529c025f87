#pragma once

#include "core/containers/GSubjectT.h"
#include "core/memory/GSmartPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

class GODocument;
class GOObject;
class GOVGrabbedTextInfo;

// A copy of selected objects; it owns them. An entry may be empty.
class GOObjectTable {
public:
    GOObjectTable();
    GOObjectTable(const GOObjectTable&) = delete;
    GOObjectTable& operator=(const GOObjectTable&) = delete;
    ~GOObjectTable();

    void Append(GOObject* object);
    int32_t GetCount() const { return static_cast<int32_t>(mObjects.size()); }
    GOObject* GetAt(int32_t index) const { return mObjects[static_cast<size_t>(index)].get(); }

private:
    std::vector<std::unique_ptr<GOObject>> mObjects;
};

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
    // A copy of the selected text.
    virtual void CopyText(GSmartPtr<GOVGrabbedTextInfo>& out) = 0;
};
