// Reads a fuzzed stored record of the colour-remap fix over the object repository of a one-page
// document painted in DeviceCMYK, DeviceRGB, DeviceGray, Indexed, Separation and DeviceN colours
// (fills, strokes, an image placed twice, an image mask, a shading), validates the rules read,
// runs a valid list over the page behind the colour-management settings as a run list does, and
// writes the rules to a new record that a fresh fix reads back with the same rule count and
// paint mode. Nothing may crash, hang or take unbounded memory; refusals of the layers beneath
// and reports are fine answers.
//
// Input: one byte of options, then the record dictionary's body. Options: bit 0 names the
// repository entry of colours written beforehand (a Separation, a CMYK and an RGB colour); bits
// 1-2 the paint mode of the fix that reads the record; bit 3 colour management on.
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
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kColorRemapICCFolder = QZV_SOURCE_DIR "/Resources/ICC";

// 1 catalog, 2 pages, 3 page, 4 contents, 5 an RGB image, 6 an image mask, 7 the record
// dictionary, 8 a tint transform of one input, 9 a tint transform of two inputs.
std::string ColorRemapDocument(const std::string& record) {
    const std::string content =
        "0 0 0 1 k 0 0 10 10 re f 0.2 0.5 0 0 k 10 0 10 10 re f 0.8 0.3 0.1 rg 20 0 10 10 re f "
        "0.1 0.4 0.9 RG 3 w 30 0 10 10 re B 0.25 g 40 0 10 10 re f /I cs 1 sc 50 0 10 10 re f "
        "/S cs 0.6 scn 60 0 10 10 re f /N cs 0.3 0.7 scn /N CS 0.5 0.5 SCN 70 0 10 10 re B "
        "q 10 0 0 10 0 20 cm /Im0 Do Q q 10 0 0 10 20 20 cm /Im0 Do Q "
        "q 0 0 1 rg 10 0 0 10 40 20 cm /Im1 Do Q q 0 40 30 30 re W n /Sh0 sh Q "
        "BT /F0 12 Tf 2 Tr 0 1 0 0 k 0 0 1 0 K 50 50 Td (A) Tj ET\n";
    const std::string pixels = "\xff\x00\x00\x00\xff\x00\x00\x00\xff\x80\x80\x80";
    const std::string tint = "{dup 0.5 mul 0 0}";
    const std::string tint2 = "{0 0}";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << "
        "/ColorSpace << /I [/Indexed /DeviceRGB 1 <ff00000000ff>] /S [/Separation /Spot1 "
        "/DeviceCMYK 8 0 R] /N [/DeviceN [/Spot1 /Cyan] /DeviceCMYK 9 0 R] >> "
        "/XObject << /Im0 5 0 R /Im1 6 0 R >> /Font << /F0 << /Type /Font /Subtype /Type1 "
        "/BaseFont /Helvetica >> >> /Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB "
        "/Coords [0 0 30 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] "
        "/N 1 >> >> >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
        "/ColorSpace /DeviceRGB /Length 12 >>\nstream\n" +
            pixels + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 /BitsPerComponent 1 /ImageMask "
        "true /Length 1 >>\nstream\n\xaa\nendstream",
        "<< " + record + " >>",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint.size()) + " >>\nstream\n" + tint + "\nendstream",
        "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint2.size()) + " >>\nstream\n" + tint2 + "\nendstream",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

bool ColorRemapStart() {
    if (setenv("QZV_FOLDER_23", kColorRemapICCFolder, 1) != 0 || !StartColourServices(true))
        return false;
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    return true;
}

// Writes a fix with colours of every kind into the repository; the name of its entry.
GBuffer ColorRemapWriteColours(GODocument& document, GOObjectRepository& repository) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOVChangeColorRemap::Rules rules;
    auto spot = std::make_unique<GOColorRemapRule>();
    spot->SetSourceKind(GOColorRemapRule::kSourceSpecificColor);
    spot->SetSourceColor(
        GOColorSpec(factory.GetDeviceCMYKSpace(), std::make_unique<GOCMYKValue>(0.2, 0.5, 0, 0)));
    GOColorSpaceResource* separation = GOObjectFactory::CreateSeparationSpace(
        document.GetPDFDoc(), GBuffer("Spot2"), 0.5, 0, 0, 0.5);
    const GSharedObject<GOColorSpaceResource> held(separation);
    spot->SetTargetColor(GOColorSpec(separation, std::make_unique<GOTintValue>(1)));
    rules.push_back(std::move(spot));
    auto rgb = std::make_unique<GOColorRemapRule>();
    rgb->SetTargetColor(
        GOColorSpec(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(0.1, 0.2, 0.3)));
    rules.push_back(std::move(rgb));
    const GOVChangeColorRemap writer(rules, GOVChangeColorRemap::kFillAndStroke);
    GOTaggedRecord written(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                           false);
    written.SetRepository(&repository);
    writer.WriteSettings(written);
    GBuffer entry;
    written.ReadString(GOVisitorIdentity::kMaxID, entry);
    return entry;
}

void ColorRemapReadAndRun(GODocument& document, std::vector<GSharedObject<GOPage>>& pages,
                          const GADict& dict, uint8_t options) {
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    GBuffer entry;
    visitorfuzz::TryStep([&] { entry = ColorRemapWriteColours(document, repository); });
    GOTaggedRecord record(dict, false, false);
    record.SetRepository(&repository);
    if ((options & 1) != 0 && entry.Length() > 0)
        visitorfuzz::TryStep([&] { record.WriteString(GOVisitorIdentity::kMaxID, entry, true); });
    GOVChangeColorRemap fix((options >> 1) % 3);
    bool read = false;
    visitorfuzz::TryStep([&] { read = fix.ReadSettings(record); });
    if (!read)
        return;
    Check(fix.GetPaintMode() >= 0 && fix.GetPaintMode() <= 2);
    GString why;
    const bool valid = fix.Validate(why);
    GString text;
    fix.GetDescription(text);
    if (valid) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GOVChangeColorManagement settings;
        settings.SetModeForRole((options & 8) != 0 ? 1 : 0, GOVChangeColorManagement::kSetObjects);
        visitorfuzz::RunActionsBehindSelectAll(document, pages, {&settings, &fix});
    }
    // The rules written come back as many, in the same paint mode.
    GOTaggedRecord again(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    again.SetRepository(&repository);
    bool written = false;
    visitorfuzz::TryStep([&] {
        fix.WriteSettings(again);
        written = true;
    });
    if (!written)
        return;
    GOVChangeColorRemap back(GOVChangeColorRemap::kFillAndStroke);
    visitorfuzz::TryStep([&] {
        back.ReadSettings(again);
        Check(back.GetRuleCount() == fix.GetRuleCount());
        Check(back.GetPaintMode() == fix.GetPaintMode());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-colorremap");
    static const bool started = ColorRemapStart() && GrLibraryInit();
    Check(started);
    const uint8_t options = size > 0 ? data[0] : 0;
    const std::string record =
        size > 1 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1) : std::string();
    const std::string bytes = ColorRemapDocument(record);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        std::vector<GSharedObject<GOPage>> pages;
        visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
        visitorfuzz::TryStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(7);
            if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                ColorRemapReadAndRun(document, pages, GADict(stored), options);
        });
        for (const GSharedObject<GOPage>& page : pages)
            visitorfuzz::TryStep([&] { page->CommitContent(true); });
        GOContextStack::Pop(token);
    });
    return 0;
}
