#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOColorSpecValue.h"
#include "model/GOObjectFactory.h"
#include "model/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOLabValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "tests/visitors/framework/GOTestVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govisitorbasecolorsettingtest {

const char* const kKeys[] = {"Gray",    "Red",    "Green", "Blue", "Cyan",
                             "Magenta", "Yellow", "Black", "Tint"};

// Declares the colour and the nine percentages (gray, red, ..., tint) on the visitor.
void Declare(GOVisitorBase& visitor, const GOColorSpec& colour, const double (&percent)[9]) {
    visitor.DeclareSetting(GBuffer("Colour"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(colour)));
    for (int32_t i = 0; i < 9; ++i)
        visitor.DeclareSetting(GBuffer(kKeys[i]),
                               GSharedObject<GValueImp>(new GConcreteValueImp<double>(percent[i])));
}

int32_t Load(const GOVisitorBase& visitor, GOColorSpec& out) {
    return visitor.LoadColorSetting(GBuffer("Colour"), GBuffer("Gray"), GBuffer("Red"),
                                    GBuffer("Green"), GBuffer("Blue"), GBuffer("Cyan"),
                                    GBuffer("Magenta"), GBuffer("Yellow"), GBuffer("Black"),
                                    GBuffer("Tint"), out);
}

std::vector<double> Components(const GOColorSpec& colour) {
    GTable<double> table;
    if (colour.GetValue())
        colour.GetValue()->GetComponents(table);
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

TEST(GOVisitorBaseColorSettingTest, ValueFromThePercentagesOfTheFamily) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GADoc doc(GAMakeInMemoryDocument());
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(doc, true);
    const double kPercent[9] = {40, -5, 50, 150, 10, 20, 30, 40, 150};
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        int32_t result;
        std::vector<double> components;
    } kCases[] = {
        {"RGB", factory.GetDeviceRGBSpace(), 0, {0.0, 0.5, 1.0}},
        {"CMYK", factory.GetDeviceCMYKSpace(), 0, {0.1, 0.2, 0.3, 0.4}},
        {"gray", factory.GetDeviceGraySpace(), 0, {0.4}},
        // Lab keeps the value it was copied with.
        {"Lab", lab, 0, {0.5, 0.25, 0.125}},
        // Without a space the copy stays as it is (a spec without a space holds no value).
        {"no space", nullptr, 100, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOTestVisitor visitor;
        // A value the space takes: Lab values for Lab, RGB values for the rest.
        std::unique_ptr<GOColorValue> value;
        if (c.space == lab)
            value = std::make_unique<GOLabValue>(0.5, 0.25, 0.125);
        else
            value = std::make_unique<GORGBValue>(0.5, 0.25, 0.125);
        GOColorSpec stored(c.space, std::move(value));
        Declare(visitor, stored, kPercent);
        GOColorSpec out;
        EXPECT_EQ(Load(visitor, out), c.result);
        EXPECT_EQ(out.GetColorSpace(), c.space);
        const std::vector<double> components = Components(out);
        ASSERT_EQ(components.size(), c.components.size());
        for (size_t i = 0; i < components.size(); ++i)
            EXPECT_DOUBLE_EQ(components[i], c.components[i]) << i;
    }
    doc.Close();
}

TEST(GOVisitorBaseColorSettingTest, SettingsOfAnotherKindThrow) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const double kPercent[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    GOTestVisitor colourMissing;
    for (const char* key : kKeys)
        colourMissing.DeclareSetting(GBuffer(key),
                                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    GOColorSpec out;
    EXPECT_THROW(Load(colourMissing, out), GException);

    GOTestVisitor percentOfAnotherKind;
    Declare(percentOfAnotherKind, GOColorSpec(factory.GetDeviceGraySpace()), kPercent);
    percentOfAnotherKind.SetSetting(GBuffer("Tint"),
                                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(50)));
    EXPECT_THROW(Load(percentOfAnotherKind, out), GException);
}

} // namespace govisitorbasecolorsettingtest
