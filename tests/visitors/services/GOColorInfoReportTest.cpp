// The colour-information report on its own: when two spaces count as one (the same object,
// equal definitions, definitions apart by less than the process-wide tolerance), with the
// tolerance put back afterwards; the colour sets' order and uniqueness; reports that keep no
// colours; and the iteration count.
#include "visitors/services/GOColorInfoReport.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GODeviceRGBSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOColorInfoReportColorIterator.h"
#include "visitors/services/GOColorInfoReportIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorinforeporttest {

using colorinfotest::ColorsOf;
using colorinfotest::SpacesOf;
using Texts = std::vector<std::string>;

// A space that takes values of any number of components as they are, so that one set can hold
// colours of different lengths.
class AnyLengthSpace : public GODeviceRGBSpace {
public:
    explicit AnyLengthSpace(const GAObject& object) : GODeviceRGBSpace(object) {}
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override {
        return value;
    }
};

// A space that is equivalent to every other (or fails to say), noting the process-wide tolerance
// in force when it is asked.
class ToleranceProbeSpace : public GODeviceRGBSpace {
public:
    ToleranceProbeSpace(const GAObject& object, bool fail)
        : GODeviceRGBSpace(object), mFail(fail) {}
    bool IsEquivalent(const GOColorSpaceResource&) const override {
        sSeenTolerance = GComparisonTolerance::GetTolerance();
        if (mFail)
            throw GOSimpleException(1112023);
        return true;
    }
    static double sSeenTolerance;

private:
    bool mFail;
};
double ToleranceProbeSpace::sSeenTolerance = -1;

std::unique_ptr<GOColorValue> NValue(std::initializer_list<double> components) {
    GTable<double> table;
    for (double c : components)
        table.Append(c);
    return std::make_unique<GOColorNValue>(table);
}

class GOColorInfoReportTest : public ::testing::Test {
protected:
    GOColorInfoReportTest() : mDoc(true) {}

    // A new CalRGB space object with the white point's x.
    GOColorSpaceResource* CalRGB(double whiteX) {
        const GADoc& doc = mDoc.GetPDFDoc();
        GAArray white(doc, GAObjectImp::kCreateDirect);
        for (double v : {whiteX, 1.0, 1.089})
            white.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
        GADict parameters(doc, GAObjectImp::kCreateDirect);
        parameters.Put(GName("WhitePoint"), white);
        GAArray space(doc, GAObjectImp::kCreateIndirect);
        space.Append(GAName(doc, GBuffer("CalRGB"), GAObjectImp::kCreateDirect));
        space.Append(parameters);
        return GOObjectFactory::Instance()->GetColorSpaceResource(space, false);
    }

    GODocument mDoc;
};

// Equal definitions in separate objects count once; definitions apart by 1e-6 count twice even
// under a tolerance of 0.01, which is in force again afterwards.
TEST_F(GOColorInfoReportTest, SpacesAreOneWhenTheSameOrExactlyEquivalent) {
    GComparisonTolerance::SetTolerance(0.01);
    GOColorInfoReport report(0);
    GOColorSpaceResource* first = CalRGB(0.9505);
    report.AddColor(GOColorSpec(first));
    report.AddColor(GOColorSpec(first));
    report.AddColor(GOColorSpec(CalRGB(0.9505)));
    EXPECT_EQ(report.GetColorSpaceCount(), 1);
    report.AddColor(GOColorSpec(CalRGB(0.950501)));
    EXPECT_EQ(report.GetColorSpaceCount(), 2);
    EXPECT_EQ(GComparisonTolerance::GetTolerance(), 0.01);
    GComparisonTolerance::SetTolerance(GComparisonTolerance::kDefaultTolerance);
    // A colour spec without a space adds nothing.
    report.AddColor(GOColorSpec());
    EXPECT_EQ(report.GetColorSpaceCount(), 2);
}

// The equivalence of two spaces is asked with no tolerance, and the tolerance in force before is
// back afterwards, also when the question fails.
TEST_F(GOColorInfoReportTest, EquivalenceIsAskedWithoutTolerance) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        GComparisonTolerance::SetTolerance(0.01);
        ToleranceProbeSpace::sSeenTolerance = -1;
        // Separate objects of equal content hash alike, so the second meets the first.
        const GSharedObject<GOColorSpaceResource> first(new ToleranceProbeSpace(
            GAName(mDoc.GetPDFDoc(), GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect), fail));
        const GSharedObject<GOColorSpaceResource> second(new ToleranceProbeSpace(
            GAName(mDoc.GetPDFDoc(), GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect), fail));
        GOColorInfoReport report(0);
        report.AddColor(GOColorSpec(first.Get()));
        if (fail) {
            EXPECT_THROW(report.AddColor(GOColorSpec(second.Get())), GOSimpleException);
        } else {
            report.AddColor(GOColorSpec(second.Get()));
            EXPECT_EQ(report.GetColorSpaceCount(), 1);
        }
        EXPECT_EQ(ToleranceProbeSpace::sSeenTolerance, 0);
        EXPECT_EQ(GComparisonTolerance::GetTolerance(), 0.01);
    }
    GComparisonTolerance::SetTolerance(GComparisonTolerance::kDefaultTolerance);
}

// Colours of a set come shorter first, then component by component; a colour equal to one in
// the set is not added again, and the same components in another length are another colour.
TEST_F(GOColorInfoReportTest, ColourSetsAreOrderedAndDistinct) {
    const GSharedObject<GOColorSpaceResource> space(new AnyLengthSpace(
        GAName(mDoc.GetPDFDoc(), GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect)));
    GOColorInfoReport report(GOColorInfoReport::kCollectValues);
    for (auto components : {std::initializer_list<double>{0.5, 0.2},
                            {0.5},
                            {0.5, 0.1},
                            {0.5, 0.2},
                            {0.25, 0.9, 0.0},
                            {0.5}})
        report.AddColor(GOColorSpec(space.Get(), NValue(components)));
    // The space alone changes nothing.
    report.AddColor(GOColorSpec(space.Get()));
    EXPECT_EQ(ColorsOf(report), (Texts{"DeviceRGB 0.5", "DeviceRGB 0.5 0.1", "DeviceRGB 0.5 0.2",
                                       "DeviceRGB 0.25 0.9 0"}));
    EXPECT_EQ(report.GetColorSpaceCount(), 1);
}

// In a report of spaces only, colours leave no trace: the spaces are there, no colour comes.
TEST_F(GOColorInfoReportTest, ASpacesOnlyReportKeepsNoColours) {
    for (int32_t mode : {0, 2}) {
        SCOPED_TRACE(mode);
        GOColorInfoReport report(mode);
        EXPECT_FALSE(report.CollectsValues());
        report.AddColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                    std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
        report.AddColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                    std::make_unique<GOCMYKValue>(0, 0, 0, 1)));
        EXPECT_EQ(SpacesOf(report), Texts{"DeviceCMYK"});
        EXPECT_EQ(ColorsOf(report), Texts{});
    }
}

// Every begun iteration counts until the caller ends it; ends beyond the begun ones do not
// count below zero.
TEST_F(GOColorInfoReportTest, IterationsCountUntilEnded) {
    GOColorInfoReport report(GOColorInfoReport::kCollectValues);
    report.AddColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
    GOColorInfoReportIterator spaces = report.BeginColorSpaces();
    GOColorInfoReportColorIterator colors = report.BeginColors();
    EXPECT_EQ(report.GetIterationCount(), 2);
    GSharedObject<GOColorSpaceResource> space;
    ASSERT_TRUE(spaces.Next(space));
    EXPECT_EQ(space.Get(), GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    EXPECT_FALSE(spaces.Next(space));
    EXPECT_FALSE(spaces.Next(space));
    GOColorSpec color;
    ASSERT_TRUE(colors.Next(color));
    EXPECT_EQ(colorinfotest::DescribeColor(color), "DeviceCMYK 0.1 0.2 0.3 0.4");
    EXPECT_FALSE(colors.Next(color));
    report.EndIteration();
    report.EndIteration();
    report.EndIteration();
    EXPECT_EQ(report.GetIterationCount(), 0);
}

} // namespace gocolorinforeporttest
