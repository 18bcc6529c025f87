// The two grey conversions of JPEG 2000 greyscale images: both curves against the sRGB transfer
// functions of IEC 61966-2-1 as Python computes them (srgb_curves.py), their fixed points and
// round trip, empty rows, and clones that read their own upstream chain.
#include "model/native/GOJPXGrey17CreateDataFilter.h"
#include "model/native/GOJPXGrey17SetDataFilter.h"

#include "core/containers/GTable.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/resources/ImageFilterStandIns.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gojpxgrey17datafilterstest {

namespace {

using imagefilterstandins::ValuesFilter;
using GOJPXGrey17DataFiltersTest = GOFactoryFixture;

std::unique_ptr<GOImageFilter> Row(GOColorSpaceResource* gray, const std::vector<double>& values) {
    return std::make_unique<ValuesFilter>(gray, int32_t(values.size()), 1, 1, 8, values);
}

std::vector<double> Converted(GOImageFilter& filter, int32_t count) {
    GTable<double> values;
    EXPECT_TRUE(filter.ReadPixels(values, count));
    return std::vector<double>(values.GetElements(), values.GetElements() + values.GetCount());
}

TEST_F(GOJPXGrey17DataFiltersTest, CurvesFollowTheSRGBTransferFunctions) {
    // Both branches, the joins, the ends and values outside 0 to 1, which are not clamped.
    const std::vector<double> inputs = {-0.25, 0.0,  0.002, 0.0031308, 0.004, 0.04045,
                                        0.05,  0.18, 0.5,   0.73,      1.0,   1.3};
    std::string command =
        std::string("/usr/bin/python3 " QZV_SOURCE_DIR "/tests/model/native/srgb_curves.py");
    for (double v : inputs) {
        std::ostringstream arg;
        arg.precision(17);
        arg << v;
        command += " " + arg.str();
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << output;
    std::istringstream lines(output);
    std::vector<double> linear, encoded;
    for (size_t i = 0; i < inputs.size(); ++i) {
        double l = 0, e = 0;
        ASSERT_TRUE(lines >> l >> e) << output;
        linear.push_back(l);
        encoded.push_back(e);
    }
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    GOJPXGrey17CreateDataFilter create(Row(gray, inputs));
    GOJPXGrey17SetDataFilter set(Row(gray, inputs));
    const std::vector<double> created = Converted(create, 100);
    const std::vector<double> setValues = Converted(set, 100);
    ASSERT_EQ(created.size(), inputs.size());
    ASSERT_EQ(setValues.size(), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("value " + std::to_string(inputs[i]));
        EXPECT_NEAR(created[i], linear[i], 1e-12);
        // The standard's threshold of the encoding is 0.0031308; ours is the exact join of the
        // two branches, 0.0031308049535603713: between them both branches agree to 1e-9.
        EXPECT_NEAR(setValues[i], encoded[i], 1e-9);
    }
}

TEST_F(GOJPXGrey17DataFiltersTest, EndsStayAndTheJoinRoundTrips) {
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    GOJPXGrey17CreateDataFilter create(Row(gray, {0.0, 1.0, 0.04045}));
    const std::vector<double> linear = Converted(create, 3);
    EXPECT_NEAR(linear[0], 0.0, 1e-15);
    EXPECT_NEAR(linear[1], 1.0, 1e-12);
    EXPECT_NEAR(linear[2], 0.0031308, 1e-7);
    GOJPXGrey17SetDataFilter set(Row(gray, {0.0, 1.0, linear[2]}));
    const std::vector<double> encoded = Converted(set, 3);
    EXPECT_NEAR(encoded[0], 0.0, 1e-15);
    EXPECT_NEAR(encoded[1], 1.0, 1e-12);
    EXPECT_NEAR(encoded[2], 0.04045, 1e-7);
    // Pixel order is kept whatever order the values are converted in.
    GOJPXGrey17SetDataFilter chained(
        std::make_unique<GOJPXGrey17CreateDataFilter>(Row(gray, {0.1, 0.5, 0.9})));
    const std::vector<double> back = Converted(chained, 3);
    EXPECT_NEAR(back[0], 0.1, 1e-12);
    EXPECT_NEAR(back[1], 0.5, 1e-12);
    EXPECT_NEAR(back[2], 0.9, 1e-12);
}

TEST_F(GOJPXGrey17DataFiltersTest, AnEmptyRowIsFalse) {
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    GOJPXGrey17CreateDataFilter create(Row(gray, {}));
    GOJPXGrey17SetDataFilter set(Row(gray, {0.5}));
    GTable<double> values;
    values.Append(7.0);
    EXPECT_FALSE(create.ReadPixels(values, 10));
    EXPECT_EQ(values.GetCount(), 0);
    EXPECT_TRUE(set.ReadPixels(values, 10));
    values.Append(7.0);
    EXPECT_FALSE(set.ReadPixels(values, 10));
    EXPECT_EQ(values.GetCount(), 0);
    // Asked for no pixel, the upstream gives no value: false as well.
    GOJPXGrey17CreateDataFilter none(Row(gray, {0.5}));
    EXPECT_FALSE(none.ReadPixels(values, 0));
}

TEST_F(GOJPXGrey17DataFiltersTest, ClonesReadTheirOwnUpstream) {
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    GOJPXGrey17CreateDataFilter create(Row(gray, {0.5, 1.0}));
    GOJPXGrey17SetDataFilter set(Row(gray, {0.5, 1.0}));
    for (GOImageChainingFilter* filter : std::vector<GOImageChainingFilter*>{&create, &set}) {
        std::unique_ptr<GOImageFilter> clone = filter->Clone();
        ASSERT_EQ(Converted(*clone, 2).size(), 2u);
        GTable<double> values;
        EXPECT_FALSE(clone->ReadPixels(values, 2));
        // The original has not moved.
        EXPECT_EQ(Converted(*filter, 2).size(), 2u);
        const GOImageFilter& copy = *clone;
        const GOImageFilter& original = *filter;
        EXPECT_TRUE(typeid(copy) == typeid(original));
    }
    GOJPXGrey17CreateDataFilter bare(nullptr);
    EXPECT_EQ(static_cast<GOImageChainingFilter&>(*bare.Clone()).GetUpstream(), nullptr);
}

} // namespace

} // namespace gojpxgrey17datafilterstest
