#include "model/content/GOSubPathEditable.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOSubPath.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosubpatheditablefixturetest {

using Point = GPointBase<double>;

// One line of operands and path operators, as the fixture generator spells a sub-path.
GOPathSegments SegmentsOf(const std::string& line) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    std::vector<double> operands;
    GOPathSegments s;
    std::string token;
    while (in >> token) {
        std::istringstream number(token);
        number.imbue(std::locale::classic());
        double value = 0;
        if (number >> value) {
            operands.push_back(value);
            continue;
        }
        const std::vector<double>& a = operands;
        if (token == "m" && a.size() == 2)
            s.MoveTo(Point(a[0], a[1]));
        else if (token == "l" && a.size() == 2)
            s.LineTo(Point(a[0], a[1]));
        else if (token == "c" && a.size() == 6)
            s.CurveTo(Point(a[0], a[1]), Point(a[2], a[3]), Point(a[4], a[5]));
        else if (token == "v" && a.size() == 4)
            s.CurveToV(Point(a[0], a[1]), Point(a[2], a[3]));
        else if (token == "y" && a.size() == 4)
            s.CurveToY(Point(a[0], a[1]), Point(a[2], a[3]));
        else if (token == "h" && a.empty())
            s.ClosePath();
        else if (token == "re" && a.size() == 4)
            s.AddRect(Point(a[0], a[1]), Point(a[2], a[3]));
        else
            ADD_FAILURE() << "unexpected " << token << " in " << line;
        operands.clear();
    }
    return s;
}

// The segments as content-stream operators, one sub-path a line.
std::string ContentOf(const GBuffer& segments) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    GOPathSegmentReader reader(segments);
    while (reader.Next()) {
        Point a, b, c;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            out << reader.GetPoint().mX << ' ' << reader.GetPoint().mY << " m ";
            break;
        case GOPathSegmentReader::kLineTo:
            out << reader.GetPoint().mX << ' ' << reader.GetPoint().mY << " l ";
            break;
        case GOPathSegmentReader::kRect:
            out << reader.GetPoint().mX << ' ' << reader.GetPoint().mY << ' '
                << reader.GetRectSize().mX << ' ' << reader.GetRectSize().mY << " re ";
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(a, b, c);
            out << a.mX << ' ' << a.mY << ' ' << b.mX << ' ' << b.mY << ' ' << c.mX << ' ' << c.mY
                << " c ";
            break;
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(a, b);
            out << a.mX << ' ' << a.mY << ' ' << b.mX << ' ' << b.mY
                << (reader.GetOpcode() == GOPathSegmentReader::kCurveToV ? " v " : " y ");
            break;
        case GOPathSegmentReader::kClosePath:
            out << "h ";
            break;
        default:
            out << "% stray ";
            break;
        }
    }
    out << '\n';
    return out.str();
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class GOSubPathEditableFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_subpath_fixtures.py", mFolder));
    }
    void TearDown() override { GOLibraryShutdown(); }

    // pikepdf's content parser reads the written operators back and compares them.
    void ExpectParsedAs(const std::string& expected, const std::string& content, const char* name) {
        const std::string actual = mFolder->Path() + "/" + name + ".content";
        std::ofstream(actual) << content;
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(
                      std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR "/tests/model/content/check_subpath_ops.py '" +
                          mFolder->Path() + "/" + expected + "' '" + actual + "' 2>&1",
                      &output),
                  0)
            << name << ": " << output;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GOSubPathEditableFixtureTest, SimplifiedAndReversedSubPathsParseBack) {
    const std::vector<std::string> subPaths = LinesOf(mFolder->Path() + "/subpaths.txt");
    ASSERT_EQ(subPaths.size(), 5u);
    std::string simplified, reversed, twice, editableReversed;
    for (const std::string& line : subPaths) {
        GOSubPath subPath(SegmentsOf(line));
        subPath.Simplify();
        simplified += ContentOf(subPath.GetSegments());
        GOSubPath backwards(SegmentsOf(line));
        backwards.Reverse();
        reversed += ContentOf(backwards.GetSegments());
        backwards.Reverse();
        twice += ContentOf(backwards.GetSegments());
        GOSubPathEditable editable{GOSubPath(SegmentsOf(line))};
        editable.Reverse();
        editableReversed += ContentOf(editable.GetSegments());
    }
    ExpectParsedAs("simplified.txt", simplified, "simplified");
    ExpectParsedAs("reversed.txt", reversed, "reversed");
    ExpectParsedAs("simplified.txt", twice, "reversed-twice");
    ExpectParsedAs("reversed.txt", editableReversed, "editable-reversed");
}

} // namespace gosubpatheditablefixturetest
