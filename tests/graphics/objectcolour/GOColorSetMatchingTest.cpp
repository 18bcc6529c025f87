/*
 * Checks how colours are matched against a set of snap colours: first the tint and membership
 * predicates, then the separation a spot entry makes, then the building of a snapped colour, and
 * last the whole choice through SnapToColorSet. For that last step transicc turns the colour and
 * the candidates into Lab, a Python model picks a candidate and a factor from them, and the
 * engine's result for the same input is compared with that pick. Black, when allowed, is the
 * model's candidate 0 but is no entry of the set, so positions have to be shifted between the two.
 */
#include "graphics/objectcolour/GOColorSetMatching.h"

#include "graphics/objectcolour/XASnapColor.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include "core/containers/GTable.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorsetmatchingtest {

using namespace objectcolourtest;
using ColorSet = GTable<XASnapColor>;

// Joined by literal concatenation, so QZV_SOURCE_DIR has to be a string literal. ModelChoice puts
// the path between single quotes in a shell command, so it must not contain one itself.
const std::string kSnapModel = QZV_SOURCE_DIR "/tests/graphics/objectcolour/colour_set_model.py";

GString Text(const char* text) {
    return GString(text);
}

// The spots are made in mPdf, the PDF document behind mDocument, so they live in the same document
// as the separations the tests ask the entries for.
class GOColorSetMatchingTest : public ObjectColourTest {
protected:
    // The new spec takes ownership of the value that NValue makes, while the space is passed as a
    // plain pointer.
    GOColorSpec Colour(const char* space, std::initializer_list<double> components) {
        return GOColorSpec(DeviceSpace(space), std::unique_ptr<GOColorValue>(NValue(components)));
    }
    // [/Separation /name /DeviceRGB tint] from white to the RGB colour.
    GOColorSpaceResource* RGBSpot(const char* name, double r, double g, double b) {
        // One pair per channel, the value at tint 0 and at tint 1. RGBSpot("Orange", 1, 0.5, 0)
        // gives 1, 1, 1 without ink and 1, 0.5, 0 at full tint.
        GTable<GOObjectFactory::Range> pairs{{1, r}, {1, g}, {1, b}};
        GOFunction* tint = GOObjectFactory::CreateInterpolationFunction(mPdf, pairs);
        return GOObjectFactory::CreateSeparationSpaceWithTint(mPdf, GBuffer(name), *tint,
                                                              *DeviceSpace("DeviceRGB"));
    }
    // Built from pointer and length, so the name needs no terminating zero.
    static std::string ColorantOf(GOColorSpaceResource* space) {
        GBuffer name;
        space->GetSeparationName(name);
        return std::string(name.Data(), size_t(name.Length()));
    }
};

// A colour is a tint when one factor of at most 1 scales the whole reference to it. For {0.25, 0,
// 0, 0.5} over {0.5, 0, 0, 1} both ratios are 0.5; over {0.5, 0, 0, 0.9} they are 0.5 and 0.556,
// so there is no common factor. A component may stray by 0.00005 but not by 0.0003, and an
// all-zero reference has no tints, not even itself.
TEST_F(GOColorSetMatchingTest, TintsOfAReference) {
    const struct Case {
        const char* name;
        double colour[4];
        double reference[4];
        bool tint;
        double factor;
    } cases[] = {
        {"half of the reference", {0.25, 0, 0, 0.5}, {0.5, 0, 0, 1}, true, 0.5},
        {"another hue", {0.25, 0, 0, 0.5}, {0.5, 0, 0, 0.9}, false, 1},
        {"a reference of all zeros", {0, 0, 0, 0}, {0, 0, 0, 0}, false, 1},
        {"the reference itself", {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}, true, 1},
        {"beyond the reference", {1, 0, 0, 1}, {0.5, 0, 0, 0.5}, false, 1},
        {"within the tolerance", {0.25, 0.00005, 0, 0.5}, {0.5, 0, 0, 1}, true, 0.5},
        {"just beyond the tolerance", {0.25, 0.0003, 0, 0.5}, {0.5, 0, 0, 1}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -7, so a factor left unwritten shows. The rejected cases expect 1, which
        // means the function must set the factor even when it answers false.
        double factor = -7;
        EXPECT_EQ(IsTintOf(c.colour[0], c.colour[1], c.colour[2], c.colour[3], c.reference[0],
                           c.reference[1], c.reference[2], c.reference[3], factor),
                  c.tint);
        EXPECT_NEAR(factor, c.factor, 1e-6);
    }
}

// Only process entries count here. {0.1, 0, 0, 0.3} is exactly half of the spot's alternate and is
// still refused, while {0, 0.4, 0.4, 0} is half of the process entry and passes. A colour of black
// ink alone is decided by the flag, even with an empty set.
TEST_F(GOColorSetMatchingTest, ProcessColoursOfASet) {
    ColorSet empty;
    ColorSet set;
    set.Append(XASnapColor(Text("Spot"), 0.2, 0, 0, 0.6));
    set.Append(XASnapColor(0, 0.8, 0.8, 0));
    ColorSet spotsOnly;
    spotsOnly.Append(XASnapColor(Text("Spot"), 0.2, 0, 0, 0.6));
    const struct Case {
        const char* name;
        double cmyk[4];
        bool acceptGrey;
        // A reference, so the sets above must outlive the table.
        const ColorSet& set;
        bool expected;
    } cases[] = {
        {"grey accepted in an empty set", {0, 0, 0, 0.3}, true, empty, true},
        {"grey without accepting it", {0, 0, 0, 0.3}, false, empty, false},
        {"a tint of a process entry", {0, 0.4, 0.4, 0}, false, set, true},
        {"a tint of a spot entry's alternate", {0.1, 0, 0, 0.3}, true, spotsOnly, false},
        {"no entry's tint", {0.1, 0.4, 0.4, 0}, true, set, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            IsTintOfProcessColor(c.cmyk[0], c.cmyk[1], c.cmyk[2], c.cmyk[3], c.acceptGrey, c.set),
            c.expected);
    }
}

// A separation matches an entry by colorant name, case included, and by a CMYK alternate close to
// the entry's: 0.005 off in one component passes, 0.02 off does not. A matching name over an RGB
// alternate is not enough.
TEST_F(GOColorSetMatchingTest, SeparationsInASet) {
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.6, 0.9, 0.05);
    const XASnapColor same(Text("Orange"), 0, 0.6, 0.9, 0.05);
    const struct Case {
        const char* name;
        GOColorSpaceResource* space;
        XASnapColor entry;
        bool expected;
    } cases[] = {
        {"same name and alternate", orange, same, true},
        {"alternate 0.005 off", orange, XASnapColor(Text("Orange"), 0, 0.605, 0.9, 0.05), true},
        {"alternate 0.02 off", orange, XASnapColor(Text("Orange"), 0, 0.6, 0.92, 0.05), false},
        {"another name", orange, XASnapColor(Text("orange"), 0, 0.6, 0.9, 0.05), false},
        {"a process entry", orange, XASnapColor(0, 0.6, 0.9, 0.05), false},
        {"an RGB alternate", RGBSpot("Orange", 1, 0.5, 0), same, false},
        {"a device space", DeviceSpace("DeviceCMYK"), same, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorSet set;
        // A process entry with Orange's very numbers comes first in the set. It must not match by
        // its numbers alone, and the search has to go on past it to the entry of the case.
        set.Append(XASnapColor(0, 0.6, 0.9, 0.05));
        set.Append(c.entry);
        EXPECT_EQ(IsSeparationInColorSet(*c.space, set), c.expected);
    }
}

// The entry keeps the space it made and hands out the same pointer until the document or the name
// changes. A process entry has no colorant name and gives null.
TEST_F(GOColorSetMatchingTest, SpotEntriesMakeTheirSeparationOncePerDocument) {
    XASnapColor process(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(process.GetSeparationSpace(mDocument.get()), nullptr);

    XASnapColor spot(Text("Green"), 0.7, 0, 0.9, 0.1);
    GOColorSpaceResource* space = spot.GetSeparationSpace(mDocument.get());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetType(), GOColorSpaceResource::kSeparation);
    EXPECT_EQ(ColorantOf(space), "Green");
    EXPECT_EQ(space->GetPDFObject().GetDoc(), mPdf);
    // A cast to a reference throws when the type is another, so a wrong class fails the test here
    // instead of leaving a null pointer to follow.
    auto& separation = dynamic_cast<GOSpecialColorSpace&>(*space);
    EXPECT_EQ(separation.GetAlternateSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    // Full tint must give back the entry's own CMYK numbers, which shows that the tint function
    // was built from them.
    const std::unique_ptr<GOColorSpec> full = separation.CreateTintValueChecked(GOTintValue(1));
    ASSERT_TRUE(full);
    const std::vector<double> components = ComponentsOf(*full);
    ASSERT_EQ(components.size(), 4u);
    const double expected[4] = {0.7, 0, 0.9, 0.1};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(components[i], expected[i], 1e-6);
    // The same pointer, not merely an equal space: a second call must not add another separation
    // to the document.
    EXPECT_EQ(spot.GetSeparationSpace(mDocument.get()), space);

    // Another document gets its own copy, which the entry keeps from then on.
    GODocument other(true);
    GOColorSpaceResource* copy = spot.GetSeparationSpace(&other);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, space);
    EXPECT_EQ(copy->GetPDFObject().GetDoc(), other.GetPDFDoc());
    EXPECT_EQ(ColorantOf(copy), "Green");
    EXPECT_EQ(spot.GetSeparationSpace(&other), copy);

    // A new name makes a new space.
    spot.SetSpotName(Text("Lime"));
    EXPECT_TRUE(spot.IsSpot());
    // The entry last held the other document's copy, so document and name both differ from what it
    // kept. The colorant name below is what proves that the new name was used.
    GOColorSpaceResource* renamed = spot.GetSeparationSpace(mDocument.get());
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(ColorantOf(renamed), "Lime");
    // Giving a name is enough to turn a process entry into a spot, which then has a separation to
    // give.
    process.SetSpotName(Text("Now a spot"));
    EXPECT_NE(process.GetSeparationSpace(mDocument.get()), nullptr);
}

// What the factor means depends on the candidate. Black at 0.3 becomes gray 1 - 0.3 = 0.7, a
// process entry has its four components multiplied, and a spot takes the factor itself as its
// tint. Index -1 stands for black.
TEST_F(GOColorSetMatchingTest, SnappedColoursOfTheCandidates) {
    ColorSet set;
    set.Append(XASnapColor(0.2, 0.4, 0.6, 0.8));
    set.Append(XASnapColor(Text("Violet"), 0.5, 0.9, 0, 0));
    const struct Case {
        const char* name;
        int32_t index;
        double factor;
        // 0 marks the case that expects no colour space at all.
        int32_t type;
        std::vector<double> components;
    } cases[] = {
        {"black", -1, 0.3, GOColorSpaceResource::kDeviceGray, {0.7}},
        {"process", 0, 0.5, GOColorSpaceResource::kDeviceCMYK, {0.1, 0.2, 0.3, 0.4}},
        {"spot", 1, 0.4, GOColorSpaceResource::kSeparation, {0.4}},
        {"outside the set", 2, 0.4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a complete RGB colour, so that an index outside the set must visibly clear it
        // rather than leave it alone.
        GOColorSpec out = Colour("DeviceRGB", {1, 1, 1});
        MakeSnappedColor(out, c.index, c.factor, set, mDocument.get());
        ASSERT_EQ(out.HasColorSpace(), c.type != 0);
        if (c.type == 0)
            continue;
        EXPECT_EQ(out.GetColorSpace()->GetType(), c.type);
        const std::vector<double> components = ComponentsOf(out);
        ASSERT_EQ(components.size(), c.components.size());
        for (size_t i = 0; i < components.size(); ++i)
            EXPECT_NEAR(components[i], c.components[i], 1e-12);
    }
    GOColorSpec out;
    MakeSnappedColor(out, 1, 1, set, mDocument.get());
    // The snapped colour uses the very space the entry keeps, so repeated snapping to one spot
    // shares one separation.
    EXPECT_EQ(out.GetColorSpace(), set[1].GetSeparationSpace(mDocument.get()));
}

// The Lab values transicc gives for colours through a profile, relative colorimetric as the
// profiles' headers ask for it.
std::vector<std::vector<double>> ToolLab(const std::string& profile, ToolSpace space,
                                         const std::vector<std::vector<double>>& colours) {
    // The 1 and the false are transicc's relative colorimetric intent and no black point
    // compensation.
    return Transicc(profile, space, "*Lab", ToolSpace::kLab, 1, false, colours);
}

// std::to_string writes six decimals, so the model sees values rounded to about 1e-6, far finer
// than the 0.01 allowed for the factor. An empty list gives "[]".
std::string JsonList(const std::vector<double>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

// The model's choice: the candidate's position and factor; position -2 when it cannot be run.
std::pair<int, double> ModelChoice(const std::vector<double>& colourLab,
                                   const std::vector<double>* colourCMYK,
                                   const std::vector<std::vector<double>>& candidateCMYK,
                                   const std::vector<std::vector<double>>& candidateLab) {
    // The CMYK numbers are passed only for a CMYK colour and are null otherwise, so the model can
    // tell the two kinds apart.
    std::string json = "{\"colour\": {\"lab\": " + JsonList(colourLab) +
                       ", \"cmyk\": " + (colourCMYK ? JsonList(*colourCMYK) : "null") +
                       "}, \"candidates\": [";
    // Both candidate lists are read by the same index and must be equally long; the caller asserts
    // that first.
    for (size_t i = 0; i < candidateCMYK.size(); ++i)
        json += (i ? ", " : "") + std::string("{\"cmyk\": ") + JsonList(candidateCMYK[i]) +
                ", \"lab\": " + JsonList(candidateLab[i]) + "}";
    json += "]}";
    std::string text;
    // The JSON holds only fixed keys and numbers, hence no single quote that could end the shell's
    // quoting.
    if (shellcommand::RunCommand(
            "printf '%s' '" + json + "' | /usr/bin/python3 '" + kSnapModel + "'", &text) != 0)
        return {-2, 0};
    std::istringstream words(text);
    int index = -2;
    double factor = 0;
    // Output that does not start with a whole number and a factor counts as a failed run, just
    // like a non-zero exit status.
    if (!(words >> index >> factor))
        return {-2, 0};
    return {index, factor};
}

TEST_F(GOColorSetMatchingTest, SnappingInLabFollowsTheModel) {
    QZV_NEED_TOOLS("transicc");
    ManageColours();
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    struct Entry {
        const char* spot;
        std::vector<double> cmyk;
    };
    // An entry without a spot name is a process colour.
    const std::vector<Entry> warmAndCool = {
        {nullptr, {0, 0.8, 0.8, 0}}, {nullptr, {0.8, 0, 0, 0}}, {"Blue", {1, 0.7, 0, 0}}};
    // Equal numbers, but one process and one spot entry, so the type of the result tells which of
    // the two was chosen.
    const std::vector<Entry> twins = {{nullptr, {0.5, 0, 0, 0}}, {"Twin", {0.5, 0, 0, 0}}};
    const struct Case {
        const char* name;
        const char* space;
        std::vector<double> colour;
        bool includeBlack;
        std::vector<Entry> set;
    } cases[] = {
        {"an RGB red among warm and cool", "DeviceRGB", {0.9, 0.3, 0.2}, false, warmAndCool},
        {"an RGB blue among warm and cool", "DeviceRGB", {0.1, 0.3, 0.8}, false, warmAndCool},
        {"a light red among warm and cool", "DeviceRGB", {0.95, 0.6, 0.55}, false, warmAndCool},
        {"a light cyan among warm and cool", "DeviceRGB", {0.6, 0.85, 0.95}, false, warmAndCool},
        {"an exact CMYK tint", "DeviceCMYK", {0, 0.4, 0.4, 0}, false, warmAndCool},
        {"a gray with black", "DeviceRGB", {0.5, 0.5, 0.5}, true, warmAndCool},
        {"a CMYK black tint with black only", "DeviceCMYK", {0, 0, 0, 0.4}, true, {}},
        {"an RGB colour with black only", "DeviceRGB", {0.3, 0.6, 0.2}, true, {}},
        {"two equal candidates", "DeviceCMYK", {0.2, 0.1, 0, 0}, false, twins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorSet set;
        std::vector<std::vector<double>> candidateCMYK;
        // Black goes in front of the set's entries, which makes it position 0 for the model.
        if (c.includeBlack)
            candidateCMYK.push_back({0, 0, 0, 1});
        for (const Entry& e : c.set) {
            // Four components are read from here, so an entry's list must hold four.
            const double* v = e.cmyk.data();
            set.Append(e.spot ? XASnapColor(Text(e.spot), v[0], v[1], v[2], v[3])
                              : XASnapColor(v[0], v[1], v[2], v[3]));
            candidateCMYK.push_back(e.cmyk);
        }
        const bool cmyk = std::string(c.space) == "DeviceCMYK";
        const auto colourLab = ToolLab(cmyk ? kCMYKProfile : kRGBProfile,
                                       cmyk ? ToolSpace::kCMYK : ToolSpace::kRGB, {c.colour});
        const auto candidateLab = ToolLab(kCMYKProfile, ToolSpace::kCMYK, candidateCMYK);
        ASSERT_EQ(colourLab.size(), 1u);
        ASSERT_EQ(candidateLab.size(), candidateCMYK.size());
        const auto choice =
            ModelChoice(colourLab[0], cmyk ? &c.colour : nullptr, candidateCMYK, candidateLab);
        // Stops the case when the model gave no answer, before its position is used as an index.
        ASSERT_GE(choice.first, 0);

        GOColorSpec colour(DeviceSpace(c.space), std::make_unique<GOColorNValue>(GTable<double>(
                                                     c.colour.data(), int32_t(c.colour.size()))));
        GOColorSpec out;
        SnapToColorSet(out, colour, 1, c.includeBlack, set, *lab, mDocument.get(), false);
        ASSERT_TRUE(out.HasColorSpace());
        const std::vector<double> components = ComponentsOf(out);
        // From the model's position to the set's index. With black allowed, position 0 becomes -1,
        // meaning black, and position 2 becomes entry 1; without black the two are the same.
        const int32_t entry = choice.first - (c.includeBlack ? 1 : 0);
        // The engine's Lab values differ from transicc's by its 16-bit steps.
        constexpr double kFactorTolerance = 0.01;
        if (entry < 0) {
            EXPECT_EQ(out.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
            ASSERT_EQ(components.size(), 1u);
            // The model's factor is an amount of black ink, while DeviceGray counts light: 0.4 of
            // black is gray 0.6.
            EXPECT_NEAR(components[0], 1 - choice.second, kFactorTolerance);
        } else if (set[entry].IsSpot()) {
            EXPECT_EQ(out.GetColorSpace(), set[entry].GetSeparationSpace(mDocument.get()));
            ASSERT_EQ(components.size(), 1u);
            EXPECT_NEAR(components[0], choice.second, kFactorTolerance);
        } else {
            EXPECT_EQ(out.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
            ASSERT_EQ(components.size(), 4u);
            // candidateCMYK includes black when it is allowed, so it is indexed by the model's
            // unshifted position, not by entry.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(components[i], choice.second * candidateCMYK[size_t(choice.first)][i],
                            kFactorTolerance);
        }
    }
}

// Calls neither transicc nor Python, so these choices are checked without outside tools.
TEST_F(GOColorSetMatchingTest, TheExpectedChoicesOfTheModel) {
    // The model's own answers where the rules leave no doubt, so that a fault in the model shows.
    ManageColours();
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    ColorSet twins;
    twins.Append(XASnapColor(0.5, 0, 0, 0));
    twins.Append(XASnapColor(Text("Twin"), 0.5, 0, 0, 0));
    GOColorSpec out;
    // The colour is no exact tint of 0.5 cyan and both entries lie equally near, so the first one
    // has to win: the process entry, seen as DeviceCMYK.
    SnapToColorSet(out, Colour("DeviceCMYK", {0.2, 0.1, 0, 0}), 1, false, twins, *lab,
                   mDocument.get(), false);
    ASSERT_TRUE(out.HasColorSpace());
    EXPECT_EQ(out.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);

    ColorSet none;
    // out still holds the CMYK result from above, so the gray space below also shows that an
    // earlier result is replaced.
    SnapToColorSet(out, Colour("DeviceCMYK", {0, 0, 0, 0.4}), 1, true, none, *lab, mDocument.get(),
                   false);
    ASSERT_TRUE(out.HasColorSpace());
    EXPECT_EQ(out.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    ASSERT_EQ(ComponentsOf(out).size(), 1u);
    // 0.4 of black ink gives 1 - 0.4 = 0.6.
    EXPECT_NEAR(ComponentsOf(out)[0], 0.6, 1e-9);
}

// Without black and without entries there is nothing to snap to: the colour stays as it is.
TEST_F(GOColorSetMatchingTest, NoCandidateKeepsTheColour) {
    Unmanaged();
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    ColorSet none;
    const GOColorSpec colour = Colour("DeviceRGB", {0.3, 0.6, 0.2});
    // Differs from the source in space and value, so the comparison passes only if the source
    // colour was really copied into it.
    GOColorSpec out = Colour("DeviceGray", {0.5});
    SnapToColorSet(out, colour, 1, false, none, *lab, mDocument.get(), false);
    EXPECT_TRUE(out == colour);
}

} // namespace gocolorsetmatchingtest
