// Reads a fuzzed tone-curve text and a fuzzed stored record of the colour-curve fix. The text is
// read, written and read again (the second writing equals the first), tested for the identity
// and sampled into its function, which is looked up in a table. The record sits in a small
// document beside sampled and other functions, and every visitor id reads it as a record of
// version 1 or 2 (as its version list says), names itself, composes its channel functions and
// writes its curves to a new record that a fresh visitor reads back. Nothing may crash, hang or
// take unbounded memory; refusals of the layer beneath are fine answers.
//
// Input: the curve text, a NUL, then the record dictionary's body.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/functions/GColorCurve.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/ink/GOVChangeColorCurve.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kColorCurveChannels[] = {
    "BuiltIn-Gray", "BuiltIn-Red", "BuiltIn-Green", "BuiltIn-Blue", "BuiltIn-L",
    "BuiltIn-Cyan", "BuiltIn-Black", "Spot-Gold", "Combined-RGB", "Combined-All"};

void CheckCurveText(const GBuffer& text) {
    GColorCurve curve = GColorCurve::FromText(text);
    Check(curve.segments.GetCount() <= text.Length() / 8 + 1);
    const GBuffer once = curve.ToText();
    GColorCurve again = GColorCurve::FromText(once);
    Check(again.segments.GetCount() == curve.segments.GetCount());
    const GBuffer twice = again.ToText();
    Check(GColorCurve::FromText(twice).ToText() == twice);
    curve.IsIdentity();
    const GSmartPtr<GFunction> function = curve.GetFunction();
    if (function.IsNull())
        return;
    GTable<double> out;
    for (double x : {0.0, 0.25, 0.5, 1.0})
        function->Evaluate(GTable<double>{x}, out);
    const GTable<uint16_t> table = MakeCurveLookupTable(*function);
    Check(table.GetCount() == 65536);
    GColorCurve copy(curve);
    copy.GetFunction();
}

std::string BuildCurveDocument(const std::string& record) {
    const std::string samples = "\x00\x40\xc0\xff";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
        "<< " + record + " >>",
        "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Length 4 "
        ">>\nstream\n" + samples + "\nendstream",
        "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>",
        "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [2] /BitsPerSample 8 "
        "/Length 4 >>\nstream\n" + samples + "\nendstream",
    };
    std::string file = "%PDF-1.6\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

template <class Step>
void TryCurveStep(Step step) {
    try {
        step();
    } catch (const GException&) {
        // A refusal of the layer beneath.
    }
}

void ReadCurveRecords(GODocument& document, const GADict& dict) {
    const GOTaggedRecord record(dict, false, false);
    for (int32_t id : {4809, 4810, 4811, 4812, 4813, 4794}) {
        GOVChangeColorCurve visitor(id);
        TryCurveStep([&] { visitor.ReadSettings(record); });
        GString name;
        visitor.GetName(name);
        visitor.PrepareRun();
        for (const char* channel : kColorCurveChannels) {
            TryCurveStep([&] {
                if (GFunction* function = visitor.GetChannelFunction(GBuffer(channel))) {
                    GTable<double> out;
                    function->Evaluate(GTable<double>{0.5}, out);
                }
            });
        }
        TryCurveStep([&] {
            const GOTaggedRecord written(
                GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
            visitor.WriteSettings(written);
            GOVChangeColorCurve back(4794);
            back.ReadSettings(written);
            GOVChangeColorCurve::Curves a;
            GOVChangeColorCurve::Curves b;
            visitor.GetCurves(a);
            back.GetCurves(b);
            Check(a.Count() == b.Count());
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-colorcurverecords");
    static const bool started = GrLibraryInit();
    Check(started);
    if (size > 1 << 16)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string text = input.substr(0, nul);
    const std::string record = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    CheckCurveText(GBuffer(text.data(), int32_t(text.size())));
    const std::string bytes = BuildCurveDocument(record);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        TryCurveStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(4);
            if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                ReadCurveRecords(document, GADict(stored));
        });
    });
    return 0;
}
