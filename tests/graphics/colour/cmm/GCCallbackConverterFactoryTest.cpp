/*
 * Checks that a converter factory hands conversions to one callback shared by its converters. The
 * test makes one converter through each of two factory calls, then runs both with no callback, a
 * failing one and a succeeding one. The callback records what it read from the request, so the
 * test can tell that the target space and black-point flag arrived.
 */
#include "graphics/colour/cmm/GCCallbackConverterFactory.h"

#include "graphics/colour/GCColorSpace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CCallbackConverterFactoryHandle = GSharedObject<GCICCProfile>;

// Answers with its result and, on success, the request's intent once per input value.
class RecordingCallback : public GCCallbackChangeColor {
public:
    explicit RecordingCallback(int32_t result) : mResult(result) {}
    int32_t ChangeColor(const GCConversionRequest& request, const GTable<double>& input,
                        GTable<double>& output) override {
        mTargetType = request.GetTarget().GetColorSpace().GetType();
        mBlackPoint = request.GetBlackPointCompensation();
        output.RemoveAll();
        for (int32_t i = 0; i < input.GetCount(); ++i)
            output.Append(request.GetIntent());
        // The output is filled before this return, so a nonzero result must fail the conversion
        // even though values are present.
        return mResult;
    }
    int32_t mResult;
    int32_t mTargetType = 0;
    bool mBlackPoint = false;
};

TEST(GCCallbackConverterFactoryTest, EveryConversionGoesToTheCallback) {
    GCCallbackConverterFactory factory;
    EXPECT_EQ(factory.GetType(), 4);
    const GCSourceObjectInfo source(GCObjectInfo::kGeneral, GCDeviceRGB(),
                                    CCallbackConverterFactoryHandle());
    GCConversionRequest request(source, GCDeviceCMYK(), CCallbackConverterFactoryHandle(), 3);
    request.SetBlackPointCompensation(true);
    GSmartPtr<GCConverter> iccConverter;
    GSmartPtr<GCConverter> plainConverter;
    factory.CreateICCConverter(iccConverter, request);
    factory.CreateConverter(plainConverter, request);

    RecordingCallback succeeding(0);
    RecordingCallback failing(1);
    const struct {
        const char* name;
        GCCallbackChangeColor* callback;
        bool converts;
    } cases[] = {
        {"no callback installed", nullptr, false},
        {"the callback fails", &failing, false},
        {"the callback succeeds", &succeeding, true},
    };
    for (const auto& c : cases) {
        for (GCConverter* converter : {iccConverter.Get(), plainConverter.Get()}) {
            SCOPED_TRACE(c.name);
            // The cast also gives null for a converter that was not made, so the test stops before
            // the pointer is used.
            ASSERT_NE(dynamic_cast<GCCallbackConverter*>(converter), nullptr);
            // The callback is set after both converters exist, so they must look it up when
            // converting, not when created.
            GCCallbackConverter::SetCallback(c.callback);
            GTable<double> output;
            try {
                converter->Convert(GTable<double>{0.1, 0.2, 0.3}, GCTransferTable(), nullptr,
                                   nullptr, output);
                EXPECT_TRUE(c.converts);
                // Three input values and intent 3 give {3, 3, 3}; comparing vectors checks the
                // count too.
                EXPECT_EQ(std::vector<double>(output.GetElements(),
                                              output.GetElements() + output.GetCount()),
                          (std::vector<double>{3, 3, 3}));
                EXPECT_EQ(succeeding.mTargetType, kGCDeviceCMYK);
                EXPECT_TRUE(succeeding.mBlackPoint);
            } catch (const GCSimpleException& e) {
                EXPECT_FALSE(c.converts);
                EXPECT_EQ(e.GetErrorId(), GCException::kConversionFailed);
            }
        }
    }
    // The callbacks are locals, so the static pointer is cleared before they go out of scope.
    GCCallbackConverter::SetCallback(nullptr);
}

} // namespace
