#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class GOColorSpaceResource;
template <typename T>
class GTable;

// One stage of a pull chain over image samples. Pixels travel as doubles: one value per
// component of the stage's colour space, in that space's component ranges, pixel after pixel.
class GOImageFilter {
public:
    virtual ~GOImageFilter();

    // A copy of the stage with copies of the stages before it.
    virtual std::unique_ptr<GOImageFilter> Clone() = 0;
    // Width and height in pixels of the output.
    virtual void GetSize(std::pair<int32_t, int32_t>& size) = 0;
    virtual int32_t GetComponentCount() = 0;
    // The depth the output is to be stored with.
    virtual int32_t GetBitsPerComponent() = 0;
    // The output's colour space, borrowed.
    virtual GOColorSpaceResource* GetColorSpace() = 0;
    virtual bool IsStencilMask() = 0;
    // Replaces the values with those of up to count next pixels; false when no pixel came.
    virtual bool ReadPixels(GTable<double>& values, int32_t count) = 0;
    // Passes over up to count next pixels, as many as ReadPixels would read, and answers how
    // many (0 when none was left); the values serve as scratch and are left undefined. By
    // default the pixels are read into them.
    virtual int32_t SkipPixels(GTable<double>& values, int32_t count);
    // Starts again from the first pixel.
    virtual void Rewind() = 0;
    // True when the samples pass unchanged and only the colour space may differ.
    virtual bool LeavesSamplesUnchanged() = 0;

protected:
    GOImageFilter() = default;
    GOImageFilter(const GOImageFilter&) = default;
    GOImageFilter& operator=(const GOImageFilter&) = delete;
};
