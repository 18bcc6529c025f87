// Reads a fuzzed stored record of the device-link fix from a one-page document painted in
// DeviceRGB, DeviceCMYK and DeviceGray fills and strokes, validates it, runs a valid fix over the
// page as its run list does (its colour-management level around the colour remap), and writes
// the links to a new record that a fresh fix reads back with as many links and the same mode.
// Nothing may crash, hang or take unbounded memory; refusals of the layers beneath are fine
// answers.
//
// Input: one byte of options, then the record dictionary's body (object 5). Object 6 is a
// stream holding an ICC profile with "SourceColorType" 3 and "TargetColorType" 4 that the record
// may name; bit 0 of the options makes it Flate-encoded.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/ink/GOVChangeApplyDeviceLink.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kDeviceLinkICCFolder = QZV_SOURCE_DIR "/Resources/ICC";
constexpr const char* kDeviceLinkProfile = QZV_SOURCE_DIR "/Resources/ICC/Generic Ostrivo Gray.icm";

std::string DeviceLinkProfileBytes(bool flate) {
    std::ifstream in(kDeviceLinkProfile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!flate)
        return bytes;
    uLongf length = compressBound(uLong(bytes.size()));
    std::string out(length, '\0');
    if (compress(reinterpret_cast<Bytef*>(&out[0]), &length,
                 reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size())) != Z_OK)
        return bytes;
    out.resize(length);
    return out;
}

// 1 catalog, 2 pages, 3 page, 4 contents, 5 the record dictionary, 6 the profile stream.
std::string DeviceLinkDocument(const std::string& record, bool flate) {
    const std::string content = "0.8 0.3 0.1 rg 0.2 0.6 0.9 RG 3 w 0 0 10 10 re B "
                                "0.1 0.5 0.2 0.3 k 0 1 0 0 K 10 0 10 10 re B "
                                "0.25 g 0.6 G 20 0 10 10 re B\n";
    const std::string profile = DeviceLinkProfileBytes(flate);
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< " + record + " >>",
        "<< /SourceColorType 3 /TargetColorType 4 " +
            std::string(flate ? "/Filter /FlateDecode " : "") + "/Length " +
            std::to_string(profile.size()) + " >>\nstream\n" + profile + "\nendstream",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

bool DeviceLinkStart() {
    if (setenv("QZV_FOLDER_23", kDeviceLinkICCFolder, 1) != 0 || !StartColourServices(true))
        return false;
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    return true;
}

void DeviceLinkReadAndRun(GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
                          const GADict& dict) {
    GOVChangeApplyDeviceLink fix;
    bool read = false;
    visitorfuzz::TryStep([&] { read = fix.ReadSettings(GOTaggedRecord(dict, false, false)); });
    if (!read)
        return;
    Check(fix.GetConvertFillStroke() >= 0 && fix.GetConvertFillStroke() <= 2);
    GString why;
    if (fix.Validate(why)) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        visitorfuzz::RunActionsBehindSelectAll(document, pages, {&fix});
    }
    // The links written come back as many, with the same mode.
    const GOTaggedRecord again(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                               false);
    bool written = false;
    visitorfuzz::TryStep([&] {
        fix.WriteSettings(again);
        written = true;
    });
    if (!written)
        return;
    GOVChangeApplyDeviceLink back;
    visitorfuzz::TryStep([&] {
        back.ReadSettings(again);
        Check(back.GetDeviceLinks().GetCount() == fix.GetDeviceLinks().GetCount());
        Check(back.GetConvertFillStroke() == fix.GetConvertFillStroke());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-devicelink");
    static const bool started = DeviceLinkStart() && GrLibraryInit();
    Check(started);
    const uint8_t options = size > 0 ? data[0] : 0;
    const std::string record =
        size > 1 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1) : std::string();
    const std::string bytes = DeviceLinkDocument(record, (options & 1) != 0);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
        visitorfuzz::TryStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(5);
            if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                DeviceLinkReadAndRun(document, pages, GADict(stored));
        });
        for (const GSharedObject<GOPage>& page : pages)
            visitorfuzz::TryStep([&] { page->CommitContent(true); });
        GOContextStack::Pop(token);
    });
    return 0;
}
