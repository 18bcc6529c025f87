/*
 * Paints eight one-path pages with the scan converter and with three command-line PDF renderers,
 * at 72 and at 300 dpi, and compares the sets of dark pixels. A case goes three ways: as page
 * content for the renderers, as a device path for the converter, and as cairo calls for an
 * antialiased picture of the outline. A pixel dark in only one of the two results is accepted if
 * that picture shows the outline within a pixel of it, and fails the test otherwise. The page and
 * the images live in a folder named after the process, and the image name is used again for each
 * renderer.
 */
#include "graphics/raster/DevicePath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"

#include "RessChecks.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace pdfrenderercomparisontest {

using namespace GraphicsTools;
using resschecks::Pixel;

// The command that writes the page passes its size as the literal text "100 100", so a change here
// has to be made there as well.
constexpr double kPage = 100; // points, square

// A path in PDF user space (points, y up): ops 'm', 'l', 'c' (three points), 'h'.
struct PathOp {
    char op;
    // Coordinates as x, y pairs: two numbers for 'm' and 'l', six for 'c', none for 'h'. The
    // converting helpers index them without looking at the length.
    std::vector<double> values;
};

struct PaintCase {
    const char* name;
    std::vector<PathOp> path;
    char paint; // 'f' nonzero fill, '*' even-odd fill, 'S' stroke
    // In points, like the dashes. Fills read neither of them, nor the cap and join.
    double width;
    // The numbers 0, 1, 2 mean the same to PDF's J and j operators as to cairo's enumerations
    // (butt, round, square; miter, round, bevel), so they are passed on unconverted.
    int cap, join;
    std::vector<double> dashes;
};

std::string ContentOf(const PaintCase& c) {
    std::ostringstream out;
    // With a global locale that has a decimal comma, 4.3 would come out as "4,3", which is no PDF
    // number.
    out.imbue(std::locale::classic());
    if (c.paint == 'S') {
        // The stroke settings must come before the path, because PDF allows no such operators
        // between building a path and painting it. The dashed case gives "2.2 w 0 J 0 j 10 M [7
        // 3.5 ] 0 d"; without dashes the brackets stay empty, which means a solid line. The miter
        // limit of 10 is also cairo's default, which OutlineReference leaves as it is.
        out << c.width << " w " << c.cap << " J " << c.join << " j 10 M [";
        for (double d : c.dashes)
            out << d << ' ';
        out << "] 0 d\n";
    }
    for (const PathOp& op : c.path) {
        // Operands stand before their operator, as in "50 92 m".
        for (double v : op.values)
            out << v << ' ';
        out << op.op << '\n';
    }
    out << (c.paint == 'f' ? "f" : c.paint == '*' ? "f*" : "S") << '\n';
    return out.str();
}

DevicePath DevicePathOf(const PaintCase& c, double scale) {
    DevicePath p;
    auto device = [scale](double x, double y) {
        // Device rows count downwards, so y is flipped before scaling: (50, 92) becomes (50, 8) at
        // 72 dpi and about (208.33, 33.33) at 300.
        return Private::RasterPoint{x * scale, (kPage - y) * scale};
    };
    // Kept from the last 'm', because ClosePath has to be told the point it returns to.
    Private::RasterPoint start{0, 0};
    for (const PathOp& op : c.path) {
        const auto& v = op.values;
        if (op.op == 'm') {
            start = device(v[0], v[1]);
            p.MoveTo(start);
        } else if (op.op == 'l') {
            p.AppendElement(DevicePathElement::kLine, device(v[0], v[1]));
        } else if (op.op == 'c') {
            // One curve becomes three elements in a row: the two control points, then the end
            // point.
            for (int i = 0; i < 3; ++i)
                p.AppendElement(DevicePathElement::kCurvePoint, device(v[2 * i], v[2 * i + 1]));
        } else {
            p.ClosePath(start);
        }
    }
    return p;
}

// The touched argument is the fill rule of the renderer compared with. It changes nonzero fills
// only; strokes and even-odd fills come out the same for both values.
std::set<Pixel> Ours(const PaintCase& c, double scale, bool touched) {
    ScanRequest request;
    request.flatness = 0.2f;
    if (c.paint == 'S') {
        auto style = std::make_shared<StrokeStyle>();
        // The same map as in DevicePathOf: x * scale and (kPage - y) * scale. The path is already
        // in device pixels, while the width and the dashes stay in points and rely on this matrix
        // for their scale.
        style->matrix[0] = scale;
        style->matrix[3] = -scale;
        style->matrix[5] = kPage * scale;
        style->halfWidth = float(c.width / 2);
        style->cap = int16_t(c.cap);
        style->join = int16_t(c.join);
        style->dashArray = c.dashes;
        request.mode = 4;
        request.strokeStyle = style;
    } else {
        // The centre fill knows the nonzero rule only: even-odd is always the touched fill.
        request.mode = c.paint == '*' ? 1 : touched ? 0 : 5;
    }
    // A partly covered last row or column counts as a whole one: 100 points at 300 dpi are 416.67
    // pixels, so 417.
    const int32_t size = int32_t(std::ceil(kPage * scale));
    return resschecks::PixelsOf(ScanConverter::Instance()
                                    .Convert(DevicePathOf(c, scale), {0, 0, size, size}, request)
                                    .Intersect(MakeRectRegion(0, 0, size, size)));
}

// cairo's antialiased coverage of the same paint: where the outline runs.
std::map<Pixel, int> OutlineReference(const PaintCase& c, double scale) {
    const int size = int(std::ceil(kPage * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    // This is the flip and scale of DevicePathOf again, given to cairo as a matrix, so path, line
    // width and dashes can all be passed in points.
    cairo_matrix_init(&m, scale, 0, 0, -scale, 0, kPage * scale);
    cairo_set_matrix(cr, &m);
    for (const PathOp& op : c.path) {
        const auto& v = op.values;
        if (op.op == 'm')
            cairo_move_to(cr, v[0], v[1]);
        else if (op.op == 'l')
            cairo_line_to(cr, v[0], v[1]);
        else if (op.op == 'c')
            cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
        else
            cairo_close_path(cr);
    }
    if (c.paint == 'S') {
        cairo_set_line_width(cr, c.width);
        cairo_set_line_cap(cr, cairo_line_cap_t(c.cap));
        cairo_set_line_join(cr, cairo_line_join_t(c.join));
        if (!c.dashes.empty())
            cairo_set_dash(cr, c.dashes.data(), int(c.dashes.size()), 0);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr,
                            c.paint == '*' ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    // Needed before the surface's bytes are read directly, as drawing may still be pending.
    cairo_surface_flush(surface);
    std::map<Pixel, int> pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows can be padded, so a row is found by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels without coverage are left out of the map; WithinAPixelOfTheOutline takes a
            // missing key as empty.
            if (data[y * stride + x] != 0)
                pixels[{y, x}] = data[y * stride + x];
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

// Looks at the three by three block around q. A partly covered pixel there means the outline
// passes through it. An outline running exactly along pixel edges leaves no partial coverage, so
// full and empty pixels side by side count too. Nine full pixels (deep inside) or nine missing
// ones (far outside) give false.
bool WithinAPixelOfTheOutline(const std::map<Pixel, int>& reference, const Pixel& q) {
    bool full = false, empty = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            auto it = reference.find({q.first + dy, q.second + dx});
            if (it == reference.end())
                empty = true;
            else if (it->second < 255)
                return true;
            else
                full = true;
        }
    }
    return full && empty;
}

// The dark pixels of a binary PGM.
std::set<Pixel> ReadPgm(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    in >> magic;
    EXPECT_EQ(magic, "P5") << file;
    // Reads one header number. Comment lines starting with '#' may stand before it, several in a
    // row.
    auto number = [&in]() {
        in >> std::ws;
        while (in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
            in >> std::ws;
        }
        int v = 0;
        in >> v;
        return v;
    };
    // The initializers run from left to right, which matches the order of the numbers in the
    // header.
    const int width = number(), height = number(), maximum = number();
    // Exactly one whitespace byte ends the header. Skipping more could swallow pixel bytes that
    // happen to look like whitespace.
    in.get();
    std::set<Pixel> pixels;
    // A maximum above 255 means two bytes a sample, the high one first, so the index below picks
    // the byte that decides between dark and light.
    std::vector<unsigned char> row(size_t(width) * (maximum > 255 ? 2 : 1));
    for (int y = 0; y < height; ++y) {
        in.read(reinterpret_cast<char*>(row.data()), std::streamsize(row.size()));
        for (int x = 0; x < width; ++x) {
            if (row[size_t(x) * (maximum > 255 ? 2 : 1)] < 128)
                pixels.insert({y, x});
        }
    }
    return pixels;
}

// Gives a test its own folder, so two processes running at once do not overwrite each other's page
// and images. The folder goes away after a failed assertion too, since TearDown still runs then.
class PdfRendererComparisonTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = std::filesystem::temp_directory_path() /
                  ("qzv-raster-renderers-" + std::to_string(getpid()));
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    std::string Path(const std::string& name) const { return (mFolder / name).string(); }

    std::filesystem::path mFolder;
};

// Returns the status from std::system, of which only 0 is used, as success. A program that is not
// installed gives another value and so fails the caller's assertion instead of skipping the
// comparison.
int RunQuietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST_F(PdfRendererComparisonTest, OnePathPagesAgreeWithPdfRenderersUpToTheOutline) {
    // The star crosses itself and winds twice around its middle, so the nonzero rule fills the
    // inner pentagon and the even-odd rule leaves it open.
    const std::vector<PathOp> star = {{'m', {50, 92}}, {'l', {22, 8}}, {'l', {94, 62}},
                                      {'l', {6, 62}},  {'l', {78, 8}}, {'h', {}}};
    const std::vector<PathOp> rounded = {{'m', {12, 10}},
                                         {'l', {88, 12}},
                                         {'l', {90, 52}},
                                         {'c', {90, 82, 62, 91, 31, 89}},
                                         {'h', {}}};
    // Left open, without 'h', so that a stroke shows two caps as well as two joins.
    const std::vector<PathOp> zigzag = {
        {'m', {12, 14}}, {'l', {48, 83}}, {'l', {88, 21}}, {'l', {91, 64}}};
    const PaintCase cases[] = {
        {"star, nonzero", star, 'f', 0, 0, 0, {}},
        {"star, even-odd", star, '*', 0, 0, 0, {}},
        {"curved shape", rounded, 'f', 0, 0, 0, {}},
        {"stroke, butt caps and miter joins", zigzag, 'S', 4.3, 0, 0, {}},
        {"stroke, round caps and joins", zigzag, 'S', 6.1, 1, 1, {}},
        {"stroke, square caps and bevel joins", zigzag, 'S', 3.2, 2, 2, {}},
        {"stroke, dashed", zigzag, 'S', 2.2, 0, 0, {7, 3.5}},
        {"stroke of a curve", rounded, 'S', 2.7, 1, 0, {}},
    };
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/graphics/raster/one_path_page.py";
    struct Renderer {
        const char* name;
        bool touched; // its pixel rule for fills: touched, else centres
        std::string command;
    };
    for (const PaintCase& c : cases) {
        const std::string pdf = Path("page.pdf");
        const std::string content = ContentOf(c);
        // The single quotes keep the shell from expanding the "f*" and the brackets of the content
        // and hold its lines together as one argument. None of the three strings may contain a
        // single quote itself.
        ASSERT_EQ(
            RunQuietly("/usr/bin/python3 '" + script + "' '" + pdf + "' 100 100 '" + content + "'"),
            0)
            << c.name;
        for (int dpi : {72, 300}) {
            const double scale = dpi / 72.0;
            const std::string out = Path("out");
            const std::string d = std::to_string(dpi);
            // Antialiasing is switched off in all three, so a pixel is either painted or not.
            // pdftoppm adds ".pgm" to the name by itself; the other two are given the full name.
            const Renderer renderers[] = {
                {"pdftoppm", false,
                 "pdftoppm -r " + d + " -aa no -aaVector no -gray -singlefile '" + pdf + "' '" +
                     out + "'"},
                {"mutool", false,
                 "mutool draw -q -A 0 -r " + d + " -c gray -o '" + out + ".pgm' '" + pdf + "' 1"},
                {"Ghostscript", true,
                 "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -dGraphicsAlphaBits=1 -r" + d +
                     " -sOutputFile='" + out + ".pgm' '" + pdf + "'"},
            };
            // Depends on the case and the scale but not on the renderer, so one picture serves all
            // three.
            const std::map<Pixel, int> outline = OutlineReference(c, scale);
            for (const Renderer& r : renderers) {
                SCOPED_TRACE(std::string(c.name) + " at " + d + " dpi by " + r.name);
                // Without this, a renderer that reports success but writes nothing would be judged
                // by the image of the one before it.
                std::filesystem::remove(out + ".pgm");
                ASSERT_EQ(RunQuietly(r.command), 0);
                const std::set<Pixel> theirs = ReadPgm(out + ".pgm");
                const std::set<Pixel> ours = Ours(c, scale, r.touched);
                std::vector<Pixel> diff;
                std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(),
                                              theirs.end(), std::back_inserter(diff));
                int64_t far = 0;
                for (const Pixel& q : diff) {
                    if (!WithinAPixelOfTheOutline(outline, q))
                        ++far;
                }
                std::printf("[ %-11s] %-36s %3d dpi: %zu pixels, %zu differ (%.2f%%), %lld away "
                            "from the outline\n",
                            r.name, c.name, dpi, theirs.size(), diff.size(),
                            theirs.empty() ? 0.0 : 100.0 * double(diff.size()) / theirs.size(),
                            static_cast<long long>(far));
                EXPECT_EQ(far, 0);
                EXPECT_GT(theirs.size(), 0u);
            }
        }
    }
}

} // namespace pdfrenderercomparisontest
