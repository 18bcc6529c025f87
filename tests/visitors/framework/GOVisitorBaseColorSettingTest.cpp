/*
 * Checks how GOVisitorBase keeps a colour as ten settings: the colour spec itself and nine
 * percentages, one for each component of the gray, RGB, CMYK and tint families. Publishing,
 * declaring and updating split a colour into these settings, while loading puts the percentages
 * back into the stored colour. The colour space's family decides which percentages count; spaces
 * outside the four families keep the value stored in the spec. The cases run over a table of
 * spaces, and a last test sends a colour through update and load and expects it back unchanged.
 */
#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOTintValue.h"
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

// The order is shared by the percentage arrays, the argument lists of the calls below and the
// loops that index both. Moving a key here without moving the numbers would pair it with another
// component.
const char* const kKeys[] = {"Gray",    "Red",    "Green", "Blue", "Cyan",
                             "Magenta", "Yellow", "Black", "Tint"};

// Declares the colour and the nine percentages (gray, red, ..., tint) on the visitor.
void Declare(GOVisitorBase& visitor, const GOColorSpec& colour, const double (&percent)[9]) {
    visitor.DeclareSetting(GBuffer("Colour"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(colour)));
    // The percentages are stored as double, the type that loading insists on; an integer setting
    // under the same key makes it throw.
    for (int32_t i = 0; i < 9; ++i)
        visitor.DeclareSetting(GBuffer(kKeys[i]),
                               GSharedObject<GValueImp>(new GConcreteValueImp<double>(percent[i])));
}

// Passes the same keys that Declare uses. The result is 0 when the colour has a space and 100 when
// it has none.
int32_t Load(const GOVisitorBase& visitor, GOColorSpec& out) {
    return visitor.LoadColorSetting(GBuffer("Colour"), GBuffer("Gray"), GBuffer("Red"),
                                    GBuffer("Green"), GBuffer("Blue"), GBuffer("Cyan"),
                                    GBuffer("Magenta"), GBuffer("Yellow"), GBuffer("Black"),
                                    GBuffer("Tint"), out);
}

// A colour without a value gives an empty list, so such a case can be written as {} in the tables
// and compared like the others.
std::vector<double> Components(const GOColorSpec& colour) {
    GTable<double> table;
    if (colour.GetValue())
        colour.GetValue()->GetComponents(table);
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

// The loaded value is built from the percentages of the space's family, divided by 100, and not
// from the value stored in the spec. Lab has no percentages of its own, so there the stored value
// must come through.
TEST(GOVisitorBaseColorSettingTest, ValueFromThePercentagesOfTheFamily) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GADoc doc(GAMakeInMemoryDocument());
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(doc, true);
    // The RGB entries go out of range on purpose: -5 becomes 0.0, 50 becomes 0.5 and 150 becomes
    // 1.0. The four CMYK entries 10, 20, 30, 40 give 0.1 to 0.4, and gray 40 gives 0.4.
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
        // For the device spaces the stored RGB numbers 0.5, 0.25, 0.125 differ from all expected
        // results, so a load that merely copied the spec would fail.
        GOColorSpec stored(c.space, std::move(value));
        Declare(visitor, stored, kPercent);
        GOColorSpec out;
        EXPECT_EQ(Load(visitor, out), c.result);
        EXPECT_EQ(out.GetColorSpace(), c.space);
        // The sizes are compared first, since the loop indexes both lists with one counter and a
        // value of another family may have a different number of components.
        const std::vector<double> components = Components(out);
        ASSERT_EQ(components.size(), c.components.size());
        for (size_t i = 0; i < components.size(); ++i)
            EXPECT_DOUBLE_EQ(components[i], c.components[i]) << i;
    }
    doc.Close();
}

// Loading reports a setting that is missing or of the wrong type by throwing, not through its
// result code.
TEST(GOVisitorBaseColorSettingTest, SettingsOfAnotherKindThrow) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const double kPercent[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // All nine percentages are present here, so the missing colour is the only thing that can
    // cause the exception.
    GOTestVisitor colourMissing;
    for (const char* key : kKeys)
        colourMissing.DeclareSetting(GBuffer(key),
                                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    GOColorSpec out;
    EXPECT_THROW(Load(colourMissing, out), GException);

    GOTestVisitor percentOfAnotherKind;
    Declare(percentOfAnotherKind, GOColorSpec(factory.GetDeviceGraySpace()), kPercent);
    // Replaces the double by an integer under the same key. The space is gray, whose value does
    // not depend on the tint, and loading still throws.
    percentOfAnotherKind.SetSetting(GBuffer("Tint"),
                                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(50)));
    EXPECT_THROW(Load(percentOfAnotherKind, out), GException);
}

// The nine percentages published for a colour: the family's components x 100, the rest 0.
TEST(GOVisitorBaseColorSettingTest, PublishedPercentagesFollowTheFamily) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // A document of the model: the spaces with functions and profiles need streams.
    GODocument model(true);
    const GADoc doc = model.GetPDFDoc();
    GOColorSpaceResource* separation =
        GOObjectFactory::CreateSeparationSpace(doc, GBuffer("Gold"), 0, 0.2, 0.9, 0);
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(doc, true);
    GOColorSpaceResource* calRGB = GOObjectFactory::CreateCalRGBSpace(doc);
    GOColorSpaceResource* calGray = GOObjectFactory::CreateCalGraySpace(doc);
    GOColorSpaceResource* deviceN = GOObjectFactory::CreateProcessDeviceNSpace(doc);
    // The length has to be given because the data begins with zero bytes, where a C string would
    // end. Two entries (highest index 1) of three RGB components make 2 x 3 = 6 bytes.
    const GBuffer lookup("\x00\x00\x00\xff\xff\xff", 6);
    GOColorSpaceResource* indexed =
        GOObjectFactory::CreateIndexedSpace(doc, *factory.GetDeviceRGBSpace(), 1, lookup);
    // The profile's bytes are not read for publishing: any data makes an ICCBased space.
    const GBuffer profileData("not a profile");
    GMemoryInStream profile(profileData);
    const GTable<GOObjectFactory::Range> ranges{{0, 1}, {0, 1}, {0, 1}};
    GOColorSpaceResource* icc = GOObjectFactory::CreateICCBasedSpace(doc, profile, 3, ranges);
    // Builds a value from a plain list of numbers, for the spaces whose components fit none of the
    // gray, RGB, CMYK or tint value classes.
    const auto n = [](std::vector<double> parts) {
        GTable<double> table;
        for (double part : parts)
            table.Append(part);
        return std::unique_ptr<GOColorValue>(new GOColorNValue(table));
    };
    // The owning pointer makes a case movable but not copyable. That is why the array is not const
    // and the loop takes its elements by reference.
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::unique_ptr<GOColorValue> value;
        double percent[9];
    };
    // The slots follow kKeys. DeviceRGB with 1, 0.5, 0 fills slots 1 to 3 with 100, 50, 0, and
    // CalGray with 0.75 puts 75 in slot 0, so calibrated spaces use the same slots as the device
    // ones. Lab, ICCBased, Indexed and DeviceN have values but publish nine zeros, and so does a
    // separation without a value.
    Case cases[] = {
        {"CMYK",
         factory.GetDeviceCMYKSpace(),
         std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4),
         {0, 0, 0, 0, 10, 20, 30, 40, 0}},
        {"Separation at full tint",
         separation,
         std::make_unique<GOTintValue>(1.0),
         {0, 0, 0, 0, 0, 0, 0, 0, 100}},
        {"Separation without value", separation, nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"CalRGB",
         calRGB,
         std::make_unique<GORGBValue>(0.2, 0.4, 0.6),
         {0, 20, 40, 60, 0, 0, 0, 0, 0}},
        {"DeviceRGB",
         factory.GetDeviceRGBSpace(),
         std::make_unique<GORGBValue>(1, 0.5, 0),
         {0, 100, 50, 0, 0, 0, 0, 0, 0}},
        {"DeviceGray",
         factory.GetDeviceGraySpace(),
         std::make_unique<GOTintValue>(0.25),
         {25, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"CalGray", calGray, std::make_unique<GOTintValue>(0.75), {75, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Lab", lab, n({50, 10, -20}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"ICCBased", icc, n({0.3, 0.6, 0.9}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Indexed", indexed, n({1}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"DeviceN", deviceN, n({0.1, 0.2, 0.3, 0.4}), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no space", nullptr, nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the value out of the case, which is left empty; each case can be used for one
        // colour only.
        const GOColorSpec colour(c.space, std::move(c.value));
        GOTestVisitor visitor;
        // Nine different non-zero numbers stand in the visitor beforehand. An expected 0 therefore
        // proves that publishing wrote the percentage, not that it was never touched.
        const double stale[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        Declare(visitor, GOColorSpec(), stale);
        visitor.PublishColorSetting(GBuffer("Colour"), GBuffer("Gray"), GBuffer("Red"),
                                    GBuffer("Green"), GBuffer("Blue"), GBuffer("Cyan"),
                                    GBuffer("Magenta"), GBuffer("Yellow"), GBuffer("Black"),
                                    GBuffer("Tint"), colour);
        // Declares the same colour on a visitor without settings. Declaring and publishing must
        // arrive at the same ten settings, so both visitors go through the same checks.
        GOTestVisitor declared;
        declared.DeclareColorSetting(GBuffer("Colour"), GBuffer("Gray"), GBuffer("Red"),
                                     GBuffer("Green"), GBuffer("Blue"), GBuffer("Cyan"),
                                     GBuffer("Magenta"), GBuffer("Yellow"), GBuffer("Black"),
                                     GBuffer("Tint"), colour);
        for (const GOVisitorBase* holder : {static_cast<const GOVisitorBase*>(&visitor),
                                            static_cast<const GOVisitorBase*>(&declared)}) {
            const GOColorSpec* stored =
                GetValueAs<GOColorSpec>(holder->GetSetting(GBuffer("Colour")).Get());
            ASSERT_NE(stored, nullptr);
            // The spec is kept whole beside the percentages. For Lab or DeviceN, whose percentages
            // are all 0, it is the only place where the components survive.
            EXPECT_TRUE(*stored == colour);
            for (int32_t i = 0; i < 9; ++i) {
                const GSharedObject<GValueImp> held = holder->GetSetting(GBuffer(kKeys[i]));
                ASSERT_FALSE(held.IsNull()) << kKeys[i];
                // The type is checked as well as the number, because loading throws on a
                // percentage that is not held as a double.
                EXPECT_EQ(held->GetType(), 14) << kKeys[i];
                const double* percent = GetValueAs<double>(held.Get());
                ASSERT_NE(percent, nullptr) << kKeys[i];
                // A tolerance is needed because fractions such as 0.1 and 0.3 have no exact binary
                // form, and multiplying them by 100 may miss the whole number by a rounding error.
                EXPECT_NEAR(*percent, c.percent[i], 1e-9) << kKeys[i];
            }
        }
    }
}

// Publishing leaves undeclared keys alone; an empty key reaches nothing.
TEST(GOVisitorBaseColorSettingTest, PublishingSkipsUndeclaredKeys) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOTestVisitor visitor;
    // Cyan is 0.5 here and would be published as 50, so the colour and one percentage are offered
    // under real keys. The visitor declared neither, and publishing must not create them.
    visitor.PublishColorSetting(
        GBuffer("Colour"), GBuffer(), GBuffer(), GBuffer(), GBuffer(), GBuffer("Cyan"), GBuffer(),
        GBuffer(), GBuffer(), GBuffer(),
        GOColorSpec(factory.GetDeviceCMYKSpace(), std::make_unique<GOCMYKValue>(0.5, 0, 0, 0)));
    EXPECT_FALSE(visitor.HasSetting(GBuffer("Colour")));
    EXPECT_FALSE(visitor.HasSetting(GBuffer("Cyan")));
    EXPECT_FALSE(visitor.HasSetting(GBuffer()));
}

// Entered components make a value of the family; other families keep theirs exactly.
TEST(GOVisitorBaseColorSettingTest, ComponentsMakeAValueOfTheFamily) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // A document of the model: the spaces with functions and profiles need streams.
    GODocument model(true);
    const GADoc doc = model.GetPDFDoc();
    GOColorSpaceResource* separation =
        GOObjectFactory::CreateSeparationSpace(doc, GBuffer("Gold"), 0, 0.2, 0.9, 0);
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(doc, true);
    GOColorSpaceResource* deviceN = GOObjectFactory::CreateProcessDeviceNSpace(doc);
    GOColorSpaceResource* calGray = GOObjectFactory::CreateCalGraySpace(doc);
    // The two lists are the components before and after the call. CalGray goes from 0.5 to 0.1, so
    // an existing value is replaced, while Lab and DeviceN must show the same numbers twice.
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        std::vector<double> before;
        std::vector<double> after;
    } kCases[] = {
        // Entered: gray 0.1, red 0.2, green 0.3, blue 0.4, cyan 0.5, magenta 0.6, yellow 0.7,
        // black 0.8, tint 0.9.
        {"DeviceGray", factory.GetDeviceGraySpace(), {}, {0.1}},
        {"CalGray", calGray, {0.5}, {0.1}},
        {"DeviceRGB", factory.GetDeviceRGBSpace(), {0, 0, 0}, {0.2, 0.3, 0.4}},
        {"DeviceCMYK", factory.GetDeviceCMYKSpace(), {}, {0.5, 0.6, 0.7, 0.8}},
        {"Separation", separation, {}, {0.9}},
        {"Lab", lab, {50, 10, -20}, {50, 10, -20}},
        {"DeviceN", deviceN, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}},
        {"no space", nullptr, {}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GOColorSpec colour(c.space);
        // With an empty list the colour stays as its constructor made it from the space, which
        // covers colours that were never given a value by the caller.
        if (!c.before.empty()) {
            GTable<double> table;
            for (double part : c.before)
                table.Append(part);
            colour.SetValue(std::make_unique<GOColorNValue>(table));
        }
        // The nine numbers all differ, so a component taken from the wrong position would show in
        // the result.
        SetColorFromComponents(0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, colour);
        EXPECT_EQ(colour.GetColorSpace(), c.space);
        const std::vector<double> components = Components(colour);
        ASSERT_EQ(components.size(), c.after.size());
        for (size_t i = 0; i < components.size(); ++i)
            EXPECT_DOUBLE_EQ(components[i], c.after[i]) << i;
    }
    // A gray number gives a one-component tint value.
    GOColorSpec gray(factory.GetDeviceGraySpace());
    SetColorFromComponents(0.4, 0, 0, 0, 0, 0, 0, 0, 0, gray);
    // The number of components alone would not reveal the class of the value, so it is checked
    // with a cast.
    EXPECT_NE(dynamic_cast<GOTintValue*>(gray.GetValue()), nullptr);
}

// Updating declares the keys a visitor has not published yet and replaces the ones it has, so
// the stale percentages of another family are back to 0.
TEST(GOVisitorBaseColorSettingTest, UpdatingDeclaresOrReplaces) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const auto update = [](GOVisitorBase& visitor, const GOColorSpec& colour) {
        visitor.UpdateColorSetting(GBuffer("Colour"), GBuffer("Gray"), GBuffer("Red"),
                                   GBuffer("Green"), GBuffer("Blue"), GBuffer("Cyan"),
                                   GBuffer("Magenta"), GBuffer("Yellow"), GBuffer("Black"),
                                   GBuffer("Tint"), colour);
    };
    const auto percents = [](const GOVisitorBase& visitor) {
        std::vector<double> values;
        for (const char* key : kKeys) {
            const double* percent = GetValueAs<double>(visitor.GetSetting(GBuffer(key)).Get());
            // A key that is missing or holds no double gives -1, which no expected list contains,
            // so the comparison fails there without a null pointer being read.
            values.push_back(percent ? *percent : -1);
        }
        return values;
    };
    GOTestVisitor fresh;
    const GOColorSpec cmyk(factory.GetDeviceCMYKSpace(),
                           std::make_unique<GOCMYKValue>(0.25, 0.5, 0, 1));
    update(fresh, cmyk);
    const GOColorSpec* stored = GetValueAs<GOColorSpec>(fresh.GetSetting(GBuffer("Colour")).Get());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(*stored == cmyk);
    // The CMYK fractions 0.25, 0.5, 0, 1 land in slots 4 to 7 as 25, 50, 0, 100. The other five
    // keys are declared too, with 0.
    EXPECT_EQ(percents(fresh), (std::vector<double>{0, 0, 0, 0, 25, 50, 0, 100, 0}));

    const GOColorSpec rgb(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0.5, 0, 0.75));
    update(fresh, rgb);
    // The pointer is fetched again because it points into the setting's value, and the update has
    // put a new value in that place.
    stored = GetValueAs<GOColorSpec>(fresh.GetSetting(GBuffer("Colour")).Get());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(*stored == rgb);
    // Slots 1 to 3 now hold 50, 0, 75. The 25, 50 and 100 of the CMYK colour must be gone, since
    // nothing else would mark them as belonging to the earlier family.
    EXPECT_EQ(percents(fresh), (std::vector<double>{0, 50, 0, 75, 0, 0, 0, 0, 0}));
    GOColorSpec loaded;
    // Closes the circle: the percentages are divided by 100 again and must give the colour that
    // was stored. The fractions 0.5, 0 and 0.75 are exact in binary, which makes a comparison
    // without tolerance reasonable.
    EXPECT_EQ(Load(fresh, loaded), 0);
    EXPECT_TRUE(loaded == rgb);
}

} // namespace govisitorbasecolorsettingtest
