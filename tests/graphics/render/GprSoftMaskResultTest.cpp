// The values of a soft mask outside its group, and the luminosity of a backdrop colour.
#include "graphics/render/GprSoftMaskResult.h"

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprsoftmaskresulttest {

// y = 1 - x, standing for a /TR that maps 0 to 1.
class Inverting : public GFunction {
public:
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.RemoveAll();
        output.Append(1 - input[0]);
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return 2; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mDomain; }

private:
    GTable<double> mDomain{0.0, 1.0};
};

TEST(GprSoftMaskResultTest, OutsideValuesGoToShapeOrOpacity) {
    Inverting inverting;
    struct Case {
        const char* name;
        double x;
        bool alphaIsShape;
        GFunction* transfer;
        double shape;
        double opacity;
    };
    const Case cases[] = {
        {"alpha mask without transfer: invisible outside", 0, false, nullptr, 1, 0},
        {"a transfer mapping 0 to 1: visible outside", 0, false, &inverting, 1, 1},
        {"alpha is shape", 0, true, nullptr, 0, 1},
        {"luminosity 0.362 into opacity", 0.362, false, nullptr, 1, 0.362},
        {"luminosity 0.362 into shape through the transfer", 0.362, true, &inverting, 0.638, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprSoftMaskResult result;
        GprSoftMaskOutside(c.x, c.alphaIsShape, c.transfer, result);
        EXPECT_NEAR(result.mOutsideShape, c.shape, 1e-12);
        EXPECT_NEAR(result.mOutsideOpacity, c.opacity, 1e-12);
    }
}

TEST(GprSoftMaskResultTest, BackdropLuminosityByComponentCount) {
    struct Case {
        std::vector<double> components;
        double luminosity;
    };
    const Case cases[] = {
        {{0.25}, 0.25},
        // 0.2 x 0.3 + 0.4 x 0.59 + 0.6 x 0.11
        {{0.2, 0.4, 0.6}, 0.362},
        // (1 - k) x ((1 - c) 0.3 + (1 - m) 0.59 + (1 - y) 0.11)
        {{0.1, 0.2, 0.3, 0.5}, 0.5 * (0.9 * 0.3 + 0.8 * 0.59 + 0.7 * 0.11)},
        {{0, 0, 0, 0}, 1.0},
        {{}, 0},
        {{0.5, 0.5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components.size());
        GTable<double> components;
        for (double v : c.components)
            components.Append(v);
        EXPECT_NEAR(GprBackdropLuminosity(components), c.luminosity, 1e-12);
    }
}

TEST(GprSoftMaskResultTest, DefaultIsNoMask) {
    const GprSoftMaskResult result;
    EXPECT_EQ(result.mMask.Get(), nullptr);
    EXPECT_EQ(result.mOutsideShape, 1);
    EXPECT_EQ(result.mOutsideOpacity, 1);
}

} // namespace gprsoftmaskresulttest
