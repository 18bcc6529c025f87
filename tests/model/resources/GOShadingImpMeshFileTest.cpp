// Mesh shadings of a pikepdf fixture file (make_mesh_fixtures.py) against independent values:
// the colours the fixture script computes from the vertex and corner values, the colours at
// pixel centres of the pages as pdftoppm renders them (through the shading resource and the
// shading element), the patch grids against poppler's reading of the same streams, the patch search
// on the fixture patches against their Bernstein surface, the cap on decoded data, and every mesh
// of the corpus (listed by pikepdf, list_shadings.py) loaded or refused with a reader's own
// failure.
#include "model/resources/GOShadingImp.h"
#include "tests/FileBytes.h"

#include "core/geometry/GPointBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/native/GOPatchGeometry.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/ShadingTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <poppler/GfxState.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingimpmeshfiletest {

namespace {

using shadingtests::MakeShadingImp;
using shadingtests::Values;

// The pages are square, in points. At 4 pixels per point a page renders to 400 by 400 pixels, and
// pdftoppm gets 72 * 4 = 288 as its resolution.
constexpr int32_t kPage = 100;
constexpr int32_t kScale = 4;
// Five steps of an 8-bit component. The 1e-9 keeps a difference of exactly five steps from failing
// through rounding in the division.
constexpr double kRenderTolerance = 5.0 / 255 + 1e-9;
// The largest change of a component from one pixel to its neighbour that still counts as smooth:
// about 2.5 steps of 255, half of the render tolerance.
constexpr double kSmooth = 0.01;

// One line of cases.txt, as name|page|space|render. The name is also the key of the mesh in the
// catalog's QzvMeshes dictionary, for our reader and for poppler alike. Only cases with render set
// are compared with a rendered page.
struct Case {
    std::string name;
    int32_t page = 0;
    std::string space;
    bool render = false;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// Gives the bytes after the header of a binary PPM, or an empty string when it is not a P6 file
// with 8-bit samples. Callers check width, height and length before they index into the result.
std::string PPMSamples(const std::string& bytes, int32_t& width, int32_t& height) {
    std::istringstream in(bytes);
    std::string magic;
    int32_t maximum = 0;
    in >> magic >> width >> height >> maximum;
    if (magic != "P6" || maximum != 255)
        return std::string();
    // Extraction stops in front of the single whitespace byte that ends the header. Without this
    // step the samples would begin one byte early and every component would be compared with its
    // neighbour.
    in.get();
    return bytes.substr(size_t(in.tellg()));
}

// Empty fields in the middle are kept, but an empty one at the end is lost: "a||b" gives three
// fields, "a|b|" only two, and an empty line none.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');)
        fields.push_back(field);
    return fields;
}

class GOShadingImpMeshFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/resources/make_mesh_fixtures.py", mFolder);
        // A fatal failure or a skip inside the helper only leaves the helper, so it has to be
        // looked for here before the folder is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mPath = mFolder->Path("meshes.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(mPath), GBuffer(),
                                                        false);
        mMeshes = mDoc.GetRoot().GetDict("QzvMeshes");
        std::ifstream in(mFolder->Path("cases.txt"));
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> f = Fields(line);
            // A line with an empty last field splits into three and stops here, so the reads of
            // f[0] to f[3] below stay in range. A failed assertion in SetUp keeps the test body
            // from running.
            ASSERT_EQ(f.size(), 4u) << line;
            mCases.push_back(Case{f[0], std::stoi(f[1]), f[2], f[3] == "1"});
        }
        ASSERT_FALSE(mCases.empty());
    }
    // Runs after an early return from SetUp too, when no document has been opened, hence the check
    // before Close. The factory instance is shared by the whole process and is reset so that it
    // does not outlast the test.
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        if (mDoc.IsValid())
            mDoc.Close();
    }

    GAObject MeshNamed(const std::string& name) {
        GName key;
        key.Assign(GBuffer(name.c_str()));
        return mMeshes.Get(key);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mPath;
    GADoc mDoc;
    GADict mMeshes;
    std::vector<Case> mCases;
};

// The element's colour at a page point (its matrix is the identity), empty where it paints
// nothing; the resource's must be the same.
std::vector<double> OursAt(GOShading& element, double x, double y) {
    GOColorNValue colour(0);
    if (!element.GetColorAt(GPointBase<double>(x, y), colour, false))
        return {};
    GOColorNValue direct(0);
    // EXPECT rather than ASSERT, as the ASSERT macros return without a value and cannot stand in a
    // function that returns one. The components are compared exactly, without a tolerance.
    EXPECT_TRUE(element.GetShadingResource()->GetColorAt(x, y, direct, false));
    EXPECT_EQ(Values(direct.GetComponentTable()), Values(colour.GetComponentTable()));
    return Values(colour.GetComponentTable());
}

// Looks at the pixel and its eight neighbours, a quarter of a point apart. A different number of
// components means that a neighbour is painted and the centre is not, or the reverse, so the pixel
// lies at an edge. An unpainted centre among unpainted neighbours counts as smooth; the caller
// sorts those out first.
bool IsSmoothAround(GOShading& shading, double x, double y, const std::vector<double>& centre) {
    constexpr double kStep = 1.0 / kScale;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const std::vector<double> next = OursAt(shading, x + dx * kStep, y + dy * kStep);
            if (next.size() != centre.size())
                return false;
            for (size_t i = 0; i < next.size(); ++i)
                if (std::fabs(next[i] - centre[i]) > kSmooth)
                    return false;
        }
    return true;
}

// The cubic Bernstein polynomial k at t. At t = 0.5 the four are 0.125, 0.375, 0.375 and 0.125,
// which sum to 1. The ends need no special case, since pow(0, 0) is 1: at t = 0 polynomial 0 gives
// 1 and the others 0.
double Bernstein(int32_t k, double t) {
    static const double kBinomial[4] = {1, 3, 3, 1};
    return kBinomial[k] * std::pow(t, k) * std::pow(1 - t, 3 - k);
}

// The tensor-product point of a 4 by 4 control grid, summed directly from its definition so that
// it can check the patch search. The first index j goes with u and the second, i, with v;
// exchanging them would transpose the patch.
void Surface(const double* p, double u, double v, double& x, double& y) {
    x = 0;
    y = 0;
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 4; ++i) {
            const double w = Bernstein(j, u) * Bernstein(i, v);
            x += w * p[GOPatchGeometry::XIndex(j, i)];
            y += w * p[GOPatchGeometry::YIndex(j, i)];
        }
}

} // namespace

TEST_F(GOShadingImpMeshFileTest, ColoursAreThoseComputedFromTheVertices) {
    std::ifstream in(mFolder->Path("expected.txt"));
    int32_t compared = 0;
    for (std::string line; std::getline(in, line);) {
        SCOPED_TRACE(line);
        // The added separator saves an empty last field. "M|1|2|0|0||" splits into six fields as
        // it stands and into seven with one more, which is what a point without colour or
        // tolerance needs.
        const std::vector<std::string> f = Fields(line + "|");
        ASSERT_GE(f.size(), 7u);
        auto imp = MakeShadingImp(MeshNamed(f[0]));
        ASSERT_NE(imp, nullptr);
        GOColorNValue colour(0);
        const bool answer = imp->GetColorAt(std::stod(f[1]), std::stod(f[2]), colour, f[3] == "1");
        ASSERT_EQ(answer, f[4] == "1");
        std::vector<double> expected;
        std::istringstream values(f[5]);
        for (double value = 0; values >> value;)
            expected.push_back(value);
        // Points that paint nothing are done once the answer itself agrees. Going on would pass a
        // possibly empty tolerance to std::stod, which throws on it; they are not counted as
        // compared either.
        if (!answer)
            continue;
        const std::vector<double> ours = Values(colour.GetComponentTable());
        ASSERT_EQ(ours.size(), expected.size());
        for (size_t i = 0; i < ours.size(); ++i)
            EXPECT_NEAR(ours[i], expected[i], std::stod(f[6])) << i;
        ++compared;
    }
    // A missing or empty expected.txt would run the loop zero times and pass, so a minimum of
    // compared points is required.
    EXPECT_GT(compared, 40);
}

TEST_F(GOShadingImpMeshFileTest, ColoursAtPixelCentresAgreeWithTheRenderedPages) {
    QZV_NEED_TOOLS("pdftoppm");
    int32_t pages = 0;
    for (const Case& c : mCases) {
        if (!c.render)
            continue;
        SCOPED_TRACE(c.name);
        const std::string page = std::to_string(c.page);
        const std::string out = mFolder->Path("page-" + page);
        std::string output;
        // With -singlefile pdftoppm adds no page number to the name, so the result is the output
        // path plus ".ppm".
        ASSERT_EQ(shellcommand::RunCommand("pdftoppm -r " + std::to_string(72 * kScale) + " -f " +
                                               page + " -l " + page + " -singlefile '" + mPath +
                                               "' '" + out + "' 2>&1",
                                           &output),
                  0)
            << output;
        int32_t width = 0;
        int32_t height = 0;
        const std::string pixels = PPMSamples(ReadAll(out + ".ppm"), width, height);
        ASSERT_EQ(width, kPage * kScale);
        ASSERT_EQ(height, kPage * kScale);
        ASSERT_EQ(pixels.size(), size_t(width * height * 3));
        // Through the resource and the element that paints it, as a page's content holds it.
        auto* shading = dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(MeshNamed(c.name)));
        ASSERT_NE(shading, nullptr);
        GOShading element(shading);
        ASSERT_EQ(element.GetShadingResource(), shading);
        int32_t compared = 0;
        int32_t worst = 0;
        // Every fifth pixel in both directions, 2 to 397, which makes 80 by 80 = 6400 candidates.
        // The margin of two pixels keeps the neighbours read by IsSmoothAround on the page.
        for (int32_t row = 2; row < height - 2; row += 5) {
            for (int32_t column = 2; column < width - 2; column += 5) {
                const double x = (column + 0.5) / kScale;
                // Image rows run down from the top while page coordinates run up from the bottom.
                // Row 2 has its centre at y = 100 - 2.5 / 4 = 99.375, and column 2 at x = 0.625.
                const double y = kPage - (row + 0.5) / kScale;
                const std::vector<double> ours = OursAt(element, x, y);
                // Unpainted points are left out here, so only painted RGB colours are compared.
                // The size test comes first and spares them the nine evaluations of the
                // neighbourhood.
                if (ours.size() != 3 || !IsSmoothAround(element, x, y, ours))
                    continue;
                const size_t at = size_t(row * width + column) * 3;
                for (int32_t i = 0; i < 3; ++i) {
                    // The cast matters where char is signed: a sample of 200 would otherwise read
                    // as -56.
                    const double off = std::fabs(uint8_t(pixels[at + i]) / 255.0 - ours[i]);
                    worst = std::max(worst, int32_t(std::lround(off * 255)));
                    EXPECT_LE(off, kRenderTolerance)
                        << "at (" << x << ", " << y << ") component " << i;
                }
                ++compared;
            }
        }
        // Guards against a mesh that paints almost nothing or is smooth almost nowhere, which
        // would pass with few or no comparisons.
        EXPECT_GT(compared, 1000);
        RecordProperty(c.name + "_compared", compared);
        RecordProperty(c.name + "_worst_step", worst);
        ++pages;
    }
    EXPECT_EQ(pages, 5);
}

// A round trip: known parameters are mapped to a point by Surface, the search looks for parameters
// of that point, and Surface maps those back.
TEST_F(GOShadingImpMeshFileTest, TheSearchFindsParametersThatMapOntoThePoint) {
    for (const char* name :
         {"RenderCoons", "RenderCoonsCurved", "RenderTensor", "Tensor69", "FoldUGray"}) {
        SCOPED_TRACE(name);
        GOShadingImpType6_7 imp(MeshNamed(name));
        GOColorNValue colour(0);
        // The answer is of no interest. The call makes the shading read its patches, which has to
        // happen before the control grid is fetched.
        imp.GetColorAt(0, 0, colour, false);
        // The patch read last.
        const double* grid = imp.GetControlGrid();
        int32_t found = 0;
        // 11 by 11 parameter pairs inside the patch. The first is u = 1.3 / 13 = 0.1 and v = 1.2 /
        // 13, about 0.092; the last is about 0.869 and 0.862.
        for (int32_t a = 1; a < 12; ++a) {
            for (int32_t b = 1; b < 12; ++b) {
                double x = 0;
                double y = 0;
                // Off the fold's crest, where the point would be the surface's extreme and
                // rounding could put it an ulp outside every box.
                Surface(grid, (a + 0.3) / 13.0, (b + 0.2) / 13.0, x, y);
                double u = 0;
                double v = 0;
                ASSERT_TRUE(GOPatchGeometry::FindPatchParameters(
                    grid, u, v, 1, x, y, GOShadingImpType6_7::kSearchTolerance,
                    GOShadingImpType6_7::kSearchTolerance));
                // The points are compared, not the parameters: where a patch folds over itself
                // several pairs map onto one point, and the search may rightly find another than
                // the one started from.
                double sx = 0;
                double sy = 0;
                Surface(grid, u, v, sx, sy);
                EXPECT_NEAR(sx, x, GOShadingImpType6_7::kSearchTolerance);
                EXPECT_NEAR(sy, y, GOShadingImpType6_7::kSearchTolerance);
                ++found;
            }
        }
        EXPECT_EQ(found, 121);
    }
}

// poppler's reading of the same streams gives the same control grid for the last patch: for the
// Coons patches the inner points that make the tensor surface the Coons surface of the sides.
TEST_F(GOShadingImpMeshFileTest, PatchGridsAreThoseOfPoppler) {
    // Poppler's settings are global to the process and have to exist before a document is opened.
    // They are made once and kept for later tests.
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    PDFDoc poppler(std::make_unique<GooString>(mPath.c_str()));
    ASSERT_TRUE(poppler.isOk());
    Object catalog = poppler.getXRef()->getCatalog();
    Object theirs = catalog.dictLookup("QzvMeshes");
    int32_t compared = 0;
    for (const Case& c : mCases) {
        auto imp = MakeShadingImp(MeshNamed(c.name));
        // Selects the patch meshes among the cases; for meshes of another class the cast gives
        // null and they are passed over.
        auto* patches = dynamic_cast<GOShadingImpType6_7*>(imp.get());
        if (!patches)
            continue;
        SCOPED_TRACE(c.name);
        GOColorNValue colour(0);
        // A point far off the page, which spans 0 to 100. A hit could end the reading at an
        // earlier patch, while the comparison below needs the last patch of the stream.
        patches->GetColorAt(-1000, -1000, colour, false);
        Object object = theirs.dictLookup(c.name.c_str());
        PDFRectangle page(0, 0, kPage, kPage);
        GfxState state(72, 72, &page, 0, true);
        std::unique_ptr<GfxShading> peer(GfxShading::parse(nullptr, &object, nullptr, &state));
        auto* mesh = dynamic_cast<GfxPatchMeshShading*>(peer.get());
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->getNPatches(), 0);
        const GfxPatch* last = mesh->getPatch(mesh->getNPatches() - 1);
        const double* grid = patches->GetControlGrid();
        for (int32_t j = 0; j < 4; ++j) {
            for (int32_t i = 0; i < 4; ++i) {
                EXPECT_NEAR(grid[GOPatchGeometry::XIndex(j, i)], last->x[j][i], 1e-9) << j << i;
                EXPECT_NEAR(grid[GOPatchGeometry::YIndex(j, i)], last->y[j][i], 1e-9) << j << i;
            }
        }
        ++compared;
    }
    // An exact count, so that a patch case that is no longer recognised by the cast above cannot
    // drop out unnoticed.
    EXPECT_EQ(compared, 7);
}

// The limit has to show when a colour is first asked for. The shading is made outside the try
// block, so an exception thrown there would fail the test.
TEST_F(GOShadingImpMeshFileTest, DecodedDataIsCapped) {
    auto imp = MakeShadingImp(MeshNamed("Huge"));
    GOColorNValue colour(0);
    try {
        imp->GetColorAt(1, 1, colour, false);
        ADD_FAILURE() << "more than 256 MiB accepted";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1117000);
    }
}

// Needs no fixture files, so it sets up only the operators and the factory.
class GOShadingImpMeshCorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
    }
    void TearDown() override { GOObjectFactory::SetInstance(nullptr); }
};

TEST_F(GOShadingImpMeshCorpusTest, EveryMeshLoadsOrFailsWithAReadersOwnFailure) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/list_shadings.py '" +
                                           testtools::CorpusDir() + "' 4,5,6,7",
                                       &output),
              0);
    // The object layer's wrong kinds (-1), data beyond the limit, the colour-space
    // factory's failures, a function that cannot be made, a colour space that is none.
    const auto allowed = [](int32_t id) {
        return id == -1 || id == 1117000 || id == 1117001 || id == 1122000 || id == 1122001 ||
               (id >= 1112000 && id < 1113000);
    };
    // Keyed by path, so a file with many meshes is opened once. The documents stay open until all
    // lines are done. A file that cannot be opened leaves an empty entry, and the next line that
    // names it tries again.
    std::map<std::string, GADoc> documents;
    int32_t listed = 0;
    int32_t loaded = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string file;
        uint32_t object = 0;
        uint32_t generation = 0;
        int32_t type = 0;
        fields >> file >> object >> generation >> type;
        if (fields.fail())
            continue;
        SCOPED_TRACE(line);
        ++listed;
        GADoc& doc = documents[file];
        if (!doc.IsValid() || doc.IsNull()) {
            try {
                doc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(file),
                                                               GBuffer(), false);
            } catch (const GException&) {
                continue;
            }
        }
        std::unique_ptr<GOShadingImp> imp;
        try {
            imp = MakeShadingImp(doc.GetObject(object));
        } catch (const GAException&) {
            // Such a mesh counts as listed but neither as loaded nor as a failure.
            continue;
        }
        ASSERT_NE(imp, nullptr);
        EXPECT_EQ(imp->GetShadingType(), type);
        int32_t failure = 0;
        try {
            GRectBase<double> natural;
            EXPECT_TRUE(imp->GetNaturalBounds(natural));
            EXPECT_TRUE(natural.mX0 <= natural.mX1 && natural.mY0 <= natural.mY1);
            int32_t painted = 0;
            for (int32_t i = 0; i <= 4; ++i) {
                for (int32_t j = 0; j <= 4; ++j) {
                    // Samples the middle of each cell of a 5 by 5 grid over the bounds, away from
                    // their edges: for bounds of 0 to 100 that is 10, 30, 50, 70 and 90. Bounds
                    // without width or height just repeat the same coordinate.
                    const double x = natural.mX0 + (natural.mX1 - natural.mX0) * (i + 0.5) / 5;
                    const double y = natural.mY0 + (natural.mY1 - natural.mY0) * (j + 0.5) / 5;
                    GOColorNValue colour(0);
                    // A miss is no error, since a mesh need not fill its bounds. A hit has to give
                    // finite components.
                    if (imp->GetColorAt(x, y, colour, true)) {
                        ++painted;
                        for (const double c : Values(colour.GetComponentTable()))
                            EXPECT_TRUE(std::isfinite(c));
                    }
                }
            }
            RecordProperty("painted_" + std::to_string(object), painted);
            ++loaded;
        } catch (const GAExWrongObjectType&) {
            // Only these two kinds of exception are turned into a number for the check below.
            // Others that are thrown while the mesh is used leave the test body and fail the test.
            failure = -1;
        } catch (const GOSimpleException& e) {
            failure = e.GetErrorId();
        }
        if (failure != 0) {
            EXPECT_TRUE(allowed(failure)) << failure;
        }
    }
    // Entries whose document never opened are still in the map and must not be closed.
    for (auto& entry : documents)
        if (entry.second.IsValid() && !entry.second.IsNull())
            entry.second.Close();
    // Fails when the script lists nothing that can be parsed; the number of meshes loaded is only
    // recorded.
    EXPECT_GT(listed, 0);
    RecordProperty("listed", listed);
    RecordProperty("loaded", loaded);
}

} // namespace goshadingimpmeshfiletest
