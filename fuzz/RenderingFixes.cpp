// Builds a one-page document around a fuzzed page content and a fuzzed shading: the shading is
// the page's /Sh0 and the shading of its pattern /P0, drawn by the content, by a form /Fm0 and by
// a stencil mask /M0 that the content may use. Shading to image and, with bit 0 of the options,
// page content to bitmap, with bit 3 rasterise selection (bits 4 to 7 choose blend to, separate
// images, a copy and single image), with both bits the sandwich of images and live text in
// place of the bitmap, run over it as a run list does (behind a select-all, the
// document's leave included) at a low resolution, and the document is saved. Then a fuzzed
// record dictionary is read by the four fixes. Broken contents, shadings and records may only end
// in reports or in exceptions the visitors' handlers take: never a crash, a hang or unbounded
// memory.
//
// Input: one byte of options, then the page content, a NUL, the body of the shading dictionary,
// a NUL and the record dictionary's body (missing parts are empty).
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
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
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"
#include "visitors/fontsimages/GOVChangeRenderPage.h"
#include "visitors/fontsimages/GOVChangeRenderSandwich.h"
#include "visitors/fontsimages/GOVChangeShadingToImage.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxRenderInput = 1 << 14;
// Low enough that every raster of the 100 x 100 pt page stays small.
constexpr int32_t kFuzzResolution = 18;

struct FuzzedRendering {
    uint8_t options = 0;
    std::string content;
    std::string shading;
    std::string record;
};

FuzzedRendering SplitRenderInput(const uint8_t* data, size_t size) {
    FuzzedRendering parts;
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(data + 1, size - 1, {&parts.content, &parts.shading, &parts.record});
    return parts;
}

std::string Stream(const std::string& dict, const std::string& data) {
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// 1 catalog, 2 pages, 3 page, 4 the contents, 5 the shading, 6 the form, 7 the stencil mask,
// 8 the record dictionary.
std::string BuildRenderDocument(const FuzzedRendering& parts) {
    const std::string resources = "<< /Shading << /Sh0 5 0 R >> /Pattern << /P0 << /PatternType "
                                  "2 /Shading 5 0 R >> >> /XObject << /Fm0 6 0 R /M0 7 0 R >> >>";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources " +
            resources + " >>",
        Stream("", parts.content),
        "<< " + parts.shading + " >>",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Resources " + resources,
               "/Sh0 sh /Pattern cs /P0 scn 0 0 20 20 re f"),
        Stream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true "
               "/BitsPerComponent 1",
               std::string(8, '\x5a')),
        "<< " + parts.record + " >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

void RunRenderActions(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                      const std::vector<GOVisitorBase*>& actions) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* action : actions) {
        action->SetSeverity(GrDefaultLogging::kWarning);
        action->SetReportMode(GrDefaultLogging::kFailureNonCritical);
        visitorfuzz::TryStep([&] { action->ExpandInto(list); });
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        visitorfuzz::TryStep([&] { document.Process(*entry); });
        for (const GSharedObject<GOPage>& page : pages)
            visitorfuzz::TryStep([&] { page->Process(*entry); });
        visitorfuzz::TryStep([&] { entry->LeaveDocument(&document); });
        entry->FinishRun();
    }
}

void ReadRenderRecords(const GADict& dict) {
    GOTaggedRecord record(dict, false, false);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVChangeRenderPage());
    readers.emplace_back(new GOVChangeShadingToImage(300, kGOVImageCompressionDCT, 95));
    readers.emplace_back(new GOVChangeRasteriseSelection());
    readers.emplace_back(new GOVChangeRenderSandwich());
    for (const std::unique_ptr<GOVisitorBase>& reader : readers)
        visitorfuzz::TryStep([&] {
            reader->ReadHeader(record);
            GString text;
            reader->GetDescription(text);
            GOTaggedRecord written(dict, false, false);
            reader->WriteSettings(written);
        });
}

void SetLong(GOVisitorBase& visitor, const char* key, int32_t value) {
    visitor.SetSetting(GBuffer(key),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
    visitor.LoadSettings();
}

void SetBool(GOVisitorBase& visitor, const char* key, bool value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
    visitor.LoadSettings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-renderingfixes");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-renderingfixes-fixed");
    static const bool started = GrLibraryInit() && GOVLibraryStartup();
    Check(started);
    if (size > kMaxRenderInput)
        return 0;
    const FuzzedRendering parts = SplitRenderInput(data, size);
    const std::string bytes = BuildRenderDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        (void)token;
        std::vector<GSharedObject<GOPage>> pages;
        visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
        {
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            GOVChangeShadingToImage shadings(kFuzzResolution, (parts.options >> 1) & 3, 75);
            GOVChangeRenderPage bitmap;
            SetLong(bitmap, "RenderPPI", kFuzzResolution);
            GOVChangeRasteriseSelection raster;
            SetLong(raster, "Resolution", kFuzzResolution);
            SetBool(raster, "BlendTo", (parts.options & 0x10) != 0);
            SetBool(raster, "ForceIntoSeparateImages", (parts.options & 0x20) != 0);
            SetBool(raster, "CreateCopy", (parts.options & 0x40) != 0);
            SetBool(raster, "ForceIntoSingleImage", (parts.options & 0x80) != 0);
            GOVChangeRenderSandwich sandwich;
            SetLong(sandwich, "RenderPPI", kFuzzResolution);
            std::vector<GOVisitorBase*> actions = {&shadings};
            if ((parts.options & 9) == 9)
                actions.push_back(&sandwich);
            else if ((parts.options & 1) != 0)
                actions.push_back(&bitmap);
            if ((parts.options & 8) != 0)
                actions.push_back(&raster);
            RunRenderActions(document, pages, actions);
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
        }
        visitorfuzz::TryStep([&] { ReadRenderRecords(GADict(document.GetPDFDoc().GetObject(8))); });
        pages.clear();
        visitorfuzz::TryStep([&] {
            document.SetSavePath(fixedPath);
            document.Save(nullptr);
        });
    });
    return 0;
}
