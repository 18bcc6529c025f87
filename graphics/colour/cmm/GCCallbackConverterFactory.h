#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"

#include <cstdint>

// What a host installs to take over every colour conversion of the callback factory.
class GCCallbackChangeColor {
public:
    virtual ~GCCallbackChangeColor();
    // 0 for success; output is the host's to size and fill.
    virtual int32_t ChangeColor(const GCConversionRequest& request, const GTable<double>& input,
                                GTable<double>& output) = 0;
};

// Hands each conversion to the process-wide callback, with a copy of the request it was made
// for.
class GCCallbackConverter : public GCConverter {
public:
    explicit GCCallbackConverter(const GCConversionRequest& request);
    ~GCCallbackConverter() override;

    // Throws GCSimpleException kConversionFailed when no callback is installed or it fails.
    void Convert(const GTable<double>& input, const GCTransferTable& transfer,
                 GFunction* undercolorRemoval, GFunction* blackGeneration,
                 GTable<double>& output) override;
    bool HasEffect(const GCTransferTable&) override { return true; }

    // The callback is borrowed and must stay until it is replaced or removed (null); none is
    // installed at first.
    static void SetCallback(GCCallbackChangeColor* callback);
    static GCCallbackChangeColor* GetCallback();

private:
    GCConversionRequest mRequest;
};

// The factory of engine type 4: every converter, ICC or not, is a callback converter.
class GCCallbackConverterFactory : public GCConverterFactory {
public:
    int32_t GetType() const override { return 4; }
    void CreateConverter(GSmartPtr<GCConverter>& out, const GCConversionRequest& request) override;
    void CreateICCConverter(GSmartPtr<GCConverter>& out,
                            const GCConversionRequest& request) override;
};
