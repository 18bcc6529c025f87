/*
 * Makes instances of a multiple master Type 1 font and checks them against FreeType's own
 * rendering of the same design coordinates. The font is parsed from a file or a stream,
 * GetInstance turns a design vector into an ordinary Type 1 font, and that font's outlines are
 * compared with a fresh FreeType face. The program stream of the instance is then opened again as
 * CFF and compared with the same face, so both the instance and its conversion are covered.
 * Further tests check that sources without masters are refused and that instances are not shared.
 */
#include "fonts/management/GFFontMMType1Imp.h"

#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFFontType1Imp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontMMType1.h"
#include "fonts/management/GFFontType1.h"
#include "fonts/management/GFKinds.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/Type1Fixtures.h"
#include "tests/fonts/formats/Type1TestSupport.h"

#include <gtest/gtest.h>

#include FT_MULTIPLE_MASTERS_H

#include <memory>
#include <string>
#include <vector>

namespace {

std::string MMPath() {
    return fonttest::Type1Fixture("mm.pfb");
}

// FreeType's own instance: a fresh face set to the design coordinates.
bool OpenFreeTypeInstance(t1test::Face& face, const std::vector<FT_Long>& coordinates) {
    if (!face.OpenFile(MMPath()))
        return false;
    // FT_Set_MM_Design_Coordinates takes a pointer to non-const values, so it gets a copy.
    std::vector<FT_Long> copy = coordinates;
    // -1: the face already had those coordinates.
    const FT_Error error =
        FT_Set_MM_Design_Coordinates(face.Get(), FT_UInt(copy.size()), copy.data());
    return error == 0 || error == -1;
}

std::string FFontMMType1ImpProgramOf(const GFFont& font, GName& kind) {
    // The caller owns the stream, and NewProgramStream reports through kind which format it wrote.
    std::unique_ptr<GInStream> stream(font.NewProgramStream(kind));
    GBuffer bytes;
    stream->CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

TEST(GFFontMMType1ImpTest, ParsedAsAMultipleMasterFontThatIsNoFont) {
    const GFParsedStream parsed{GPathName(MMPath().c_str())};
    ASSERT_EQ(parsed.GetKind(), GFKinds::FontMMType1());
    // The master font answers to its own kind and to Unknown, but not to Font or FontType1, so it
    // cannot pass for a usable font before an instance is made.
    const struct {
        const GName& kind;
        bool is;
    } kinds[] = {
        {GFKinds::FontMMType1(), true}, {GFKinds::Unknown(), true},  {GFKinds::Font(), false},
        {GFKinds::FontType1(), false},  {GFKinds::FontCFF(), false},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(parsed.GetParsedStreamImp()->IsKindOf(k.kind), k.is) << &k - kinds;
    const GFFontMMType1 font(parsed);
    GBuffer name;
    font.GetPostScriptName(name);
    EXPECT_EQ(std::string(name.CStr()), "Fixture-MM");

    // Variable TrueType fonts and plain Type 1 fonts are no multiple master fonts.
    EXPECT_EQ(GFParsedStream(GPathName(fonttest::kNimbusSansType1)).GetKind(),
              GFKinds::FontType1());
    const struct {
        const char* name;
        GFParsedStream source;
        int32_t code;
    } refused[] = {
        {"empty", GFParsedStream(), 700010},
        {"TrueType", GFParsedStream(GPathName(fonttest::kDejaVuSans)), 700026},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Either SetImp or GetInstance may throw; the failure is reached when neither does, and
        // the code tells an empty source from one of the wrong kind.
        try {
            GFFontMMType1 handle;
            handle.SetImp(c.source.GetParsedStreamImp());
            GFFont instance;
            handle.GetInstance(instance, GFDesignVector());
            ADD_FAILURE() << "an instance was made";
        } catch (const GFException& e) {
            EXPECT_EQ(e.GetCode(), c.code);
        }
    }
}

TEST(GFFontMMType1ImpTest, InstancesTakeTheDefaultsOfAxesTheVectorDoesNotName) {
    // FreeType's axes and their defaults, which the font's WeightVector decides.
    t1test::Face probe;
    ASSERT_TRUE(probe.OpenFile(MMPath()));
    FT_MM_Var* variation = nullptr;
    ASSERT_EQ(FT_Get_MM_Var(probe.Get(), &variation), 0);
    ASSERT_EQ(variation->num_axis, 2u);
    const std::string first = variation->axis[0].name;
    const std::string second = variation->axis[1].name;
    // FreeType gives axis values as 16.16 fixed point, so the shift leaves whole design units:
    // 0x01F40000 becomes 500.
    const FT_Long firstDefault = variation->axis[0].def >> 16;
    const FT_Long secondDefault = variation->axis[1].def >> 16;
    // The names and defaults were copied above, since the description must not be read after this
    // call.
    FT_Done_MM_Var(probe.Get()->glyph->library, variation);
    // The cases below name these axes and list their coordinates in this order, so a fixture with
    // other axes must stop the test here.
    ASSERT_EQ(first, "Weight");
    ASSERT_EQ(second, "Width");

    const std::string bytes = fonttest::ReadWholeFile(MMPath());
    GMemoryInStream stream(new GBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
    // The same bytes are read twice, once without a path and once from the file, since an instance
    // may reach its program in different ways.
    const GFFontMMType1 fromStream{GFParsedStream(stream)};
    const GFFontMMType1 fromFile{GFParsedStream(GPathName(MMPath().c_str()))};

    const struct {
        const char* name;
        GFDesignVector asked;
        std::vector<FT_Long> coordinates;
    } cases[] = {
        {"empty vector", {}, {firstDefault, secondDefault}},
        {"first axis only", {{"Weight", 1000}}, {1000, secondDefault}},
        {"second axis only", {{"Width", 250}}, {firstDefault, 250}},
        {"both axes", {{"Weight", 0}, {"Width", 1000}}, {0, 1000}},
        {"an axis the font lacks", {{"Slant", 3}}, {firstDefault, secondDefault}},
    };
    for (const auto& c : cases) {
        for (const GFFontMMType1* source : {&fromStream, &fromFile}) {
            SCOPED_TRACE(std::string(c.name) + (source == &fromStream ? " (stream)" : " (file)"));
            const GFDesignVector asked = c.asked;
            GFFont instance;
            source->GetInstance(instance, asked);
            // The caller's vector must come back as it was, without the defaults filled in.
            EXPECT_EQ(asked, c.asked);
            ASSERT_EQ(instance.GetKind(), GFKinds::FontType1());
            const GFFontType1 type1(instance);
            // The instance keeps what was asked and adds the missing axes. Asking for Slant 3
            // gives Slant 3 together with the default Weight and Width, although the font has no
            // such axis.
            GFDesignVector expected = c.asked;
            expected["Weight"] = static_cast<int32_t>(c.coordinates[0]);
            expected["Width"] = static_cast<int32_t>(c.coordinates[1]);
            EXPECT_EQ(type1.GetImp()->GetDesignVector(), expected);
            EXPECT_TRUE(type1.IsMultipleMaster());
            // An instance made from a stream has no file to name, while one made from a file keeps
            // its path.
            EXPECT_EQ(type1.GetImp()->GetPathName().IsEmpty(), source == &fromStream);

            t1test::Face reference;
            ASSERT_TRUE(OpenFreeTypeInstance(reference, c.coordinates));
            // CompareOutlines answers with a description of the difference, so an empty string
            // means equal.
            EXPECT_EQ(t1test::CompareOutlines(reference.Get(), type1.GetImp()->GetFace()), "");

            // Embedded as CFF at the instance.
            GName kind;
            const std::string cff = FFontMMType1ImpProgramOf(instance, kind);
            EXPECT_EQ(kind, GFKinds::FontCFF());
            t1test::Face converted;
            // FreeType reads a memory face in place; cff is declared before the face and so
            // outlives it.
            ASSERT_TRUE(converted.OpenMemory(cff));
            EXPECT_STREQ(FT_Get_Font_Format(converted.Get()), "CFF");
            EXPECT_EQ(t1test::CompareOutlines(reference.Get(), converted.Get()), "");
        }
    }
}

TEST(GFFontMMType1ImpTest, EveryRequestMakesANewInstance) {
    const GFFontMMType1 font{GFParsedStream(GPathName(MMPath().c_str()))};
    GFFont one;
    GFFont two;
    font.GetInstance(one, GFDesignVector());
    font.GetInstance(two, GFDesignVector());
    EXPECT_NE(one, two);
    // A count of one shows that the handle is the sole holder, with no cache keeping a second
    // reference.
    EXPECT_EQ(one.GetImpRefCount(), 1);
    EXPECT_EQ(two.GetImpRefCount(), 1);
}

TEST(GFFontMMType1ImpTest, LoaderRefusesInstancesOfFontsWithoutMasters) {
    GFFontLoader& loader = GFGetFontLoader();
    try {
        loader.OpenInstanceFromFile(GPathName(fonttest::kNimbusSansType1), GFDesignVector());
        ADD_FAILURE() << "a plain font gave an instance";
    } catch (const GFFreeTypeException& e) {
        EXPECT_NE(e.GetFreeTypeError(), 0);
    }
}

} // namespace
