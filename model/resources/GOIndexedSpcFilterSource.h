#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOImageFilter.h"

#include <cstdint>

class GOIndexedSpace;

// The palette of an Indexed space as the head of an image filter chain: one row whose pixels
// are the palette entries in index order, in the base space.
class GOIndexedSpcFilterSource : public GOImageFilter {
public:
    // Keeps a reference to the space. A hival that cannot be read raises GOSimpleException
    // 1112019.
    explicit GOIndexedSpcFilterSource(GOIndexedSpace& space);
    ~GOIndexedSpcFilterSource() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    // The entry count by 1.
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    // The base space's.
    int32_t GetComponentCount() override;
    int32_t GetBitsPerComponent() override { return 8; }
    // The base space, borrowed.
    GOColorSpaceResource* GetColorSpace() override;
    bool IsStencilMask() override { return false; }
    // Up to count entries from the current one; false once all were delivered.
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    void Rewind() override { mPosition = 0; }
    bool LeavesSamplesUnchanged() override { return true; }

private:
    GOIndexedSpcFilterSource(const GOIndexedSpcFilterSource& other) = default;

    GSharedObject<GOIndexedSpace> mSpace;
    int32_t mPosition = 0;
    int32_t mEntryCount = 0;
};
