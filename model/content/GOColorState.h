#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorSpec.h"

#include <cstdint>
#include <memory>
#include <utility>

class GOCloneStrategy;
class GOColorSpaceResource;
class GOColorValue;

// The colour part of a graphics state: the stroke and the fill colour. Shared by the states of
// many elements; a holder that wants to change a shared part clones it first.
class GOColorState : public GRefCount, public GFastAllocatable {
public:
    // Both colours in the object factory's shared DeviceGray space, each with a tint 0 of its
    // own; without a factory (before the model's start) both without space and value.
    GOColorState();
    ~GOColorState() override;
    GOColorState& operator=(const GOColorState&) = delete;

    // A copy whose colour spaces are those the strategy answers for these.
    virtual GSharedObject<GOColorState> Clone(GOCloneStrategy& strategy) const;

    const GOColorSpec& GetStrokeColor() const { return mStroke; }
    const GOColorSpec& GetFillColor() const { return mFill; }

    // The space with its initial colour.
    void SetStrokeColorSpace(GOColorSpaceResource* space);
    void SetFillColorSpace(GOColorSpaceResource* space);
    // The colour spec's space and a clone of its value.
    void SetStrokeColor(const GOColorSpec& color);
    void SetFillColor(const GOColorSpec& color);
    // The current space's own copy of the value.
    void SetStrokeColorValue(const GOColorValue& value);
    void SetFillColorValue(const GOColorValue& value);
    // The space and the value itself, as the space adopts it: what SetStrokeColor and
    // SetFillColor make of a colour spec of the two, without a copy of the value.
    void TakeStrokeColor(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value) {
        mStroke.Assign(space, std::move(value));
    }
    void TakeFillColor(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value) {
        mFill.Assign(space, std::move(value));
    }
    // The space with a device value of the components, written into the value held where it is
    // of that space and kind (GOColorSpec::AssignDeviceComponents).
    void SetStrokeDeviceComponents(GOColorSpaceResource* space, const double* components,
                                   int32_t count) {
        mStroke.AssignDeviceComponents(space, components, count);
    }
    void SetFillDeviceComponents(GOColorSpaceResource* space, const double* components,
                                 int32_t count) {
        mFill.AssignDeviceComponents(space, components, count);
    }

private:
    GOColorState(const GOColorState& other, GOCloneStrategy& strategy);

    static void ResetToDefault(GOColorSpec& color, GOColorSpaceResource* space);

    GOColorSpec mStroke;
    GOColorSpec mFill;
};
