// Builds a one-page document around a fuzzed colour-space resource dictionary (Separation and
// DeviceN arrays with their attributes, Indexed tables, patterns over fuzzed bases) with an
// uncoloured tiling pattern, an image in a fuzzed space, an image mask and a shading, and runs
// over it, as a run list does, the colour-management settings and then, chosen by the options
// byte, the snap-to-colour-set fix, the required-colour-set check, the gray select or the colour
// select, with a colour set taken from the options, and last the DeviceN remap fix with rules
// taken from the options; the fixed document is saved and read again.
// Then a fuzzed record dictionary is read by every class of the colour-set family over the
// document's object repository. Broken spaces, values and records may only end in reports or in
// exceptions the visitors' handlers take: never a crash, a hang or unbounded memory.
//
// Input: one byte of options, then the colour-space dictionary's body, a NUL and the record
// dictionary's body (missing parts are empty).
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/ColourServicesFuzzSupport.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "fuzz/VisitorRunFuzzSupport.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "graphics/objectcolour/XASnapColor.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeColorSet.h"
#include "visitors/colour/GOVChangeDeviceNRemap.h"
#include "visitors/colour/GOVCheckColorSet.h"
#include "visitors/colour/GOVSelectColorSet.h"
#include "visitors/colour/GOVSelectColorUI.h"
#include "visitors/colour/GOVSelectGray.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kColourSetsICCFolder = QZV_SOURCE_DIR "/Resources/ICC";

struct ColourSetsInput {
    uint8_t options = 0;
    std::string spaces;
    std::string record;
};

ColourSetsInput ColourSetsSplit(const uint8_t* data, size_t size) {
    ColourSetsInput parts;
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(data + 1, size - 1, {&parts.spaces, &parts.record});
    return parts;
}

// 1 catalog, 2 pages, 3 page, 4 the colour spaces, 5 the contents, 6 an image in /CS0, 7 a tint
// transform of one input to four outputs the spaces may name, 8 the record dictionary, 9 an
// uncoloured tiling pattern, 10 an image mask, 11 an axial shading in /CS1, 12 a tint transform
// of two inputs to four outputs.
std::string ColourSetsDocument(const ColourSetsInput& parts) {
    const std::string content =
        "/CS0 cs 0.5 scn 0 0 10 10 re f /CS1 CS 0.2 0.3 SCN 4 w 0 0 20 20 re S "
        "/CS2 cs 0.7 0.1 0.2 0.3 /P0 scn 5 5 5 5 re f 0.3 0.5 0.7 rg 10 10 5 5 re f 0.5 g "
        "1 1 2 2 re f 0.5 0.2 0 0 k 3 3 3 3 re f q 10 0 0 10 50 50 cm /Im0 Do Q "
        "q 10 0 0 10 60 60 cm /Im0 Do Q q 10 0 0 10 20 60 cm /Im1 Do Q "
        "q 0 0 30 30 re W n /Sh0 sh Q BI /W 1 /H 1 /BPC 8 /CS /CS0 ID \x80 EI\n";
    const std::string pixels = "\x10\x80\xf0\x40";
    const std::string tint = "{dup dup dup 0.5 mul}";
    const std::string tint2 = "{2 copy add 0.5 mul 0}";
    const std::string cell = "0 0 5 5 re f";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 5 0 R "
        "/Resources << /ColorSpace 4 0 R /XObject << /Im0 6 0 R /Im1 10 0 R >> "
        "/Pattern << /P0 9 0 R >> /Shading << /Sh0 11 0 R >> >> >>",
        "<< " + parts.spaces + " >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
        "/ColorSpace /CS0 /Length 4 >>\nstream\n" +
            pixels + "\nendstream",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint.size()) + " >>\nstream\n" + tint + "\nendstream",
        "<< " + parts.record + " >>",
        "<< /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 10 10] "
        "/XStep 10 /YStep 10 /Resources << >> /Length " +
            std::to_string(cell.size()) + " >>\nstream\n" + cell + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 /BitsPerComponent 1 /ImageMask "
        "true /Length 1 >>\nstream\n\xaa\nendstream",
        "<< /ShadingType 2 /ColorSpace /CS1 /Coords [0 0 30 0] /Function << /FunctionType 2 "
        "/Domain [0 1] /C0 [0 0] /C1 [1 1] /N 1 >> >>",
        "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint2.size()) + " >>\nstream\n" + tint2 + "\nendstream",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

bool ColourSetsStart() {
    if (setenv("QZV_FOLDER_23", kColourSetsICCFolder, 1) != 0 || !StartColourServices(true))
        return false;
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    return true;
}

// A set from the options: a process cyan, a spot "Spot" and a spot "Orange"; black and the
// image space too.
void ColourSetsConfigure(GOVisitorBase& visitor, uint8_t options) {
    GTable<XASnapColor> set;
    if (options & 8)
        set.Append(XASnapColor(1, 0, 0, 0));
    if (options & 16)
        set.Append(XASnapColor(GString("Spot"), 0.2, 0.4, 0.6, 0.8));
    if (options & 32)
        set.Append(XASnapColor(GString("Orange"), 0, 0.5, 1, 0));
    const int32_t images = int32_t(options >> 6) - 2;
    visitor.SetSetting(GBuffer("AllowBlack"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>((options & 4) != 0)));
    visitor.SetSetting(GBuffer("Images"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(images)));
    visitor.SetSetting(GBuffer("Colors"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GTable<XASnapColor>>(set)));
    visitor.LoadSettings();
}

// Every class of the family reads the record over the repository.
void ColourSetsReadRecords(GODocument& document, const GADict& dict, uint8_t options) {
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    {
        // Carriers the colour select writes, so that names in the record can find entries.
        GOTaggedRecord written(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                               false);
        written.SetRepository(&repository);
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        const GOColorSpec red(factory.GetDeviceCMYKSpace(),
                              std::make_unique<GOCMYKValue>(0, 1, 1, 0));
        GOVSelectColorUI select(GOVSelectColorUI::kFillAndStroke, red, red, false);
        visitorfuzz::TryStep([&] { select.WriteSettings(written); });
    }
    GOTaggedRecord record(dict, false, false);
    record.SetRepository(&repository);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVChangeColorSet());
    readers.emplace_back(new GOVCheckColorSet());
    readers.emplace_back(new GOVSelectColorSet());
    readers.emplace_back(new GOVSelectGray(GOVSelectGray::kFill, 1.0));
    readers.emplace_back(new GOVSelectColorUI());
    readers.emplace_back(
        new GOVChangeDeviceNRemap(GOVChangeDeviceNRemap::RuleTable(), options % 3));
    for (const std::unique_ptr<GOVisitorBase>& reader : readers) {
        visitorfuzz::TryStep([&] {
            reader->ReadSettings(record);
            GString why;
            reader->Validate(why);
            GString text;
            reader->GetDescription(text);
            std::unique_ptr<GOVisitorBase> copy(reader->Clone());
            copy->LoadSettings();
            GOTaggedRecord again(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                                 false);
            again.SetRepository(&repository);
            copy->WriteSettings(again);
        });
    }
}

// Rules over the colorants the fuzzed spaces are likeliest to name: Orange by the options'
// kind (renamed to "All" for kind 1 with bit 0x40), Cyan to a new spot or the process colorants,
// Black dropped, Magenta to a Separation space of the document.
GOVChangeDeviceNRemap::RuleTable ColourSetsRemapRules(GODocument& document, uint8_t options) {
    GOVChangeDeviceNRemap::RuleTable rules;
    GODeviceNRemapRule orange;
    orange.kind = (options >> 2) % 7;
    orange.name = GBuffer((options & 0x40) != 0 ? "All" : "Green");
    orange.cmyk[0] = 0.8;
    orange.cmyk[2] = 0.9;
    orange.cmyk[1] = orange.cmyk[3] = 0;
    rules.Set(GBuffer("Orange"), orange);
    GODeviceNRemapRule cyan;
    cyan.kind =
        (options & 0x20) != 0 ? GODeviceNRemapRule::kToProcess : GODeviceNRemapRule::kToNewSpot;
    cyan.name = GBuffer("Teal");
    for (double& c : cyan.cmyk)
        c = 0.5;
    rules.Set(GBuffer("Cyan"), cyan);
    GODeviceNRemapRule black;
    black.kind = GODeviceNRemapRule::kDrop;
    rules.Set(GBuffer("Black"), black);
    GODeviceNRemapRule magenta;
    magenta.kind = GODeviceNRemapRule::kToSpace;
    magenta.space = GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateSeparationSpace(
        document.GetPDFDoc(), GBuffer("Spot2"), 0.1, 0.9, 0, 0));
    rules.Set(GBuffer("Magenta"), magenta);
    return rules;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-coloursets");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-coloursets-fixed");
    static const bool started = ColourSetsStart() && GrLibraryInit();
    Check(started);
    const ColourSetsInput parts = ColourSetsSplit(data, size);
    const std::string bytes = ColourSetsDocument(parts);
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
                GOVChangeColorManagement settings;
                settings.SetModeForRole((options & 0x80) != 0 ? 1 : 0,
                                        GOVChangeColorManagement::kSetObjects);
                GOVChangeColorSet fix;
                ColourSetsConfigure(fix, options);
                GOVCheckColorSet check;
                ColourSetsConfigure(check, options);
                GOVSelectGray gray(1 + options % 3, double(options >> 3 & 7));
                GOObjectFactory& factory = *GOObjectFactory::Instance();
                const GOColorSpec red(factory.GetDeviceCMYKSpace(),
                                      std::make_unique<GOCMYKValue>(0.5, 0.2, 0, 0));
                GOVSelectColorUI colour(2 + options % 3, red, red, (options & 4) != 0);
                std::vector<GOVisitorBase*> actions = {&settings};
                switch (options & 3) {
                case 0:
                    actions.push_back(&fix);
                    break;
                case 1:
                    actions.push_back(&check);
                    break;
                case 2:
                    actions.push_back(&gray);
                    actions.push_back(&fix);
                    break;
                default:
                    actions.push_back(&colour);
                    actions.push_back(&check);
                    break;
                }
                std::unique_ptr<GOVChangeDeviceNRemap> remap;
                visitorfuzz::TryStep([&] {
                    remap = std::make_unique<GOVChangeDeviceNRemap>(
                        ColourSetsRemapRules(document, options), options % 3);
                });
                if (remap)
                    actions.push_back(remap.get());
                visitorfuzz::RunActionsBehindSelectAll(document, pages, actions);
            }
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            visitorfuzz::TryStep([&] {
                const GAObject stored = document.GetPDFDoc().GetObject(8);
                if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                    ColourSetsReadRecords(document, GADict(stored), options);
            });
            saved = visitorfuzz::TrySave(document, fixedPath);
            GOContextStack::Pop(token);
        }
        if (saved)
            visitorfuzz::ReadFirstPageAgain(fixedPath);
    });
    return 0;
}
