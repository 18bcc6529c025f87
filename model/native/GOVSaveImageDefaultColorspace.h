#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

class GOResource;

// Gives images of the chosen families (by their base space's component count: 4 CMYK, 3 RGB,
// 1 Gray) back the colour space they had before a default space replaced it. Every image that
// draws an XObject already given back receives the same new XObject. Internal: no visitor id.
class GOVSaveImageDefaultColorspace : public GOVDefault {
public:
    GOVSaveImageDefaultColorspace(bool cmyk, bool rgb, bool gray);
    ~GOVSaveImageDefaultColorspace() override;

    void VisitImage(GOImage* image) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    bool mCMYK;
    bool mRGB;
    bool mGray;
    GDict<GOResource*, GSharedObject<GOResource>> mReplacements;
};
