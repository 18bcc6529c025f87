/*
 * Passes the colours of mesh records through a tint function and packs the records into a new
 * shading stream. Apply takes one record at a time: its colours are decoded, evaluated, set back
 * in the target space and written through mWriter and mOutStream into mOutput. BuildShadingStream
 * then closes that chain and joins the gathered bytes to an adapted copy of the source's
 * dictionary, so it must follow the last Apply.
 */
#include "graphics/objectcolour/GOShadingColorConvertor.h"

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/streams/GBitWriter.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GName.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOShadingVertexBase.h"
#include "model/GOException.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

GOShadingVertexOperator::~GOShadingVertexOperator() = default;

namespace {

constexpr int32_t kConvertedMeshTooLong = 1117000;

GAArray NumberArrayOf(const GADoc& doc, const GTable<double>& values) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < values.GetCount(); ++i)
        array.Append(GANumber(doc, values[i], GAObjectImp::kCreateDirect));
    return array;
}

} // namespace

// The members are built in the order of their declaration: mOutput before the stream that writes
// to it, and the stream before the writer.
GOShadingColorConvertor::GOShadingColorConvertor(GFunction& tint, GOColorSpaceResource& target)
    : mTint(&tint), mTarget(&target), mOutStream(std::make_unique<GMemoryOutStream>(&mOutput)),
      mWriter(std::make_unique<GBitWriter>(*mOutStream)),
      mTargetComponents(ComponentCountOfSpace(&target)) {}

GOShadingColorConvertor::~GOShadingColorConvertor() {
    // The writer goes before the stream it refers to. Both are null already once
    // BuildShadingStream has run.
    mWriter.reset();
    mOutStream.reset();
}

void GOShadingColorConvertor::Apply(GOShadingVertexBase& record) {
    GTable<GTable<double>> colors;
    record.GetDecodedColors(colors);
    GTable<GTable<double>> converted;
    for (int32_t i = 0; i < colors.GetCount(); ++i) {
        GTable<double> output;
        mTint->Evaluate(colors[i], output);
        // The record is written with the target's components, whatever the function gives.
        while (output.GetCount() < mTargetComponents)
            output.Append(0.0);
        while (output.GetCount() > mTargetComponents)
            output.RemoveAt(output.GetCount() - 1);
        converted.Append(output);
    }
    record.SetColors(converted, *mTarget);
    record.Write(*mWriter);
    // Checked after each record, so that gathering stops soon after the limit instead of at the
    // end of the mesh.
    if (int64_t(mOutput.Length()) > kMaxOutputLength)
        throw GOSimpleException(kConvertedMeshTooLong);
}

void GOShadingColorConvertor::BuildShadingStream(GAObject& result, const GTable<double>& background,
                                                 GOShadingImp& shading) {
    // The writer is flushed and released before mOutput is read below, so that no bits are left
    // behind in it.
    if (mWriter)
        mWriter->Flush();
    mWriter.reset();
    mOutStream.reset();

    const GAStream source(shading.GetPDFObject());
    const GADoc doc = source.GetDoc();
    GADeepCloneStrategy deep;
    GAObject dictObject = source.GetDict();
    dictObject.Clone(deep, doc);
    const GADict dict(dictObject);
    if (dict.HasKey(GName("Background")))
        dict.Put(GName("Background"), NumberArrayOf(doc, background));
    GAObject space = mTarget->GetPDFObject();
    space.Clone(deep, doc);
    dict.Put(GName("ColorSpace"), space);

    GTable<double> ranges;
    ReadSpaceComponentRanges(mTarget, ranges);
    // The ranges come in pairs, a minimum and a maximum for each component. A target of three
    // components has m = 3 and gets a Decode of 4 + 6 = 10 numbers.
    const int32_t m = ranges.GetCount() / 2;
    GAArray decodeSource = dict.GetArray(GName("Decode"));
    // The copy's Decode may still be the source's array when it was referred to indirectly:
    // a new direct array takes the coordinate ranges and the target's component ranges.
    const GAArray decode(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < 4 && i < decodeSource.GetCount(); ++i)
        decode.Append(
            GANumber(doc, decodeSource.GetNumber(i).GetReal(), GAObjectImp::kCreateDirect));
    for (int32_t i = 0; i < 2 * m; ++i)
        decode.Put(4 + i, GANumber(doc, ranges[i], GAObjectImp::kCreateDirect));
    dict.Put(GName("Decode"), decode);
    // These entries describe the source's encoded data, not the bytes gathered here, which get a
    // filter of their own below.
    dict.Remove(GName("Filter"));
    dict.Remove(GName("DecodeParms"));
    dict.Remove(GName("Length"));

    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    result = GAStream(doc, dict, mOutput, false, filters);
}
