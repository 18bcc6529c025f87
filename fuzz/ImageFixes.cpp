// Builds a one-page document around a fuzzed image XObject (its dictionary entries and its
// stored bytes, so that filters, sizes, depths, colour spaces, masks, Decode arrays and
// /Alternates arrays all come from the input) placed by a fuzzed matrix, and runs over it, as a
// run list does, one of the image fixes chosen by the options byte: the compression fix with
// JPEG, JPEG 2000, Flate or ASCII filters, the resolution fix with every method, the removal
// and the addition of alternates, and the tone, blur and sharpening fixes; the fixed document is
// saved and read again. Then a fuzzed record dictionary is read by every class. Hostile data may
// only end in reports or in exceptions the visitors' handlers take: never a crash, a hang or
// unbounded memory.
//
// Input: one byte of options, one byte of scale, then the image dictionary's entries, a NUL,
// the image's stored bytes, a NUL and the record dictionary's body (missing parts are empty).
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVChangeAddImageAlternates.h"
#include "visitors/fontsimages/GOVChangeImageBrightnessContrast.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeImageCompressionRules.h"
#include "visitors/fontsimages/GOVChangeImageGaussianBlur.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVChangeImageUnsharpMask.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FuzzedImage {
    uint8_t options = 0;
    uint8_t scale = 0;
    std::string entries;
    std::string data;
    std::string record;
};

FuzzedImage SplitImageInput(const uint8_t* data, size_t size) {
    FuzzedImage parts;
    if (size > 0)
        parts.options = data[0];
    if (size > 1)
        parts.scale = data[1];
    if (size > 2)
        SplitAtNulBytes(data + 2, size - 2, {&parts.entries, &parts.data, &parts.record});
    return parts;
}

// 1 catalog, 2 pages, 3 page, 4 contents, 5 the fuzzed image, 6 a small alternate image, 7 a
// small soft mask, 8 the record dictionary.
std::string BuildImageDocument(const FuzzedImage& parts) {
    // Scales from a hundredth of a point to 255 points, turned by the options.
    const double size = parts.scale == 0 ? 0.01 : parts.scale;
    char matrix[96];
    if (parts.options & 0x40)
        std::snprintf(matrix, sizeof matrix, "0 %g %g 0 50 10", size, -size / 2);
    else
        std::snprintf(matrix, sizeof matrix, "%g 0 0 %g 10 10", size, size * 0.7);
    const std::string content = std::string("q ") + matrix +
                                " cm /Im0 Do Q q 20 0 0 20 60 60 cm /Im0 Do Q "
                                "q 10 0 0 10 0 0 cm BI /W 4 /H 2 /CS /G /BPC 8 ID\n"
                                "\x10\x20\x30\x40\x50\x60\x70\x80\nEI Q\n";
    const std::string pixels = "\x10\x80\xf0\x40";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R "
        "/Resources << /XObject << /Im0 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image " + parts.entries + " /Length " +
            std::to_string(parts.data.size()) + " >>\nstream\n" + parts.data + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
        "/ColorSpace /DeviceGray /Length 4 >>\nstream\n" +
            pixels + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 4 /BitsPerComponent 8 "
        "/ColorSpace /DeviceGray /Length 4 >>\nstream\n" +
            pixels + "\nendstream",
        "<< " + parts.record + " >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

GAFilter FuzzedFilter(int32_t choice) {
    switch (choice & 7) {
    case 0:
        return MakeDCTFilter(-1, 0, 0, 1, 50);
    case 1:
        return MakeJPXFilter(50);
    case 2:
        return MakeJPXFilter(-1);
    case 3:
        return MakeFlateFilter(1, 1, 1, 8);
    case 4:
        return MakeLZWFilter(1, 1, 1, 1, 1);
    case 5:
        return MakeRunLengthFilter();
    case 6:
        return MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0);
    default:
        return GAFilter();
    }
}

void ReadImageRecords(const GADict& dict) {
    GOTaggedRecord record(dict, false, false);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVChangeImageCompression(
        GAFilter(), GAFilter(), GAFilter(), GAFilter(), GAFilter(), true, true, true, true));
    readers.emplace_back(new GOVChangeImageCompressionRules());
    readers.emplace_back(new GOVChangeImageResolution(4, 72, false, 100));
    readers.emplace_back(new GOVSelectImageAlternates(false));
    readers.emplace_back(new GOVCheckImageAlternates(false));
    readers.emplace_back(new GOVChangeRemoveAlternates(0));
    readers.emplace_back(new GOVChangeAddImageAlternates(4, 72, false, 100, false));
    readers.emplace_back(new GOVChangeImageBrightnessContrast(0, 0));
    readers.emplace_back(new GOVChangeImageGaussianBlur(5));
    readers.emplace_back(new GOVChangeImageUnsharpMask(50, 1, 0));
    for (const std::unique_ptr<GOVisitorBase>& reader : readers) {
        visitorfuzz::TryStep([&] {
            reader->ReadSettings(record);
            GString text;
            reader->GetDescription(text);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-imagefixes");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-imagefixes-fixed");
    static const bool started = GrLibraryInit();
    Check(started);
    const FuzzedImage parts = SplitImageInput(data, size);
    const std::string bytes = BuildImageDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    const uint8_t options = parts.options;
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        {
            GODocument document{path};
            const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
            std::vector<GSharedObject<GOPage>> pages;
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
            {
                GrReportDatabase database;
                GrReportDatabaseScope scope;
                GrReportDatabase::Push(&database, scope);
                GOVChangeImageCompressionRules rules(50 + (options & 31), (options >> 3) % 5 * 25);
                GOVChangeImageCompression compression(
                    FuzzedFilter(options), FuzzedFilter(options >> 1), FuzzedFilter(options >> 2),
                    FuzzedFilter(options >> 3),
                    (options & 0x20) != 0 ? MakeASCII85Filter() : GAFilter(), true, true, true,
                    (options & 0x10) != 0);
                // Targets from 1 to 1023 ppi, thresholds on and off.
                GOVChangeImageResolution resolution(options % 5, 1 + (int32_t(parts.scale) << 2),
                                                    (options & 8) != 0, 50);
                GOVChangeRemoveAlternates removal(options % 4);
                GOVCheckImageAlternates check((options & 4) != 0);
                GOVChangeAddImageAlternates addition(options % 5, 72, (options & 8) != 0, 100,
                                                     false);
                GOVChangeImageBrightnessContrast tone((options % 7) / 3.0 - 1.0,
                                                      (options % 11) / 5.0 - 1.0);
                GOVChangeImageGaussianBlur blur((options % 9) * 0.7);
                GOVChangeImageUnsharpMask sharpen(options, (options % 5) * 0.6, options % 30);
                std::vector<GOVisitorBase*> actions;
                switch (options % 6) {
                case 0:
                    actions = {&rules, &compression};
                    break;
                case 1:
                    actions = {&resolution};
                    break;
                case 2:
                    actions = {&check, &removal};
                    break;
                case 3:
                    actions = {&addition};
                    break;
                case 4:
                    actions = {&tone, &blur};
                    break;
                default:
                    actions = {&sharpen, &compression};
                    break;
                }
                visitorfuzz::RunActionsBehindSelectAll(document, pages, actions);
            }
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            visitorfuzz::TryStep([&] {
                const GAObject stored = document.GetPDFDoc().GetObject(8);
                if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                    ReadImageRecords(GADict(stored));
            });
            saved = visitorfuzz::TrySave(document, fixedPath);
            GOContextStack::Pop(token);
        }
        if (saved)
            visitorfuzz::ReadFirstPageAgain(fixedPath);
    });
    return 0;
}
