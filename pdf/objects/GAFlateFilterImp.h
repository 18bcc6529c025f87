#pragma once

#include "pdf/objects/GAFilterImp.h"

#include <cstdint>

// The Flate filter with its predictor parameters.
class GAFlateFilterImp : public GAFilterImp {
public:
    // Predictor 1, columns 1, colours 1, 8 bits, then the dictionary's parameters.
    explicit GAFlateFilterImp(const GADict& parms);
    GAFlateFilterImp(int32_t predictor = 1, int32_t columns = 1, int32_t colors = 1,
                     int32_t bitsPerComponent = 8);
    ~GAFlateFilterImp() override;

    GInStream* CreateEncoder(GInStream& source) override;
    GInStream* CreateEncoder(GInStream* source) override;
    GInStream* CreateDecoder(GInStream& source) override;
    GInStream* CreateDecoder(GInStream* source) override;
    bool IsGeneric() const override;
    int32_t GetFilterType() const override;
    void WriteDecodeParms(const GADict& dict) override;
    // The row parameters are read only when the predictor is above 1.
    void ReadDecodeParms(const GADict& dict) override;
    GAFlateFilterImp* AsFlate() override;

    int32_t GetPredictor() const { return mPredictor; }
    int32_t GetColors() const { return mColors; }
    int32_t GetBitsPerComponent() const { return mBitsPerComponent; }
    int32_t GetColumns() const { return mColumns; }
    void SetColors(int32_t colors) { mColors = colors; }
    void SetBitsPerComponent(int32_t bitsPerComponent) { mBitsPerComponent = bitsPerComponent; }
    void SetColumns(int32_t columns) { mColumns = columns; }

private:
    int32_t mPredictor;
    int32_t mColors;
    int32_t mBitsPerComponent;
    int32_t mColumns;
};
