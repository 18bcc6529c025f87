#pragma once

#include "model/resources/GOImageFilter.h"

#include <memory>

// A stage with one upstream stage, which it owns. Everything but Clone and the pixel work of
// a derived stage is the upstream's answer.
class GOImageChainingFilter : public GOImageFilter {
public:
    // Takes the upstream over; none is allowed until SetUpstream gives one.
    explicit GOImageChainingFilter(std::unique_ptr<GOImageFilter> upstream);
    // Over a clone of the other's upstream (none when it has none).
    GOImageChainingFilter(const GOImageChainingFilter& other);
    ~GOImageChainingFilter() override;

    // Asking a stage without upstream raises GOSimpleException 1116020.
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    int32_t GetComponentCount() override;
    int32_t GetBitsPerComponent() override;
    GOColorSpaceResource* GetColorSpace() override;
    bool IsStencilMask() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    void Rewind() override;
    bool LeavesSamplesUnchanged() override;

    // Takes the new upstream over and deletes the old one; handing in the stage already held
    // changes nothing.
    virtual void SetUpstream(std::unique_ptr<GOImageFilter> upstream);
    // True: a stage that works on each colour alone may run over a palette instead of the
    // samples. Stages that look at positions answer false.
    virtual bool CanFilterPalette();

    // Borrowed; null before an upstream is set.
    GOImageFilter* GetUpstream() const { return mUpstream.get(); }

protected:
    // The upstream, or GOSimpleException 1116020 without one.
    GOImageFilter& Upstream();

private:
    std::unique_ptr<GOImageFilter> mUpstream;
};
