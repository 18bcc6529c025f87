// Ink names written onto pages as an action of a list: where pdftotext finds each name for each
// layout and turn, the label font pdffonts lists as embedded, the colours mutool trace reports,
// a font that refuses embedding failing the page, and the settings and their record.
#include "visitors/marks/GOVAddSeparationNames.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/marks/LabelFonts.h"
#include "tests/visitors/marks/MarksTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace govaddseparationnamestest {

using markstest::TracedPath;

// A word pdftotext finds, in page space (y up), the media box's top being pdftotext's origin.
struct Word {
    double x0, y0, x1, y1;
};

std::map<std::string, Word> Words(const std::string& file, double mediaTop) {
    const std::string html = markstest::RunTool("pdftotext -bbox '" + file + "' -");
    std::map<std::string, Word> words;
    const std::regex word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">"
        "([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words[m[5].str()] = Word{std::stod(m[1].str()), mediaTop - std::stod(m[4].str()),
                                 std::stod(m[3].str()), mediaTop - std::stod(m[2].str())};
    }
    return words;
}

class AddSeparationNamesTest : public markstest::MarksRunTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(markstest::MarksRunTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(mFonts.Install());
        QZV_NEED_TOOLS("pdftotext", "pdffonts");
    }

    int Run(const GOVAddSeparationNames& names, const std::string& in, const std::string& out,
            bool failed = false) {
        return RunAndSave(names, in, out, [failed](GOVisitorBase& entry) {
            auto& action = static_cast<GOVAddSeparationNames&>(entry);
            return failed ? action.GetFailedRecord() : action.GetAddedRecord();
        });
    }

    static GOVAddSeparationNames Labels(int32_t layout, int32_t rotation) {
        GOVAddSeparationNames names;
        names.mFontName = GString(labelfonts::kLabelFont);
        names.mLayout = layout;
        names.mRotation = rotation;
        return names;
    }

    labelfonts::LabelFonts mFonts;
};

// The media box of the fixtures reaches to 750.
const double kMediaTop = 750;

TEST_F(AddSeparationNamesTest, DefaultsPutOneRowBelowTheTrimBox) {
    const GOVAddSeparationNames names = Labels(GOVAddSeparationNames::kReflow, 0);
    ASSERT_EQ(Run(names, "cmy-spot.pdf", "row.pdf"), 1);
    const std::map<std::string, Word> words = Words(Out("row.pdf"), kMediaTop);
    ASSERT_EQ(words.size(), 3u);
    const Word& cyan = words.at("Cyan");
    const Word& magenta = words.at("Magenta");
    const Word& gold = words.at("Gold");
    // Press order left to right, 8 apart, the row's top-left corner at (10, -10).
    EXPECT_NEAR(cyan.x0, 10, 0.6);
    EXPECT_NEAR(magenta.x0 - cyan.x1, 8, 0.6);
    EXPECT_NEAR(gold.x0 - magenta.x1, 8, 0.6);
    for (const Word* w : {&cyan, &magenta, &gold}) {
        EXPECT_NEAR(w->y1, -10, 1.5);
        EXPECT_NEAR(w->y0, cyan.y0, 0.01);
    }
    // The run's font embedding leaves the label font embedded.
    const std::string fonts = markstest::RunTool("pdffonts '" + Out("row.pdf") + "'");
    const std::regex embedded("DejaVuSans\\S*\\s+.*\\s+yes\\s+(yes|no)\\s+(yes|no)");
    EXPECT_TRUE(std::regex_search(fonts, embedded)) << fonts;
}

TEST_F(AddSeparationNamesTest, StackSameSpotAndTurn) {
    {
        SCOPED_TRACE("stack: one label a line, 1.2 x 12 apart");
        ASSERT_EQ(Run(Labels(GOVAddSeparationNames::kStack, 0), "cmy-spot.pdf", "stack.pdf"), 1);
        const std::map<std::string, Word> words = Words(Out("stack.pdf"), kMediaTop);
        ASSERT_EQ(words.size(), 3u);
        EXPECT_NEAR(words.at("Cyan").x0, 10, 0.6);
        EXPECT_NEAR(words.at("Magenta").x0, 10, 0.6);
        EXPECT_NEAR(words.at("Gold").x0, 10, 0.6);
        EXPECT_NEAR(words.at("Cyan").y0 - words.at("Magenta").y0, 14.4, 0.05);
        EXPECT_NEAR(words.at("Magenta").y0 - words.at("Gold").y0, 14.4, 0.05);
    }
    {
        SCOPED_TRACE("same location: every label at one spot");
        ASSERT_EQ(Run(Labels(GOVAddSeparationNames::kSameLocation, 0), "cmy-spot.pdf", "same.pdf"),
                  1);
        const std::string text = markstest::RunTool("pdftotext -bbox '" + Out("same.pdf") + "' -");
        // Words on one spot may be read as one; every label starts at the same point.
        const std::regex word("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\"");
        std::vector<std::pair<double, double>> starts;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
             it != std::sregex_iterator(); ++it)
            starts.emplace_back(std::stod((*it)[1].str()), std::stod((*it)[2].str()));
        ASSERT_FALSE(starts.empty());
        for (const auto& s : starts) {
            EXPECT_NEAR(s.first, 10, 0.6);
            EXPECT_NEAR(s.second, starts.front().second, 0.01);
        }
    }
    {
        SCOPED_TRACE("turned by 90: the row runs upward");
        ASSERT_EQ(Run(Labels(GOVAddSeparationNames::kReflow, 90), "cmy-spot.pdf", "turn.pdf"), 1);
        const std::map<std::string, Word> words = Words(Out("turn.pdf"), kMediaTop);
        ASSERT_EQ(words.size(), 3u);
        const Word& cyan = words.at("Cyan");
        const Word& magenta = words.at("Magenta");
        const Word& gold = words.at("Gold");
        EXPECT_GT(cyan.y1 - cyan.y0, cyan.x1 - cyan.x0);
        EXPECT_NEAR(magenta.y0 - cyan.y1, 8, 0.6);
        EXPECT_NEAR(gold.y0 - magenta.y1, 8, 0.6);
        EXPECT_NEAR(cyan.x0, magenta.x0, 0.01);
        EXPECT_NEAR(cyan.x0, gold.x0, 0.01);
        // The turned row's top-left corner sits at (10, -10).
        EXPECT_NEAR(cyan.x0, 10, 1.5);
        EXPECT_NEAR(gold.y1, -10, 0.6);
    }
}

TEST_F(AddSeparationNamesTest, PatchesAndColours) {
    const struct {
        const char* what;
        bool patches;
        bool coloured;
        bool stroke;
        // The text colours, in label order.
        std::vector<std::string> colours;
    } cases[] = {
        {"coloured labels", false, true, true, {"1,0,0,0", "0,1,0,0", "1"}},
        {"black labels after outlined patches", true, false, true, {"0", "0", "0"}},
        {"black labels after patches without outline", true, false, false, {"0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddSeparationNames names = Labels(GOVAddSeparationNames::kReflow, 0);
        names.mColorVisualization = {c.patches, c.coloured};
        names.mAddStroke = c.stroke;
        const std::string out = std::string("colours-") + (c.patches ? "p" : "") +
                                (c.coloured ? "c" : "") + (c.stroke ? "s" : "") + ".pdf";
        ASSERT_EQ(Run(names, "cmy-spot.pdf", out), 1);
        std::vector<std::string> textColours;
        int patches = 0, outlines = 0;
        size_t fills = 0;
        for (const TracedPath& path : markstest::TracePaths(Out(out))) {
            if (path.kind == "text") {
                textColours.push_back(path.color);
            } else if (path.kind == "fill" && ++fills > 3) {
                ++patches;
                // Patches are 0.8 of the label size.
                double x0 = 1e9, x1 = -1e9;
                for (size_t i = 0; i < path.points.size(); i += 2) {
                    x0 = std::min(x0, path.points[i]);
                    x1 = std::max(x1, path.points[i]);
                }
                EXPECT_NEAR(x1 - x0, 9.6, 0.01);
            } else if (path.kind == "stroke") {
                ++outlines;
                EXPECT_DOUBLE_EQ(path.width, 1.0);
                EXPECT_NE(path.space.find("All"), std::string::npos) << path.space;
            }
        }
        EXPECT_EQ(textColours, c.colours);
        EXPECT_EQ(patches, c.patches ? 3 : 0);
        EXPECT_EQ(outlines, c.patches && c.stroke ? 3 : 0);
    }
}

TEST_F(AddSeparationNamesTest, UnusableFontFailsThePage) {
    const struct {
        const char* what;
        const char* font;
    } cases[] = {
        {"embedding refused by the font's fsType", labelfonts::kRestrictedFont},
        {"no font of the name", "NoSuchFontAnywhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddSeparationNames names;
        names.mFontName = GString(c.font);
        const std::string out = std::string("failed-") + c.font + ".pdf";
        EXPECT_EQ(Run(names, "cmy-spot.pdf", out, true), 1);
        EXPECT_TRUE(Words(Out(out), kMediaTop).empty());
    }
}

TEST(GOVAddSeparationNamesTest, RecordVersionsAndKeyedSettings) {
    const struct {
        const char* what;
        int32_t layout;
        std::pair<bool, bool> visual;
        bool stroke;
        int32_t version;
    } cases[] = {
        {"defaults", GOVAddSeparationNames::kReflow, {false, true}, true, 1},
        {"stack", GOVAddSeparationNames::kStack, {true, false}, true, 1},
        {"no outline", GOVAddSeparationNames::kStack, {true, false}, false, 2},
        {"one spot", GOVAddSeparationNames::kSameLocation, {false, true}, true, 2},
        {"patches and coloured labels", GOVAddSeparationNames::kReflow, {true, true}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddSeparationNames names;
        names.mLayout = c.layout;
        names.mColorVisualization = c.visual;
        names.mAddStroke = c.stroke;
        names.mFontName = GString("Some Font");
        names.mFontSize = 9;
        names.mRotation = 270;
        names.mReferenceBox = GOPage::kBleedBox;
        names.mReferenceBoxAnchor = GPositionSupport::kTopRight;
        names.mObjectsAnchor = GPositionSupport::kCentre;
        names.mXOffset = -3.5;
        names.mYOffset = 7;
        names.mExcludeProcess = true;
        names.mExcludeZero = false;
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        names.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(GOVAddSeparationNames::kLayoutTag), c.version == 2);
        EXPECT_EQ(record.Has(GOVAddSeparationNames::kAddStrokeTag), c.version == 2);
        GOVAddSeparationNames read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mLayout, c.layout);
        EXPECT_EQ(read.mColorVisualization, c.visual);
        EXPECT_EQ(read.mAddStroke, c.stroke);
        EXPECT_TRUE(read.mFontName == GString("Some Font"));
        EXPECT_DOUBLE_EQ(read.mFontSize, 9);
        EXPECT_EQ(read.mRotation, 270);
        EXPECT_EQ(read.mReferenceBox, GOPage::kBleedBox);
        EXPECT_EQ(read.mReferenceBoxAnchor, GPositionSupport::kTopRight);
        EXPECT_EQ(read.mObjectsAnchor, GPositionSupport::kCentre);
        EXPECT_DOUBLE_EQ(read.mXOffset, -3.5);
        EXPECT_DOUBLE_EQ(read.mYOffset, 7);
        EXPECT_TRUE(read.mExcludeProcess);
        EXPECT_FALSE(read.mExcludeZero);
    }

    // A first version whose stack flag is off reflows; a broken placement text is left alone.
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteBool(GOVAddSeparationNames::kStackTag, false);
    record.WriteText(GOVAddSeparationNames::kPlacementTag, GString("<< /ReferenceBox 1 >>"));
    GOVAddSeparationNames read;
    read.mLayout = GOVAddSeparationNames::kSameLocation;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.mLayout, GOVAddSeparationNames::kReflow);
    EXPECT_EQ(read.mReferenceBox, GOPage::kTrimBox);
    EXPECT_DOUBLE_EQ(read.mYOffset, -10);

    // Keyed values of another type: the layout becomes stack, both flags go off, the rest stays.
    const GSharedObject<GValueImp> number(new GConcreteValueImp<double>(2.0));
    read.SetSetting(GBuffer("Layout"), number);
    read.SetSetting(GBuffer("ColorVisualization"), number);
    read.SetSetting(GBuffer("Rotation"), number);
    read.LoadSettings();
    EXPECT_EQ(read.mLayout, GOVAddSeparationNames::kStack);
    EXPECT_EQ(read.mColorVisualization, std::make_pair(false, false));
    EXPECT_EQ(read.mRotation, 0);
}

TEST(GOVAddSeparationNamesTest, ValidationWantsAFontOrABoundVariable) {
    GOVAddSeparationNames names;
    GString why;
    EXPECT_FALSE(names.Validate(why));
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()), "Line %1: No font selected");
    const GString variable("LabelFont");
    names.GetVariableBindings().Rebind(GName("FontName"), &variable);
    EXPECT_TRUE(names.Validate(why));
    GOVAddSeparationNames named;
    named.mFontName = GString("Any");
    EXPECT_TRUE(named.Validate(why));
}

} // namespace govaddseparationnamestest
