#pragma once

#include "core/containers/GSubjectT.h"
#include "core/memory/GNonCopyable.h"

#include <cstdint>
#include <memory>

class GOForm;
template <typename T>
class GRectBase;

// The observable holder of a small preview content drawn with the document model itself: a form
// with the box (0, 0, 1, 1) in the process-wide scratch document, owned here. The preview widget
// observes the contents, renders them on message 10 and tells them its pixel size.
class GORenderingContents : public GNonCopyable, public GSubjectT<> {
public:
    enum : int32_t {
        kContentsChanged = 10,
        kContentsDestroyed = 11,
    };
    // The scratch document is missing (outside the document model's start and end).
    static constexpr int32_t kNoScratchDocument = 1112041;

    // Raises kNoScratchDocument without a scratch document.
    GORenderingContents();
    // Unless notifications are blocked, every observer hears message 11 first.
    ~GORenderingContents() override;

    // The widget's pixel rectangle (left, top, right, bottom).
    virtual void SetSize(const GRectBase<int32_t>& rect) = 0;

    GOForm* GetForm() const { return mForm.get(); }

private:
    std::unique_ptr<GOForm> mForm;
};
