#pragma once

#include "fonts/management/GFFileIterator.h"

#include <memory>

// The source of the fonts installed on the machine; the platform layer knows where they are.
class GFSystemFontIteratorDS : public GFFileIterator {
public:
    GFSystemFontIteratorDS();
    ~GFSystemFontIteratorDS() override;

    bool Next(GPathName& path) override;
    void Rewind() override;

private:
    std::unique_ptr<GFFileIterator> mImp;
};
