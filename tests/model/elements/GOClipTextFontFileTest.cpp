// Clip texts in real font programs (DejaVu Sans as a TrueType font, Nimbus Sans as a Type 1
// font) under turned text matrices and scaled clip matrices: small quads on the ink of a glyph,
// in its counters and holes, in the gaps between glyphs and away from every glyph meet the
// filled clip exactly where fontTools finds the point inside a glyph outline by the even-odd
// rule (clip_text_probes.py); a text clipping group of two clip texts meets a quad wherever
// either does.
#include "model/elements/GOClipText.h"
#include "model/elements/GOTextState.h"
#include "tests/FileBytes.h"

#include "core/geometry/GQuad.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/resources/GOClipTree.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/core/PythonScript.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocliptextfontfiletest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Numbers;
using fontresourcetest::Stream;
using Point = GPointBase<double>;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNimbusSans = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
// Large enough that the flattening of the curves (within 1 unit before the clip matrix) stays
// inside the margin the probes keep to every outline edge.
constexpr double kSize = 48;

struct Probe {
    Point point;
    bool inside;
    std::string label;
};

struct Expected {
    std::vector<double> widths;
    std::vector<Probe> probes;
};

std::string MatrixText(const GMatrix& m) {
    std::ostringstream out;
    out.precision(17);
    out << m.mA << " " << m.mB << " " << m.mC << " " << m.mD << " " << m.mE << " " << m.mF;
    return out.str();
}

Expected RunProbes(const char* font, const char* kind, const std::string& codes,
                   const GMatrix& textMatrix, const GMatrix& clipMatrix) {
    std::ostringstream input;
    input << font << "\n"
          << kind << "\n"
          << kSize << "\n"
          << MatrixText(textMatrix) << "\n"
          << MatrixText(clipMatrix) << "\n";
    for (const char code : codes)
        input << static_cast<int>(code) << " ";
    input << "\n";
    std::ifstream file(QZV_SOURCE_DIR "/tests/model/clip_text_probes.py");
    const std::string program = filebytes::ReadStream(file);
    std::string output;
    EXPECT_TRUE(pythonscript::Run(program, input.str(), output)) << output;
    Expected expected;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "widths") {
            double w;
            while (words >> w)
                expected.widths.push_back(w);
        } else if (key == "probe") {
            Probe probe;
            int inside = 0;
            words >> probe.point.mX >> probe.point.mY >> inside >> probe.label;
            probe.inside = inside != 0;
            expected.probes.push_back(probe);
        }
    }
    return expected;
}

bool ReadFontFile(const char* path, GBuffer& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes = filebytes::ReadStream(in);
    out = GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return true;
}

GQuad SmallQuadAt(const Point& p) {
    const double h = 1e-4;
    return GQuad(Point(p.mX - h, p.mY - h), Point(p.mX + h, p.mY - h), Point(p.mX + h, p.mY + h),
                 Point(p.mX - h, p.mY + h));
}

struct Case {
    const char* name;
    const char* font;
    const char* package;
    const char* kind;
    std::string codes;
    GMatrix textMatrix;
    GMatrix clipMatrix;
};

// Turned by 30 degrees, by 90 degrees and by -135 degrees, under clip matrices that scale,
// translate and mirror.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"TrueType, turned 30 degrees, scaled clip", kDejaVuSans, "fonts-dejavu-core", "simple",
         "HOA", GMatrix(0.8660254037844387, 0.5, -0.5, 0.8660254037844387, 30, 40),
         GMatrix(2, 0, 0, 2, 5, 7)},
        {"TrueType, turned 90 degrees, mirrored clip", kDejaVuSans, "fonts-dejavu-core", "simple",
         "gap", GMatrix(0, 1, -1, 0, 100, 20), GMatrix(-1, 0, 0, 1.5, 300, 0)},
        {"Type 1, turned -135 degrees", kNimbusSans, "fonts-urw-base35", "type1", "AHO",
         GMatrix(-0.7071067811865476, -0.7071067811865476, 0.7071067811865476, -0.7071067811865476,
                 200, 200),
         GMatrix(1, 0, 0, 1, 0, 0)},
        {"Type 1, turned 90 degrees, scaled clip", kNimbusSans, "fonts-urw-base35", "type1", "B8o",
         GMatrix(0, 1, -1, 0, 30, 40), GMatrix(3, 0, 0, 3, -10, 0)},
    };
    return cases;
}

class GOClipTextFontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    // A WinAnsi simple font of the program, with fontTools' widths for 32..126.
    GOFontResource* Font(const Case& c, const std::vector<double>& widths) {
        GBuffer bytes;
        EXPECT_TRUE(ReadFontFile(c.font, bytes));
        const bool type1 = std::string(c.kind) == "type1";
        const char* baseFont = type1 ? "NimbusSans-Regular" : "DejaVuSans";
        GAStream file = Stream(mDoc, bytes);
        if (type1) {
            // Length1 the clear part up to and with "eexec" and its line end, Length2 the rest.
            const std::string program(bytes.Data(), bytes.Length());
            const size_t clear = program.find('\n', program.find("eexec")) + 1;
            file.GetDict().Put("Length1", Number(mDoc, static_cast<double>(clear)));
            file.GetDict().Put("Length2",
                               Number(mDoc, static_cast<double>(program.size() - clear)));
            file.GetDict().Put("Length3", Number(mDoc, 0));
        } else {
            file.GetDict().Put("Length1", Number(mDoc, bytes.Length()));
        }
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("Type", Name(mDoc, "Font"));
        font.Put("Subtype", Name(mDoc, type1 ? "Type1" : "TrueType"));
        font.Put("BaseFont", Name(mDoc, baseFont));
        font.Put("FirstChar", Number(mDoc, 32));
        font.Put("LastChar", Number(mDoc, 126));
        const GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double w : widths)
            array.Append(Number(mDoc, w));
        font.Put("Widths", array);
        font.Put("Encoding", Name(mDoc, "WinAnsiEncoding"));
        const GADict descriptor(mDoc, GAObjectImp::kCreateIndirect);
        descriptor.Put("Type", Name(mDoc, "FontDescriptor"));
        descriptor.Put("FontName", Name(mDoc, baseFont));
        descriptor.Put("Flags", Number(mDoc, 32));
        descriptor.Put("FontBBox", type1 ? Numbers(mDoc, {-210, -303, 1054, 969})
                                         : Numbers(mDoc, {-1021, -463, 1793, 1232}));
        descriptor.Put(type1 ? "FontFile" : "FontFile2", file);
        font.Put("FontDescriptor", descriptor);
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
    }

    // The clip text the reader would make: from a text shown in the font, then under the clip
    // matrix.
    GSharedObject<GOClipText> MakeClipText(const Case& c, GOFontResource* font,
                                           const GMatrix& clipMatrix) {
        GOText text;
        text.SetFontResource(font);
        text.SetFontSize(kSize);
        text.AppendSegment(GBuffer(c.codes.data(), static_cast<int32_t>(c.codes.size())),
                           c.textMatrix);
        GSharedObject<GOClipText> clip(new GOClipText(text));
        clip->SetMatrix(clipMatrix);
        return clip;
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOClipTextFontFileTest, FilledGlyphsMeetQuadsWhereFontToolsFindsInk) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        QZV_NEED(std::ifstream(c.font).good(), c.package);
        const Expected expected = RunProbes(c.font, c.kind, c.codes, c.textMatrix, c.clipMatrix);
        ASSERT_EQ(expected.widths.size(), 95u);
        GOFontResource* font = Font(c, expected.widths);
        ASSERT_NE(font, nullptr);
        const GSharedObject<GOClipText> clip = MakeClipText(c, font, c.clipMatrix);
        std::map<std::string, int> labels;
        for (const Probe& p : expected.probes) {
            SCOPED_TRACE(p.label + " at " + std::to_string(p.point.mX) + " " +
                         std::to_string(p.point.mY));
            EXPECT_EQ(clip->IntersectsQuad(SmallQuadAt(p.point), true), p.inside);
            ++labels[p.label];
        }
        // Every kind of place is asked about: ink of each glyph, a counter and a gap.
        EXPECT_EQ(labels["ink"], static_cast<int>(c.codes.size()));
        EXPECT_GT(labels["counter"], 0);
        EXPECT_GT(labels["hole"], 0);
        EXPECT_GT(labels["gap"], 0);
        EXPECT_GT(labels["outside"], 0);
    }
}

// Two clip texts far apart in one group: the group meets a quad where either member does, and
// its box holds the ink of both.
TEST_F(GOClipTextFontFileTest, AGroupMeetsAQuadWhereverAnyOfItsGlyphsDoes) {
    const Case& c = Cases().front();
    QZV_NEED(std::ifstream(c.font).good(), c.package);
    GMatrix shifted = c.clipMatrix;
    shifted.mE += 400;
    const Expected first = RunProbes(c.font, c.kind, c.codes, c.textMatrix, c.clipMatrix);
    const Expected second = RunProbes(c.font, c.kind, c.codes, c.textMatrix, shifted);
    GOFontResource* font = Font(c, first.widths);
    ASSERT_NE(font, nullptr);
    const GSharedObject<GOClipText> a = MakeClipText(c, font, c.clipMatrix);
    const GSharedObject<GOClipText> b = MakeClipText(c, font, shifted);
    const GSharedObject<GOTextClippingGroup> group(new GOTextClippingGroup);
    group->AddMember(a.Get(), true);
    group->AddMember(b.Get(), true);
    GRectBase<double> box;
    group->GetBBox(box, 0);
    int hits = 0;
    for (const Expected* expected : {&first, &second}) {
        for (const Probe& p : expected->probes) {
            SCOPED_TRACE(p.label + " at " + std::to_string(p.point.mX) + " " +
                         std::to_string(p.point.mY));
            EXPECT_EQ(group->IntersectsQuad(SmallQuadAt(p.point), true), p.inside);
            hits += p.inside ? 1 : 0;
            if (p.inside) {
                EXPECT_TRUE(box.mX0 <= p.point.mX && p.point.mX <= box.mX1 &&
                            box.mY0 <= p.point.mY && p.point.mY <= box.mY1);
            }
        }
    }
    EXPECT_EQ(hits, 2 * static_cast<int>(c.codes.size()));
}

// The clip-tree test fills the glyphs of a clip text (by the nonzero rule, which agrees with
// the even-odd probes on these outlines, whose holes wind the other way) and strokes nothing:
// ink far from every outline edge is met, counters and gaps are not.
TEST_F(GOClipTextFontFileTest, TheClipTreeTestFillsTheGlyphs) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        QZV_NEED(std::ifstream(c.font).good(), c.package);
        const Expected expected = RunProbes(c.font, c.kind, c.codes, c.textMatrix, c.clipMatrix);
        GOFontResource* font = Font(c, expected.widths);
        ASSERT_NE(font, nullptr);
        const GSharedObject<GOClipText> clip = MakeClipText(c, font, c.clipMatrix);
        const GSharedObject<GOTextClippingGroup> group(new GOTextClippingGroup);
        group->AddMember(clip.Get(), true);
        for (const Probe& p : expected.probes) {
            SCOPED_TRACE(p.label + " at " + std::to_string(p.point.mX) + " " +
                         std::to_string(p.point.mY));
            EXPECT_EQ(ClipTreeOverlaps(SmallQuadAt(p.point), clip.Get()), p.inside);
            EXPECT_EQ(ClipTreeOverlaps(SmallQuadAt(p.point), group.Get()), p.inside);
        }
    }
}

} // namespace gocliptextfontfiletest
