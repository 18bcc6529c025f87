// Reads the input bytes as the content stream of a page whose resources hold a graphics-state
// dictionary, CalRGB, Indexed and Separation colour spaces, a Type 1 font with widths, a CalRGB
// DefaultRGB (so that the replacement of device colours runs at the end), image, stencil-mask,
// form and PostScript XObjects, a shading and a property list, so that text objects, marked
// content, XObjects, shadings and inline images are read too. The read ends
// complete, or incomplete with one of the reader's failures, a staged one or a failure of the
// object layer; every object read is walked once, and its clip trees and visible bounds are
// asked. Never a crash, a hang or memory beyond a multiple of the input.
#include "core/containers/GTable.h"
#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOPageGeometry.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/native/GOVGetDefaultAndDeviceColorspaceUsage.h"
#include "model/resources/GOClipTree.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

namespace {

constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;

GAName NameIn(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), kDirect);
}

GAArray NumbersIn(const GADoc& doc, std::initializer_list<double> values) {
    GAArray array(doc, kDirect);
    for (double value : values)
        array.Append(GANumber(doc, value, kDirect));
    return array;
}

// A 2 x 2 image (a stencil mask with mask), a form or a PostScript XObject.
GAStream XObjectIn(const GADoc& doc, const char* subtype, const GBuffer& data, bool mask) {
    GADict dict(doc, kDirect);
    dict.Put(GName("Type"), NameIn(doc, "XObject"));
    dict.Put(GName("Subtype"), NameIn(doc, subtype));
    if (GBuffer(subtype) == GBuffer("Image")) {
        dict.Put(GName("Width"), GANumber(doc, 2, kDirect));
        dict.Put(GName("Height"), GANumber(doc, 2, kDirect));
        if (mask) {
            dict.Put(GName("ImageMask"), GABool(doc, true, kDirect));
            dict.Put(GName("BitsPerComponent"), GANumber(doc, 1, kDirect));
        } else {
            dict.Put(GName("ColorSpace"), NameIn(doc, "DeviceGray"));
            dict.Put(GName("BitsPerComponent"), GANumber(doc, 8, kDirect));
        }
    } else if (GBuffer(subtype) == GBuffer("Form")) {
        dict.Put(GName("BBox"), NumbersIn(doc, {0, 0, 10, 10}));
    }
    return GAStream(doc, dict, data, false, GTable<GAFilter>());
}

GADict ResourcesIn(const GADoc& doc) {
    GADict gs(doc, kDirect);
    gs.Put(GName("LW"), GANumber(doc, 2, kDirect));
    gs.Put(GName("CA"), GANumber(doc, 0.5, kDirect));
    gs.Put(GName("LC"), GANumber(doc, 1, kDirect));
    GADict extGState(doc, kDirect);
    extGState.Put(GName("GS1"), gs);

    GADict calParams(doc, kDirect);
    calParams.Put(GName("WhitePoint"), NumbersIn(doc, {0.9505, 1, 1.089}));
    // Indirect: it stands under two names.
    GAArray cal(doc, GAObjectImp::kCreateIndirect);
    cal.Append(NameIn(doc, "CalRGB"));
    cal.Append(calParams);
    GAArray indexed(doc, kDirect);
    indexed.Append(NameIn(doc, "Indexed"));
    indexed.Append(NameIn(doc, "DeviceRGB"));
    indexed.Append(GANumber(doc, 1, kDirect));
    indexed.Append(GAString(doc, GBuffer("\0\0\0\xff\xff\xff", 6), kDirect));
    GADict tint(doc, kDirect);
    tint.Put(GName("FunctionType"), GANumber(doc, 2, kDirect));
    tint.Put(GName("Domain"), NumbersIn(doc, {0, 1}));
    tint.Put(GName("C0"), NumbersIn(doc, {0, 0, 0, 0}));
    tint.Put(GName("C1"), NumbersIn(doc, {0, 1, 0, 0}));
    tint.Put(GName("N"), GANumber(doc, 1, kDirect));
    GAArray separation(doc, kDirect);
    separation.Append(NameIn(doc, "Separation"));
    separation.Append(NameIn(doc, "Spot"));
    separation.Append(NameIn(doc, "DeviceCMYK"));
    separation.Append(tint);
    GADict spaces(doc, kDirect);
    spaces.Put(GName("CS1"), cal);
    spaces.Put(GName("CS2"), indexed);
    spaces.Put(GName("CS3"), separation);
    spaces.Put(GName("DefaultRGB"), cal);

    GADict font(doc, kDirect);
    font.Put(GName("Type"), NameIn(doc, "Font"));
    font.Put(GName("Subtype"), NameIn(doc, "Type1"));
    font.Put(GName("BaseFont"), NameIn(doc, "Helvetica"));
    font.Put(GName("FirstChar"), GANumber(doc, 32, kDirect));
    font.Put(GName("LastChar"), GANumber(doc, 35, kDirect));
    font.Put(GName("Widths"), NumbersIn(doc, {250, 500, 750, 1000}));
    GADict fonts(doc, kDirect);
    fonts.Put(GName("F1"), font);

    GADict xobjects(doc, kDirect);
    xobjects.Put(GName("Im"), XObjectIn(doc, "Image", GBuffer("\x00\x40\x80\xff", 4), false));
    xobjects.Put(GName("Mask"), XObjectIn(doc, "Image", GBuffer("\x80\x40", 2), true));
    xobjects.Put(GName("Fm"), XObjectIn(doc, "Form", GBuffer("0 0 m 1 1 l S"), false));
    xobjects.Put(GName("PSx"), XObjectIn(doc, "PS", GBuffer("% x"), false));
    GADict function(doc, kDirect);
    function.Put(GName("FunctionType"), GANumber(doc, 2, kDirect));
    function.Put(GName("Domain"), NumbersIn(doc, {0, 1}));
    function.Put(GName("C0"), NumbersIn(doc, {1, 0, 0}));
    function.Put(GName("C1"), NumbersIn(doc, {0, 0, 1}));
    function.Put(GName("N"), GANumber(doc, 1, kDirect));
    GADict shading(doc, kDirect);
    shading.Put(GName("ShadingType"), GANumber(doc, 2, kDirect));
    shading.Put(GName("ColorSpace"), NameIn(doc, "DeviceRGB"));
    shading.Put(GName("Coords"), NumbersIn(doc, {0, 0, 100, 0}));
    shading.Put(GName("Function"), function);
    GADict shadings(doc, kDirect);
    shadings.Put(GName("Sh"), shading);
    GADict marked(doc, GAObjectImp::kCreateIndirect);
    marked.Put(GName("Marked"), GANumber(doc, 1, kDirect));
    GADict properties(doc, kDirect);
    properties.Put(GName("MC0"), marked);

    GADict resources(doc, kDirect);
    resources.Put(GName("XObject"), xobjects);
    resources.Put(GName("Shading"), shadings);
    resources.Put(GName("Properties"), properties);
    resources.Put(GName("ExtGState"), extGState);
    resources.Put(GName("ColorSpace"), spaces);
    resources.Put(GName("Font"), fonts);
    return resources;
}

bool IsListedFailure(int32_t id) {
    static const std::set<int32_t> ids = {
        1110000, 1110001, 1110002, 1110003,
        1110004, 1110005, 1110007, 1110008,
        1110009, 1111000, 1111001, 1111002,
        1111003, 1111005, 1111006, GOContentParser::kStagedOperator,
        1111008, 1112021, 1112031, 1113000};
    return ids.count(id) > 0;
}

// Whatever was read, the clip trees of its elements answer their bound and area test, and the
// visible bounds are either none or an ordered rectangle without unbounded edges.
void CheckGeometryOfContent(const GOContent& content) {
    const GQuad quad(GPointBase<double>(0, 0), GPointBase<double>(100, 0),
                     GPointBase<double>(100, 100), GPointBase<double>(0, 100));
    for (int32_t i = 0; i < content.GetCount(); ++i) {
        auto* element = dynamic_cast<GOElement*>(content.GetAt(i));
        if (element == nullptr || element->GetClipState() == nullptr)
            continue;
        try {
            (void)GetClipTreeBBox(element->GetClipState(), 0);
            (void)ClipTreeOverlaps(quad, element->GetClipState());
        } catch (const GOException&) {
            // A tree nested beyond the bound of clipping groups.
        }
    }
    const GRectBase<double> bounds = GetVisibleBounds(content);
    const bool none = bounds.mX0 == 0 && bounds.mY0 == 0 && bounds.mX1 == 0 && bounds.mY1 == 0;
    Check(none ||
          (std::isfinite(bounds.mX0) && std::isfinite(bounds.mY0) && std::isfinite(bounds.mX1) &&
           std::isfinite(bounds.mY1) && bounds.mX0 <= bounds.mX1 && bounds.mY0 <= bounds.mY1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = GOLibraryStartup();
    Check(started);
    if (size > 200000)
        return 0;
    auto document = std::make_unique<GODocument>(true);
    {
        const GADoc doc = document->GetPDFDoc();
        document->InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        GSharedObject<GOPage> page = document->GetPage(0);
        page->GetPageDict().Put(GName("Resources"), ResourcesIn(doc));
        page->Unload();
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(
            doc, GBuffer(reinterpret_cast<const char*>(data), int32_t(size))));
        GOPageContent content(page.Get());
        try {
            GOContentParser parser;
            parser.Parse(streams, *page->GetResources(), content);
            Check(content.IsComplete());
        } catch (const GOException& e) {
            Check(IsListedFailure(e.GetErrorId()));
            Check(!content.IsComplete());
        } catch (const GAException&) {
            // The object layer refused an object of the content.
            Check(!content.IsComplete());
        }
        // Every object comes from at least one operator byte.
        Check(size_t(content.GetCount()) <= size);
        Check(content.IsTrackingChanges());
        CheckGeometryOfContent(content);
        bool flags[9];
        GOVGetDefaultAndDeviceColorspaceUsage usage(&flags[0], &flags[1], &flags[2], &flags[3],
                                                    &flags[4], &flags[5], &flags[6], &flags[7],
                                                    &flags[8]);
        content.Process(usage);
        GOObjectFactory::Instance()->ForgetDocument(doc);
    }
    document.reset();
    return 0;
}
