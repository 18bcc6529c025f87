// Reads real CFF programs (the URW base fonts and Noto CJK faces, cut out with fontTools), writes
// them back, and checks the result with fontTools and FreeType.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharsetMap.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFDictIndex.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/formats/GFCFFObjectReader.h"
#include "fonts/formats/GFCFFPredefinedTables.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

std::string Reference() {
    return std::string(fonttest::kPython) + " " QZV_SOURCE_DIR "/tests/fonts/cff_reference.py";
}

// Borrows the string's storage, so text has to outlive what is built on the pointer.
const uint8_t* FCFFRoundTripBytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

std::string FCFFRoundTripErrors(const GFReport& report) {
    std::string out;
    for (int32_t i = 0; i < report.GetErrors().GetCount(); ++i)
        out += fonttest::Utf8(report.GetErrors()[i].GetText()) + "\n";
    return out;
}

bool SameBytes(const GBuffer& a, const GBuffer& b) {
    return a == b;
}

using Seen = std::unordered_set<const GFCFFObject*>;

// Two models are equal when their objects are equal by kind, bytes and entries, following
// every offset.
bool SameObject(const GFCFFObject* a, const GFCFFObject* b, Seen& seen, std::string& where);

// Entries are compared by position, so a different order counts as a difference. When a value
// differs, each level puts its operator in front of where on the way back, which ends as a path
// such as 17/bytes.
bool SameDict(const GFCFFDict& a, const GFCFFDict& b, Seen& seen, std::string& where) {
    if (a.GetCount() != b.GetCount()) {
        where = "entry count";
        return false;
    }
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a.GetOperator(i) != b.GetOperator(i) || a.GetEntryKind(i) != b.GetEntryKind(i)) {
            where = "entry " + std::to_string(i);
            return false;
        }
        if (!SameObject(a.GetValue(i), b.GetValue(i), seen, where)) {
            where = std::to_string(a.GetOperator(i)) + "/" + where;
            return false;
        }
    }
    return true;
}

bool SameObject(const GFCFFObject* a, const GFCFFObject* b, Seen& seen, std::string& where) {
    if (!a || !b)
        return a == b;
    if (a->GetKind() != b->GetKind()) {
        where = "kind";
        return false;
    }
    // Objects of the first model are marked as they are met. A Private DICT shared by several Font
    // DICTs is therefore walked once, and a loop of offsets would end here.
    if (!seen.insert(a).second)
        return true;
    switch (a->GetKind()) {
    case CFFObjectKind::Data:
    case CFFObjectKind::Index:
        if (!SameBytes(static_cast<const GFCFFData*>(a)->GetBuffer(),
                       static_cast<const GFCFFData*>(b)->GetBuffer())) {
            where = "bytes";
            return false;
        }
        return true;
    case CFFObjectKind::Dict:
        return SameDict(*static_cast<const GFCFFDict*>(a), *static_cast<const GFCFFDict*>(b), seen,
                        where);
    case CFFObjectKind::DictIndex: {
        const auto& x = *static_cast<const GFCFFDictIndex*>(a);
        const auto& y = *static_cast<const GFCFFDictIndex*>(b);
        if (x.GetCount() != y.GetCount()) {
            where = "DICT count";
            return false;
        }
        for (int32_t i = 0; i < x.GetCount(); ++i) {
            if (!SameDict(*x.GetDict(i), *y.GetDict(i), seen, where)) {
                where = std::to_string(i) + "/" + where;
                return false;
            }
        }
        return true;
    }
    }
    // Reached for a kind the switch does not name, so a new kind counts as different until it gets
    // a case.
    return false;
}

// With copy false the model keeps views into bytes, so the caller's string has to outlive the set.
// The reader is not needed afterwards and dies on return.
std::unique_ptr<GFCFFFontSet> FCFFRoundTripRead(const std::string& bytes, bool copy,
                                                GFReport& report) {
    GFCFFObjectReader reader(FCFFRoundTripBytes(bytes), FCFFRoundTripBytes(bytes) + bytes.size(),
                             copy, -1);
    std::unique_ptr<GFCFFFontSet> set;
    reader.ReadFontSet(set, &report);
    return set;
}

// A copy of what FreeType keeps in the face's glyph slot, which the next load on that face
// overwrites. Values are in font units.
struct Outline {
    std::vector<std::pair<FT_Pos, FT_Pos>> points;
    std::vector<char> tags;
    std::vector<short> contours;
    FT_Pos advance = 0;
};

// Unscaled and unhinted loading needs no size set on the face, and no rounding to pixels can hide
// a small difference in the coordinates.
bool LoadOutline(FT_Face face, FT_UInt glyph, Outline& out) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        // A glyph that does not load has an empty outline.
        out = Outline();
        return false;
    }
    const FT_Outline& outline = face->glyph->outline;
    // Filled through a pointer into storage the outline of the glyph before left: a glyph of
    // a large face costs a copy, not a growing vector.
    out.points.resize(size_t(std::max<int32_t>(outline.n_points, 0)));
    std::pair<FT_Pos, FT_Pos>* points = out.points.data();
    for (int32_t i = 0; i < outline.n_points; ++i)
        points[i] = {outline.points[i].x, outline.points[i].y};
    out.tags.assign(outline.tags, outline.tags + outline.n_points);
    out.contours.assign(outline.contours, outline.contours + outline.n_contours);
    out.advance = face->glyph->metrics.horiAdvance;
    return true;
}

// Every glyph outline and advance of the written program equals the source's.
void ExpectSameOutlines(const std::string& source, const std::string& ours) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face a = nullptr;
    FT_Face b = nullptr;
    // FreeType reads memory faces straight from the two strings without copying them, so both must
    // live until FT_Done_Face.
    ASSERT_EQ(
        FT_New_Memory_Face(library, FCFFRoundTripBytes(source), FT_Long(source.size()), 0, &a), 0);
    ASSERT_EQ(FT_New_Memory_Face(library, FCFFRoundTripBytes(ours), FT_Long(ours.size()), 0, &b),
              0);
    EXPECT_EQ(a->num_glyphs, b->num_glyphs);
    int32_t differing = 0;
    Outline x;
    Outline y;
    // Three differing glyphs end the loop, so a broken font does not flood the log.
    for (FT_Long glyph = 0; glyph < a->num_glyphs && differing < 3; ++glyph) {
        const bool loaded = LoadOutline(a, FT_UInt(glyph), x);
        // Both programs must agree on which glyphs load. A glyph that fails in both leaves two
        // empty outlines, which then compare equal.
        EXPECT_EQ(LoadOutline(b, FT_UInt(glyph), y), loaded) << glyph;
        if (x.points != y.points || x.tags != y.tags || x.contours != y.contours ||
            x.advance != y.advance) {
            ADD_FAILURE() << "glyph " << glyph << " differs";
            ++differing;
        }
    }
    // Faces go before the library, since FT_Done_FreeType also frees the faces still open in it.
    FT_Done_Face(a);
    FT_Done_Face(b);
    FT_Done_FreeType(library);
}

std::string GlyphName(const GFCFFFontSet& set, int32_t sid) {
    // The standard strings take the lowest ids and the font's own strings follow, so the first id
    // past them is item 0 of the String INDEX.
    if (sid < kCFFStandardStringCount)
        return kCFFStandardStrings[sid];
    GBuffer name;
    set.strings.GetItem(sid - kCFFStandardStringCount, name);
    return GBuffer::ToStdString(name);
}

TEST(GFCFFRoundTripTest, FontsReadWriteAndReadBackUnchanged) {
    const std::vector<std::string>& files = fonttest::ExtractedCFFTables();
    // Fixes the number of fonts, as an incomplete extraction would otherwise just shorten the loop
    // and let the test pass.
    ASSERT_EQ(files.size(), 35u + std::size(fonttest::kCJKCFFFaces));
    std::string pairs;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string source = fonttest::ReadWholeFile(file);
        GFReport report;
        // Borrowed views for the first read: the source bytes outlive the model here.
        const std::unique_ptr<GFCFFFontSet> set = FCFFRoundTripRead(source, false, report);
        ASSERT_NE(set, nullptr) << FCFFRoundTripErrors(report);
        EXPECT_EQ(report.GetWarnings().GetCount(), 0);

        GFCFFToCFF writer(*set);
        std::unique_ptr<GBuffer> written;
        ASSERT_TRUE(writer.WriteFontSet(written, &report)) << FCFFRoundTripErrors(report);
        // The fourth header byte is the offset size of the written program. Sizes 1, 2 and above
        // go with operands of 1, 3 and 5 bytes, which are widths of the CFF integer forms. The
        // total computed for that width must equal the length actually written.
        const uint8_t offSize = uint8_t(written->Data()[3]);
        const int32_t width = offSize == 1 ? 1 : offSize == 2 ? 3 : 5;
        EXPECT_EQ(written->Length(), writer.ComputeTotalSize(width));

        const std::string ours = GBuffer::ToStdString(*written);
        const std::unique_ptr<GFCFFFontSet> back = FCFFRoundTripRead(ours, true, report);
        ASSERT_NE(back, nullptr) << FCFFRoundTripErrors(report);
        Seen seen;
        std::string where;
        // The walk starts at the Top DICTs and follows their offsets; names, strings and global
        // subroutines belong to the set itself and are compared apart.
        EXPECT_TRUE(SameObject(&set->topDicts, &back->topDicts, seen, where)) << where;
        EXPECT_TRUE(SameBytes(set->names.GetBuffer(), back->names.GetBuffer()));
        EXPECT_TRUE(SameBytes(set->strings.GetBuffer(), back->strings.GetBuffer()));
        EXPECT_TRUE(SameBytes(set->globalSubrs.GetBuffer(), back->globalSubrs.GetBuffer()));
        // Written again, the program does not change.
        GFCFFToCFF again(*back);
        std::unique_ptr<GBuffer> second;
        ASSERT_TRUE(again.WriteFontSet(second, &report));
        EXPECT_TRUE(*second == *written);

        const std::string outFile = file + ".out";
        fonttest::WriteWholeFile(outFile, ours);
        pairs += " '" + file + "' '" + outFile + "'";
        ExpectSameOutlines(source, ours);
    }
    // fontTools reads our programs to the same DICTs, charsets, FDSelect and charstrings.
    EXPECT_EQ(fonttest::Shell(Reference() + " compare" + pairs + " || echo failed"), "");
}

TEST(GFCFFRoundTripTest, CharsetMapsAgreeWithFontToolsGlyphOrder) {
    const std::vector<std::string>& files = fonttest::ExtractedCFFTables();
    ASSERT_FALSE(files.empty());
    // Every fourth URW font and the CID-keyed faces.
    for (size_t k = 0; k < files.size(); ++k) {
        // The first 35 files are the URW fonts, of which 0, 4 and so on up to 32 are taken, nine
        // altogether; from 35 on no file is skipped.
        if (k % 4 != 0 && k < 35)
            continue;
        const std::string& file = files[k];
        SCOPED_TRACE(file);
        const std::string source = fonttest::ReadWholeFile(file);
        GFReport report;
        const std::unique_ptr<GFCFFFontSet> set = FCFFRoundTripRead(source, false, report);
        ASSERT_NE(set, nullptr) << FCFFRoundTripErrors(report);
        GFCFFCharsetMap map(*set, 0, &report);
        EXPECT_FALSE(report.HasErrors()) << FCFFRoundTripErrors(report);
        EXPECT_EQ(report.GetWarnings().GetCount(), 0);
        // In a CID-keyed font the charset holds CIDs, so the expected lines are numbers; otherwise
        // the ids are turned into glyph names first.
        const bool cid = set->topDicts.GetDict(0)->FindOperator(kCFFOpROS) >= 0;
        std::istringstream expected(fonttest::Shell(Reference() + " glyphs '" + file + "'"));
        int32_t glyph = 0;
        for (std::string line; std::getline(expected, line); ++glyph) {
            const int32_t sid = map.GetSid(glyph);
            const std::string ours = cid ? std::to_string(sid) : GlyphName(*set, sid);
            if (ours != line) {
                // One shifted entry would make the lines after it differ as well, so the first
                // mismatch ends the loop.
                ADD_FAILURE() << "glyph " << glyph << ": " << ours << " != " << line;
                break;
            }
            // The reverse lookup is sampled at glyphs 0, 97, 194 and so on.
            if (glyph % 97 == 0) {
                EXPECT_EQ(map.FindGlyph(sid), glyph);
            }
        }
        // Also catches a script that printed nothing, as the loop then never ran and glyph is
        // still 0.
        EXPECT_EQ(glyph, map.GetCount());
    }
}

} // namespace
