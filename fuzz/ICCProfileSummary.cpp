// Reads the input as an embedded ICC profile through the model's profile summary, once from a
// stream it clones and once from a stream it owns, and puts every question to it: family, white
// and black points, and the alternate space for a profile object of a new document. Short data,
// huge tag counts, offsets and sizes past the end may only give the defaults: never a read past
// the data, a crash, a hang or an allocation beyond the input's size.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOObjectFactory.h"
#include "model/native/GOICCProfileSummary.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void Exercise(GOICCProfileSummary& summary, const GADoc& doc, size_t size) {
    const uint32_t signature = summary.GetColorSpaceSignature();
    const int32_t kind = summary.GetColorKind();
    Check(kind >= 0 && kind <= 4);
    Check(size >= 20 || (signature == 0 && kind == 4));
    GTable<double> point;
    summary.GetWhitePoint(point);
    Check(point.GetCount() == 3);
    summary.GetBlackPoint(point);
    Check(point.GetCount() == 3);
    const GAArray owner(doc, GAObjectImp::kCreateIndirect);
    GOColorSpaceResource* alternate = summary.CreateAlternateSpace(owner);
    Check((alternate == nullptr) == (kind == 4));
    if (alternate && kind == 3) {
        double x, y, z;
        alternate->GetWhitePoint(x, y, z);
        summary.GetWhitePoint(point);
        Check(x == point[0] && y == point[1] && z == point[2]);
    }
    Check(summary.GetHeaderReadCount() == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        Check(GAInitializePDFLayer());
        GOObjectFactory::SetInstance(new GOObjectFactory);
        return true;
    }();
    (void)started;
    const GBuffer bytes(data, int32_t(size));
    GADoc doc;
    doc.CreateNew();
    try {
        GMemoryInStream borrowed(bytes);
        GOICCProfileSummary cloned(borrowed);
        Exercise(cloned, doc, size);
        GOICCProfileSummary owned(std::make_unique<GMemoryInStream>(new GBuffer(bytes)));
        Exercise(owned, doc, size);
    } catch (...) {
        GOObjectFactory::Instance()->ForgetDocument(doc);
        doc.Close();
        throw;
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    doc.Close();
    return 0;
}
