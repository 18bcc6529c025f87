#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// Selects the images of one bit depth (bits per component). The bit-depth check carries it and
// keeps its setting here; it is never registered and has no visitor id of its own.
class GOVSelectBitsPerChannel : public GOVDefaultSelect {
public:
    enum : int32_t { kBitsTag = 1 };

    explicit GOVSelectBitsPerChannel(int32_t bitsPerChannel);
    GOVSelectBitsPerChannel(const GOVSelectBitsPerChannel& other);
    ~GOVSelectBitsPerChannel() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectInlineImage(GOInlineImage* inlineImage) override;
    bool SelectImage(GOImage* image) override;

    int32_t GetBitsPerChannel() const { return mBitsPerChannel; }

private:
    int32_t mBitsPerChannel;
};
