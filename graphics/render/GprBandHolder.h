#pragma once

class GprRaster;

// A rendered band and whether the holder owns it.
class GprBandHolder {
public:
    GprBandHolder() = default;
    ~GprBandHolder();
    GprBandHolder(const GprBandHolder&) = delete;
    GprBandHolder& operator=(const GprBandHolder&) = delete;

    // Takes the other's raster and flag; the other keeps its pointer but gives up ownership
    // when this holder now owns the raster. A raster this holder owned before is deleted unless
    // it is the same one.
    void MoveFrom(GprBandHolder& other);
    // Stores the raster as owned; the previous one is deleted when owned and different.
    void Reset(GprRaster* raster);
    // Hands the raster over: the flag is cleared, the pointer stays.
    GprRaster* Release();

    GprRaster* Get() const { return mRaster; }
    bool IsOwned() const { return mOwned; }

private:
    bool mOwned = false;
    GprRaster* mRaster = nullptr;
};
