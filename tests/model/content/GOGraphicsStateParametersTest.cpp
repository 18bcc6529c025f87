// Graphics-state parameter masks: the bit values, copying the parameters of one state into
// another bit by bit (each bit copies its parameter and nothing else), and the usage masks of
// the kinds of painted objects.
#include "model/content/GOGraphicsStateParameters.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSoftMaskDict.h"
#include "model/resources/GOTransparencyState.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gographicsstateparameterstest {

namespace {

using P = GOGraphicsStateParameters;
// Names, numbers and arrays nested in a dictionary are created direct; the dictionaries handed to
// the factory or to a state are created indirect.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

// Shared objects are compared by address, so two functions with equal contents still read as
// different, and a copied parameter must refer to the very object the source holds.
std::string Pointer(const void* p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

// Each component is followed by a space, so four CMYK components read as "0 0 0 1 " with a
// trailing blank that expected strings must include. A colour without a value reads as "none",
// which no list of components can equal.
std::string Components(const GOColorSpec& color) {
    std::ostringstream out;
    if (const GOColorValue* value = color.GetValue()) {
        GTable<double> components;
        value->GetComponents(components);
        for (int32_t i = 0; i < components.GetCount(); ++i)
            out << components[i] << " ";
    } else {
        out << "none";
    }
    return out.str();
}

// One row per bit: the bit and what a state holds for its parameter.
struct Row {
    const char* name;
    uint32_t bit;
    // Every parameter is read as text, so one string comparison serves colours, flags, numbers and
    // pointers alike, and a failure prints both values. Floating values passed through
    // std::to_string keep six decimals; a smaller difference would go unnoticed.
    std::function<std::string(const GOGraphicsState&)> read;
};

// The tests loop over this table instead of naming each parameter. Its order matters: the row at
// index i must hold the bit 1 << i, so a new parameter takes the place its bit gives it, and the
// expected row count changes with it. The table is built on the first call and shared afterwards.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"fill colour", P::FillColor,
         [](const GOGraphicsState& s) { return Components(s.GetFillColor()); }},
        {"fill colour space", P::FillColorSpace,
         [](const GOGraphicsState& s) { return Pointer(s.GetFillColor().GetColorSpace()); }},
        {"stroke colour", P::StrokeColor,
         [](const GOGraphicsState& s) { return Components(s.GetStrokeColor()); }},
        {"stroke colour space", P::StrokeColorSpace,
         [](const GOGraphicsState& s) { return Pointer(s.GetStrokeColor().GetColorSpace()); }},
        {"font", P::Font, [](const GOGraphicsState& s) { return Pointer(s.GetTextFont()); }},
        {"font size", P::FontSize,
         [](const GOGraphicsState& s) { return std::to_string(s.GetFontSize()); }},
        {"text knockout", P::TextKnockout,
         [](const GOGraphicsState& s) { return std::to_string(s.GetTextKnockout()); }},
        {"stroke adjustment", P::StrokeAdjustment,
         [](const GOGraphicsState& s) { return std::to_string(s.GetStrokeAdjustment()); }},
        {"blend modes", P::BlendMode,
         [](const GOGraphicsState& s) {
             // The names are joined in the order of the list, so a lost, added or reordered mode
             // changes the text.
             GTable<GBuffer> names;
             s.GetBlendModes(names);
             std::string text;
             for (int32_t i = 0; i < names.GetCount(); ++i)
                 text += GBuffer::ToStdString(names[i]) + " ";
             return text;
         }},
        {"soft mask", P::SoftMask,
         [](const GOGraphicsState& s) {
             // One bit covers both the soft mask and its matrix. The mask's address and all six
             // matrix numbers go into the text, so a copy that took the mask but left the matrix
             // behind would fail.
             const GMatrix m = s.GetSoftMaskMatrix();
             std::ostringstream out;
             out << s.GetSoftMask() << " " << m.mA << " " << m.mB << " " << m.mC << " " << m.mD
                 << " " << m.mE << " " << m.mF;
             return out.str();
         }},
        {"fill alpha", P::FillAlpha,
         [](const GOGraphicsState& s) { return std::to_string(s.GetFillAlpha()); }},
        {"stroke alpha", P::StrokeAlpha,
         [](const GOGraphicsState& s) { return std::to_string(s.GetStrokeAlpha()); }},
        {"alpha is shape", P::AlphaIsShape,
         [](const GOGraphicsState& s) { return std::to_string(s.GetAlphaIsShape()); }},
        {"black-point compensation", P::BlackPointCompensation,
         [](const GOGraphicsState& s) {
             return std::to_string(s.GetTransparencyState()->GetBlackPointField());
         }},
        {"fill overprint", P::FillOverprint,
         [](const GOGraphicsState& s) { return std::to_string(s.GetFillOverprint()); }},
        {"stroke overprint", P::StrokeOverprint,
         [](const GOGraphicsState& s) { return std::to_string(s.GetStrokeOverprint()); }},
        {"overprint mode", P::OverprintMode,
         [](const GOGraphicsState& s) { return std::to_string(s.GetOverprintMode()); }},
        {"black generation", P::BlackGeneration,
         [](const GOGraphicsState& s) { return Pointer(s.GetBlackGeneration()); }},
        {"undercolour removal", P::UndercolorRemoval,
         [](const GOGraphicsState& s) { return Pointer(s.GetUndercolorRemoval()); }},
        {"transfer", P::Transfer,
         [](const GOGraphicsState& s) {
             // All functions of the list are joined by address, so their number and order count as
             // well as their identity.
             GTable<GSharedObject<GOFunction>> functions;
             s.GetTransferFunctions(functions);
             std::string text;
             for (int32_t i = 0; i < functions.GetCount(); ++i)
                 text += Pointer(functions[i].Get()) + " ";
             return text;
         }},
        {"halftone", P::Halftone,
         [](const GOGraphicsState& s) {
             // The state returns a handle, so the address compared is that of the object behind
             // it; two handles to one halftone read alike.
             return Pointer(s.GetTransparencyState()->GetHalftoneObject().GetImp());
         }},
        {"halftone phase", P::HalftonePhase,
         [](const GOGraphicsState& s) {
             uint16_t x = 0, y = 0;
             s.GetHalftonePhase(x, y);
             return std::to_string(x) + " " + std::to_string(y);
         }},
        {"halftone origin", P::HalftoneOrigin,
         [](const GOGraphicsState& s) {
             // An unset origin gets a text of its own, since an origin explicitly set to zero
             // reads as "0.000000 0.000000" and must stay distinct from it.
             if (s.IsHalftoneOriginUnset())
                 return std::string("unset");
             double x = 0, y = 0;
             s.GetHalftoneOrigin(x, y);
             return std::to_string(x) + " " + std::to_string(y);
         }},
        {"smoothness", P::Smoothness,
         [](const GOGraphicsState& s) { return std::to_string(s.GetSmoothness()); }},
    };
    return rows;
}

class GOGraphicsStateParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: first the handle into the document, then
        // the document, and the library last, so that neither is released after the library has
        // shut down. The states are locals of the test bodies and are gone before this point.
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    GAName Name(const char* name) const { return GAName(mDoc, GBuffer(name), kDirect); }
    // Builds an exponential interpolation function with exponent 1 over 0 to 1. C0 is left out and
    // so defaults to 0, which makes the result x times c1: Function(0.9) maps 0.5 to 0.45. Each
    // call creates a new dictionary, and the tests compare the resulting functions by address
    // rather than by evaluating them.
    GOFunction* Function(double c1) const {
        const GADict dict(mDoc, kIndirect);
        dict.Put("FunctionType", GANumber(mDoc, 2, kDirect));
        const GAArray domain(mDoc, kDirect);
        domain.Append(GANumber(mDoc, 0, kDirect));
        domain.Append(GANumber(mDoc, 1, kDirect));
        dict.Put("Domain", domain);
        const GAArray c1Array(mDoc, kDirect);
        c1Array.Append(GANumber(mDoc, c1, kDirect));
        dict.Put("C1", c1Array);
        dict.Put("N", GANumber(mDoc, 1, kDirect));
        return GOObjectFactory::Instance()->GetFunction(dict);
    }
    // The dictionary has just enough entries to name a composite font and no descendant fonts, as
    // only the address of the resource is compared. The cast yields null if the factory hands back
    // an object of another class.
    GOFontResource* Type0Font() const {
        const GADict font(mDoc, kIndirect);
        font.Put("Type", Name("Font"));
        font.Put("Subtype", Name("Type0"));
        font.Put("BaseFont", Name("Sans"));
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
    }
    // A state whose every masked parameter differs from the default state's.
    void FillSource(GOGraphicsState& s) const {
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        // Fill and stroke get the same space but different components, so a copy that mixed up the
        // two colours would show in the value rows.
        s.SetFillColor(GOColorSpec(factory.GetDeviceCMYKSpace(),
                                   std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
        s.SetStrokeColor(GOColorSpec(factory.GetDeviceCMYKSpace(),
                                     std::make_unique<GOCMYKValue>(0.5, 0.6, 0.7, 0.8)));
        s.SetTextFont(Type0Font());
        s.SetFontSize(14);
        s.SetTextKnockout(false);
        s.SetStrokeAdjustment(2);
        GTable<GBuffer> modes;
        modes.Append(GBuffer("Multiply"));
        modes.Append(GBuffer("Screen"));
        s.SetBlendModes(modes);
        const GADict mask(mDoc, kIndirect);
        mask.Put("S", Name("Alpha"));
        // The matrix is set together with the mask because the soft mask row reads both.
        s.SetSoftMaskWithMatrix(factory.GetSoftMaskDict(mask), GMatrix(3, 0, 0, 3, 1, 1));
        // The two alphas differ from each other, so taking one for the other is noticed.
        s.SetFillAlpha(0.3);
        s.SetStrokeAlpha(0.4);
        s.SetAlphaIsShape(true);
        s.SetBlackPointCompensation(2);
        s.SetFillOverprint(true);
        s.SetStrokeOverprint(true);
        s.SetOverprintMode(1);
        s.SetBlackGeneration(Function(0.9));
        s.SetUndercolorRemoval(Function(0.8));
        GTable<GSharedObject<GOFunction>> transfer;
        // Four separate functions, one per entry, let the transfer row reveal a list that was
        // shortened or reordered.
        for (double c1 : {0.7, 0.6, 0.5, 0.4})
            transfer.Append(GSharedObject<GOFunction>(Function(c1)));
        s.SetTransferFunctions(transfer);
        const GADict halftone(mDoc, kIndirect);
        halftone.Put("HalftoneType", GANumber(mDoc, 1, kDirect));
        s.SetHalftone(halftone);
        // The two numbers of the phase differ, as do those of the origin below, so exchanged
        // coordinates would be noticed.
        s.SetHalftonePhase(3, 4);
        s.SetHalftoneOrigin(7, 8);
        s.SetSmoothness(0.05);
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

TEST_F(GOGraphicsStateParametersTest, TheBitsAreTheStoredValues) {
    // The count is asserted first, so a row added or dropped stops the test before the bits are
    // compared. With 24 rows the bits run from 1 << 0 to 1 << 23, and together they make 0xFFFFFF,
    // the value expected of kAll.
    ASSERT_EQ(Rows().size(), 24u);
    for (size_t i = 0; i < Rows().size(); ++i) {
        SCOPED_TRACE(Rows()[i].name);
        // The position in the table gives the expected value: blend modes, at index 8, must be
        // 0x100, and smoothness, at index 23, must be 0x800000.
        EXPECT_EQ(Rows()[i].bit, 1u << i);
    }
    EXPECT_EQ(P::kAll, 0xFFFFFFu);
}

// Each bit copies its parameter and leaves every other parameter of the target alone. The value
// bits are copied onto a target already in the source's space, so that the value can be kept.
TEST_F(GOGraphicsStateParametersTest, EachBitCopiesItsParameterAlone) {
    GOGraphicsState source;
    FillSource(source);
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        GOGraphicsState target;
        // Without this the target would keep its default space, and the CMYK components copied
        // alone would not belong to it.
        if (row.bit == P::FillColor)
            target.SetFillColorSpace(factory.GetDeviceCMYKSpace());
        if (row.bit == P::StrokeColor)
            target.SetStrokeColorSpace(factory.GetDeviceCMYKSpace());
        // The snapshot is taken after the space has been prepared, so that change is not mistaken
        // for an effect of the copy.
        const GOGraphicsState before(target);
        // If source and target already read alike, a copy that did nothing would pass; a parameter
        // that FillSource leaves at its default is caught here.
        ASSERT_NE(row.read(source), row.read(before));
        // The state the method is called on is the source; the argument is the one written to.
        source.CopyParameters(row.bit, target);
        // All 24 rows are read again for each of the 24 bits, which makes 576 checks; two of them,
        // the colour values under a newly copied space, follow the exception below.
        for (const Row& other : Rows()) {
            SCOPED_TRACE(other.name);
            // A new colour space starts its colour at the space's initial value (DeviceCMYK:
            // 0 0 0 1), as the colour-space operators do.
            if ((row.bit == P::FillColorSpace && other.bit == P::FillColor) ||
                (row.bit == P::StrokeColorSpace && other.bit == P::StrokeColor)) {
                EXPECT_EQ(other.read(target), "0 0 0 1 ");
                continue;
            }
            // The copied row must match the source, and each remaining row must match the
            // snapshot.
            EXPECT_EQ(other.read(target), other.read(other.bit == row.bit ? source : before));
        }
    }
    // The default state the targets shared their parts with stays as it was.
    const GOGraphicsState fresh;
    for (const Row& row : Rows())
        EXPECT_EQ(row.read(*GOGraphicsState::Default()), row.read(fresh)) << row.name;
}

TEST_F(GOGraphicsStateParametersTest, MasksOfSeveralBitsAndOfNone) {
    GOGraphicsState source;
    FillSource(source);
    const struct {
        const char* name;
        // The mask 0x3 joins the fill colour, 0x1, with its space, 0x2. Since a new space resets
        // the colour to 0 0 0 1, the value has to be in place after the space: the fill row must
        // read the source's 0.1 0.2 0.3 0.4, not the initial value. With kAll the same holds for
        // the stroke colour.
        uint32_t mask;
    } cases[] = {{"none", 0}, {"fill colour space and value", 0x3}, {"all", P::kAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState target;
        // Parameters outside the mask are compared with this copy, made before anything is written
        // to the target.
        const GOGraphicsState before(target);
        source.CopyParameters(c.mask, target);
        for (const Row& row : Rows()) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.read(target), row.read((c.mask & row.bit) != 0 ? source : before));
        }
        // Nothing copied, nothing unshared.
        if (c.mask == 0) {
            // The addresses are compared, not the contents: with an empty mask the target must
            // still share its transparency state with the copy made from it.
            EXPECT_EQ(target.GetTransparencyState(), before.GetTransparencyState());
        }
    }
}

TEST_F(GOGraphicsStateParametersTest, AMissingHalftoneOriginClearsTheTargets) {
    const GOGraphicsState source;
    GOGraphicsState target;
    // The target gets an origin first, because on a fresh state a copy that skipped unset values
    // would pass unnoticed.
    target.SetHalftoneOrigin(1, 2);
    source.CopyParameters(P::HalftoneOrigin, target);
    EXPECT_TRUE(target.IsHalftoneOriginUnset());
}

// Each mask tells which parameters affect an object of that kind. A filled path gives 0xFF7703:
// the fill colour and its space (0x3), fill alpha (0x400) and fill overprint (0x4000), but not
// their stroke counterparts 0x800 and 0x8000. A stroked path gives 0xFFBB8C, with the stroke
// parameters and stroke adjustment (0x80) instead, and a path painted both ways is the union of
// the two, 0xFFFF8F.
TEST_F(GOGraphicsStateParametersTest, UsageMasksOfThePaintedKinds) {
    const struct {
        const char* name;
        uint32_t mask;
        // The text masks are spelled as unions: 0x30 is font and font size, expected even when
        // nothing is painted; 0x4433 adds the fill parameters, 0x888C the stroke ones, and
        // 0xFF3340 what both share, including text knockout (0x40). A masked image lacks just the
        // soft mask bit, 0x200, so 0x7E7700 becomes 0x7E7500. Shading adds smoothness, 0x800000,
        // to the image's mask.
        uint32_t expected;
    } cases[] = {
        {"path neither", GOGraphicsState::UsedPartsOfPath(false, false), 0},
        {"path filled", GOGraphicsState::UsedPartsOfPath(true, false), 0xFF7703},
        {"path stroked", GOGraphicsState::UsedPartsOfPath(false, true), 0xFFBB8C},
        {"path both", GOGraphicsState::UsedPartsOfPath(true, true), 0xFFFF8F},
        {"text neither", GOGraphicsState::UsedPartsOfText(false, false), 0x30},
        {"text filled", GOGraphicsState::UsedPartsOfText(true, false), 0x30 | 0x4433 | 0xFF3340},
        {"text stroked", GOGraphicsState::UsedPartsOfText(false, true), 0x30 | 0x888C | 0xFF3340},
        {"text both", GOGraphicsState::UsedPartsOfText(true, true),
         0x30 | 0x4433 | 0x888C | 0xFF3340},
        {"image", GOGraphicsState::UsedPartsOfImage(false, false), 0x7E7700},
        {"masked image", GOGraphicsState::UsedPartsOfImage(false, true), 0x7E7500},
        {"stencil mask", GOGraphicsState::UsedPartsOfImage(true, false), 0xFF7703},
        {"masked stencil mask", GOGraphicsState::UsedPartsOfImage(true, true), 0x7E7500 | 0x810003},
        {"inline stencil mask", GOGraphicsState::UsedPartsOfInlineImage(true), 0xFF7703},
        {"inline image", GOGraphicsState::UsedPartsOfInlineImage(false), 0x7E7700},
        {"shading", GOGraphicsState::UsedPartsOfShading(), 0xFE7700},
        {"transparency group form", GOGraphicsState::UsedPartsOfForm(true), 0x63700},
        {"form", GOGraphicsState::UsedPartsOfForm(false), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mask, c.expected) << c.name;
    // For a stencil mask the inline and the ordinary image must agree; both also equal the mask of
    // a filled path, since a stencil is painted in the fill colour.
    EXPECT_EQ(GOGraphicsState::UsedPartsOfImage(true, false),
              GOGraphicsState::UsedPartsOfInlineImage(true));
    // The masks name the parameters by their bits.
    EXPECT_EQ(GOGraphicsState::UsedPartsOfForm(true),
              uint32_t(P::BlendMode | P::SoftMask | P::FillAlpha | P::AlphaIsShape |
                       P::BlackPointCompensation | P::BlackGeneration | P::UndercolorRemoval));
}

} // namespace

} // namespace gographicsstateparameterstest
