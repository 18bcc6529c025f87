// Colour spaces, functions and patterns the factory makes, painted on a page of a saved file:
// Ghostscript (CMYK device), pdftoppm and mutool must draw each of them in the colour that
// render_made_spaces.py evaluates from the parameters it was made with (tolerances stated in
// the script). The page's content is written here as text, so that only the made objects are
// ours.

#include "core/geometry/GPointBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectfactorymadespacesrendertest {

namespace {

// The page is sized to its grid: six flat rectangles of 30 at a pitch of 38 from x 10 end at 10 +
// 5 * 38 + 30 = 230, and the fifth wide row ends at 90 + 4 * 38 + 30 = 272. More columns or rows
// than that need a larger page.
constexpr double kPageWidth = 240;
constexpr double kPageHeight = 290;

// One painted rectangle: a made space (a pattern when painted through /Pattern) and what the
// script needs to evaluate its colour.
struct Painted {
    // The kind tells the script how to read params, so the order of numbers in params is a
    // contract between the tables in the test and render_made_spaces.py. A pattern has an empty
    // tint, and rect is filled in by the layout loops as x, y, width, height.
    const char* kind;
    GOColorSpaceResource* space;
    bool pattern;
    std::vector<double> params;
    std::vector<double> tint;
    double rect[4];
};

// Writes numbers as PDF operands. The classic locale keeps the decimal separator a dot whatever
// the global locale is, and the space after the last number lets an operator follow directly:
// {0.1, 0.5} gives "0.1 0.5 ", and no values give an empty string.
std::string ContentNumbers(const std::vector<double>& values) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (double v : values)
        text << v << ' ';
    return text.str();
}

class GOObjectFactoryMadeSpacesRenderTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The content writer starts every cell from the default graphics state.
    void SetUp() override {
        // The flag must be read before CreateDefault, which would otherwise hide whether a default
        // state existed. TearDown releases the default state only when this fixture found none, so
        // a state set up elsewhere survives the test.
        mOwnDefault = GOGraphicsState::Default() == nullptr;
        GOGraphicsState::CreateDefault();
        specialspaces::SpecialSpaceFixture::SetUp();
    }
    void TearDown() override {
        // The base fixture goes down first, in the reverse order of SetUp, so the default state is
        // still there while the base fixture cleans up.
        specialspaces::SpecialSpaceFixture::TearDown();
        if (mOwnDefault)
            GOGraphicsState::ReleaseDefault();
    }

    static GANumber Number(const GADoc& doc, double value) {
        return GANumber(doc, value, GAObjectImp::kCreateDirect);
    }
    static GAArray NumberArray(const GADoc& doc, const std::vector<double>& values) {
        GAArray array(doc, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(Number(doc, v));
        return array;
    }
    // Builds a direct dictionary from key and object pairs. The keys are passed as string literals
    // because a GName made from one borrows its text instead of copying it.
    static GADict Entries(const GADoc& doc,
                          std::initializer_list<std::pair<const char*, GAObject>> entries) {
        GADict dict(doc, GAObjectImp::kCreateDirect);
        for (const auto& e : entries)
            dict.Put(GName(e.first), e.second);
        return dict;
    }
    // A gray ramp from C0 [0] to C1 [end] over the domain.
    static GADict GrayRamp(const GADoc& doc, double d0, double d1, double end) {
        // An exponential function with N 1 is linear: C0 + x * (C1 - C0). With domain [0 2] and
        // end 0.5 the value at x = 2 is 2 * 0.5 = 1, so C1 is the value at x = 1 and not at the
        // end of the domain.
        return Entries(doc, {{"FunctionType", Number(doc, 2)},
                             {"Domain", NumberArray(doc, {d0, d1})},
                             {"C0", NumberArray(doc, {0})},
                             {"C1", NumberArray(doc, {end})},
                             {"N", Number(doc, 1)}});
    }
    // The first element of a cell read from the content, to make a pattern of.
    GOElement* ElementOf(const GADoc& doc, const char* content, const GADict& resources) {
        // The cell is scaffolding to get the content parsed, so its box and steps of 1 need not
        // enclose what is drawn: the two squares used below reach to 10.
        GADict cell = Entries(doc, {{"PatternType", Number(doc, 1)},
                                    {"PaintType", Number(doc, 1)},
                                    {"TilingType", Number(doc, 1)},
                                    {"BBox", NumberArray(doc, {0, 0, 1, 1})},
                                    {"XStep", Number(doc, 1)},
                                    {"YStep", Number(doc, 1)}});
        // A default-constructed GADict is not valid, which is how callers say that their content
        // needs no resources.
        if (resources.IsValid())
            cell.Put(GName("Resources"), resources);
        const GAStream stream(doc, cell, GBuffer(content), false, GTable<GAFilter>());
        auto* source = dynamic_cast<GOTilingColorSpace*>(Space(stream));
        // Exactly one element is required, so content that parses into none or into several gives
        // nullptr, as does a stream that is not read as a tiling pattern. The pointer returned is
        // the element inside the source pattern's content.
        if (source == nullptr || source->GetContent()->GetCount() != 1)
            return nullptr;
        return dynamic_cast<GOElement*>(source->GetContent()->GetAt(0));
    }

    bool mOwnDefault = false;
};

TEST_F(GOObjectFactoryMadeSpacesRenderTest, RenderersPaintTheMadeColours) {
    // Without these tools there is nothing to compare with, so they are asked for before any
    // object is made.
    QZV_NEED_TOOLS("gs", "pdftoppm", "mutool", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("made.pdf");
    {
        // The document lives in this inner block, so it is saved and destroyed before the
        // renderers open the file.
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, kPageWidth, kPageHeight));
        const GADoc& doc = target.GetPDFDoc();
        // Every colorant has a name of its own: renderers keep one colour per colorant name.
        GOColorSpaceResource* gold =
            Factory().CreateSeparationSpace(doc, GBuffer("Gold"), 0.2, 0.4, 0.6, 0.8);

        // For a tint t the program leaves 0.5t, 0.25t, 0 and t on the stack, the four CMYK
        // components in order. The case below uses t = 0.8, which gives 0.4, 0.2, 0 and 0.8.
        GOFunction* program = Factory().CreateCalculatorFunction(
            doc, 1, 4, GBuffer("{ dup 0.5 mul exch dup 0.25 mul exch 0 exch }"));
        ASSERT_NE(program, nullptr);
        GOFunction* unitRamp = Factory().GetFunction(GrayRamp(doc, 0, 1, 1));
        // Over [0 2] the ramp ends at 1 only with the domain read.
        GOFunction* wideRamp = Factory().GetFunction(GrayRamp(doc, 0, 2, 0.5));
        ASSERT_NE(unitRamp, nullptr);
        ASSERT_NE(wideRamp, nullptr);
        const GOColorSpec cmyk(Factory().GetDeviceCMYKSpace(),
                               std::make_unique<GOCMYKValue>(0.2, 0.4, 0.6, 0.8));

        // Two squares in a cell of 10 by 10: tiles that abut leave the gaps between them.
        GOElement* squares = ElementOf(doc, "0 0 1 rg 0 0 4 4 re 6 6 4 4 re f", GADict());
        ASSERT_NE(squares, nullptr);
        // A shading painted with sh covers the plane: the cell is unbounded.
        const GADict ramp = Entries(
            doc, {{"ShadingType", Number(doc, 2)},
                  {"ColorSpace", GAName(doc, GBuffer("DeviceGray"), GAObjectImp::kCreateDirect)},
                  {"Coords", NumberArray(doc, {40, 0, 200, 0})},
                  {"Function", GrayRamp(doc, 0, 1, 1)},
                  {"Extend", GAArray(doc, GAObjectImp::kCreateDirect)}});
        // Extending both ends paints the plane outside the axis too: black to the left of x 40 and
        // white to the right of x 200. The rectangles run from 10 to 230, so both extensions are
        // visible in the test.
        GAArray(ramp.Get(GName("Extend"))).Append(GABool(doc, true, GAObjectImp::kCreateDirect));
        GAArray(ramp.Get(GName("Extend"))).Append(GABool(doc, true, GAObjectImp::kCreateDirect));
        GOElement* unbounded =
            ElementOf(doc, "/Sh sh", Entries(doc, {{"Shading", Entries(doc, {{"Sh", ramp}})}}));
        ASSERT_NE(unbounded, nullptr);

        const double flat = 30;
        // Params repeat the numbers given to the factory call in the same row, so the two have to
        // be changed together. Gold appears twice to check one space at a partial and at a full
        // tint. A tint has one number for each component of its space, four for the process
        // colorants.
        std::vector<Painted> cases = {
            {"SepCMYK", gold, false, {0.2, 0.4, 0.6, 0.8}, {0.5}, {}},
            {"SepCMYK", gold, false, {0.2, 0.4, 0.6, 0.8}, {1}, {}},
            {"SepGray",
             Factory().CreateGraySeparationSpace(doc, GBuffer("Slate"), 0.3),
             false,
             {0.3},
             {0.6},
             {}},
            {"SepLab",
             Factory().CreateLabSeparationSpace(doc, GBuffer("Plum"), 50, 20, -30),
             false,
             {50, 20, -30},
             {0.7},
             {}},
            {"SepCalc",
             Factory().CreateSeparationSpaceWithTint(doc, GBuffer("Calc"), *program,
                                                     *Factory().GetDeviceCMYKSpace()),
             false,
             {},
             {0.8},
             {}},
            {"Process",
             Factory().CreateProcessDeviceNSpace(doc),
             false,
             {},
             {0.1, 0.5, 0.2, 0.3},
             {}},
            {"CalRGB", Factory().CreateCalRGBSpace(doc), false, {}, {0.8, 0.3, 0.1}, {}},
            {"CalGray", Factory().CreateCalGraySpace(doc), false, {}, {0.4}, {}},
        };
        // Fills the grid row by row from the bottom left. Case 7 lands in column 1 of row 1, at x
        // = 48 and y = 48, and its top at 78 stays below the wide rows that start at 90.
        for (size_t i = 0; i < cases.size(); ++i) {
            const double x = 10 + static_cast<double>(i % 6) * 38;
            const double y = 10 + static_cast<double>(i / 6) * 38;
            const double rect[4] = {x, y, flat, flat};
            std::copy(rect, rect + 4, cases[i].rect);
        }
        // Wide rectangles, one a row, above the flat ones; the axial coordinates are the page's.
        const std::vector<Painted> wide = {
            {"AxialGray",
             Factory().CreateAxialShadingSpace(doc, GPointBase<double>(40, 0),
                                               GPointBase<double>(200, 0),
                                               *Factory().GetDeviceGraySpace(), *unitRamp),
             true,
             {40, 200, 0, 1, 1},
             {},
             {}},
            {"AxialGray",
             Factory().CreateAxialShadingSpace(doc, GPointBase<double>(40, 0),
                                               GPointBase<double>(200, 0),
                                               *Factory().GetDeviceGraySpace(), *wideRamp),
             true,
             {40, 200, 0, 2, 0.5},
             {},
             {}},
            {"AxialToDefault",
             Factory().CreateAxialShadingToDefault(doc, GPointBase<double>(40, 0),
                                                   GPointBase<double>(200, 0), cmyk),
             true,
             {40, 200, 0.2, 0.4, 0.6, 0.8},
             {},
             {}},
            {"Tiling",
             Factory().CreateTilingPatternSpace(doc, *squares),
             true,
             {10, 0, 0, 4, 4, 6, 6, 10, 10},
             {},
             {}},
            {"TilingUnbounded",
             Factory().CreateTilingPatternSpace(doc, *unbounded),
             true,
             {40, 200},
             {},
             {}},
        };
        // Appended after the eight flat cases, these take the indexes 8 to 12, which also name
        // their resources.
        for (size_t i = 0; i < wide.size(); ++i) {
            Painted c = wide[i];
            const double rect[4] = {10, 90 + static_cast<double>(i) * 38, 220, flat};
            std::copy(rect, rect + 4, c.rect);
            cases.push_back(c);
        }

        const GADict spaces(doc, GAObjectImp::kCreateDirect);
        const GADict patterns(doc, GAObjectImp::kCreateDirect);
        const GAArray described(doc, GAObjectImp::kCreateDirect);
        std::string content;
        for (size_t i = 0; i < cases.size(); ++i) {
            const Painted& c = cases[i];
            // The index is part of the trace because SepCMYK and AxialGray each occur twice.
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(i));
            ASSERT_NE(c.space, nullptr);
            const std::string key = "S" + std::to_string(i);
            GName name; // a name made of a literal borrows its text
            name.Assign(GBuffer(key.c_str()));
            (c.pattern ? patterns : spaces).Put(name, c.space->GetPDFObject());
            const std::string rect = ContentNumbers({c.rect[0], c.rect[1], c.rect[2], c.rect[3]});
            // A pattern is chosen through the Pattern space and named by scn, while other spaces
            // are set by name and take the tint as operands. Case 0 becomes "q /S0 cs 0.5 scn 10
            // 10 30 30 re f Q". The q and Q pair keeps a colour from reaching the next case.
            if (c.pattern)
                content += "q /Pattern cs /" + key + " scn " + rect + "re f Q\n";
            else
                content +=
                    "q /" + key + " cs " + ContentNumbers(c.tint) + "scn " + rect + "re f Q\n";
            // The description travels inside the PDF, since the script is given no more than the
            // file and a folder. Its values come from the same Painted entry as the content, so
            // the two cannot drift apart.
            const GADict entry(doc, GAObjectImp::kCreateDirect);
            entry.Put(GName("Kind"), GAName(doc, GBuffer(c.kind), GAObjectImp::kCreateDirect));
            entry.Put(GName("Rect"),
                      NumberArray(doc, {c.rect[0], c.rect[1], c.rect[2], c.rect[3]}));
            entry.Put(GName("Params"), NumberArray(doc, c.params));
            entry.Put(GName("Tint"), NumberArray(doc, c.tint));
            described.Append(entry);
        }
        // The dictionaries go into the page's own resources, where the names in the content are
        // looked up, and the text then becomes the page's whole content.
        const GADict& page = target.GetPage(0)->GetPageDict();
        const GADict resources = page.GetDict(GName("Resources"));
        resources.Put(GName("ColorSpace"), spaces);
        resources.Put(GName("Pattern"), patterns);
        page.Put(GName("Contents"), GAStream(doc, GADict(doc, GAObjectImp::kCreateDirect),
                                             GBuffer(content.c_str()), false, GTable<GAFilter>()));
        // A key of the tests' own in the catalog, which renderers pass over, so it does not affect
        // what is painted.
        doc.GetRoot().Put(GName("QzvCases"), described);
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string got;
    // The script's error output is merged into got, so a failure shows its message in the test
    // log.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/render_made_spaces.py '" +
                                           file + "' '" + folder.Path() + "' 2>&1",
                                       &got),
              0)
        << got;
    // Tests for a prefix: rfind from position 0 can match only at the start. Text after "ok " is
    // free to vary.
    EXPECT_EQ(got.rfind("ok ", 0), 0u) << got;
}

} // namespace

} // namespace goobjectfactorymadespacesrendertest
