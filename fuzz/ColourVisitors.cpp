// Builds a one-page document around a fuzzed colour-space resource dictionary (Separation and
// DeviceN arrays, default spaces, ICCBased spaces over a fuzzed profile stream) and runs over it,
// as a run list does, the colour-management settings and then, chosen by the options byte, the
// default-colour-spaces fix, the ICC-tag check, the ICC tagging and untagging fixes, the convert-
// colour fix and the alternate-to-CMYK fix; the fixed document is saved and read again. Then a
// fuzzed record dictionary is read by every class of the family over the document's object
// repository, which holds the carriers the family writes. Broken spaces, profiles and records
// may only end in reports or in exceptions the visitors' handlers take: never a crash, a hang or
// unbounded memory.
//
// Input: one byte of options, then the colour-space dictionary's body, a NUL, the profile
// stream's dictionary entries, a NUL, the profile's bytes, a NUL and the record dictionary's
// body (missing parts are empty).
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
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/colour/GOVChangeConvertColor.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns one input into a nine-object PDF, opens it as a model document, runs colour visitors over
// its page and saves the result. The options byte both picks the visitor and sets its parameters,
// while the text parts are pasted into the PDF unescaped. One CMYK profile is loaded once and
// shared by the visitors, the default space and the written records, so the colour services must
// be started before its first use. The document stays current on the context stack until after the
// save, and the saved file is read only once the document object is gone.
constexpr const char* kICCFolder = QZV_SOURCE_DIR "/Resources/ICC";
constexpr const char* kCMYKPath = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

// The defaults stand for a missing part: an empty string still gives a well-formed empty
// dictionary or an empty stream in the document built from it.
struct FuzzedColours {
    uint8_t options = 0;
    std::string spaces;
    std::string profileEntries;
    std::string profile;
    std::string record;
};

FuzzedColours SplitColourInput(const uint8_t* data, size_t size) {
    FuzzedColours parts;
    // With no bytes there is no options byte to read, so the defaults go on and the run still
    // builds a document. A single byte sets the options and leaves the four strings empty.
    if (size == 0)
        return parts;
    parts.options = data[0];
    if (size > 1)
        SplitAtNulBytes(data + 1, size - 1,
                        {&parts.spaces, &parts.profileEntries, &parts.profile, &parts.record});
    return parts;
}

// 1 catalog, 2 pages, 3 page, 4 the colour spaces, 5 the profile stream, 6 the contents, 7 an
// image in /CS0, 8 a tint transform of one input to four outputs the spaces may name, 9 the
// record dictionary.
std::string BuildColourDocument(const FuzzedColours& parts) {
    // CS0 and CS2 are set with one operand and CS1, for stroking, with two, so a fuzzed space with
    // another component count meets a mismatch. The rg, g and k operators paint in device colours,
    // which DefaultRGB, DefaultGray and DefaultCMYK entries in the fuzzed dictionary would
    // redirect.
    const std::string content =
        "/CS0 cs 0.5 scn 0 0 10 10 re f /CS1 CS 0.2 0.3 SCN 4 w 0 0 20 20 re S "
        "/CS2 cs 0.7 scn 5 5 5 5 re f 0.3 0.5 0.7 rg 10 10 5 5 re f 0.5 g 1 1 2 2 re f "
        "0.1 0.2 0.3 0.4 k 3 3 3 3 re f q 10 0 0 10 50 50 cm /Im0 Do Q\n";
    // Four samples for a 2 by 2 image at 8 bits and one component, matching its fixed /Length 4. A
    // zero byte here would end the literal early and make the string shorter than that length.
    const std::string pixels = "\x10\x80\xf0\x40";
    // Makes four outputs from one input by copying it three times and halving the last: 0.5 gives
    // 0.5 0.5 0.5 0.25.
    const std::string tint = "{dup dup dup 0.5 mul}";
    // Position decides the object number, the first string being object 1, so inserting or
    // reordering entries breaks the references in the text and the lookup of object 9. Fuzzed
    // parts go in as they are and may close their dictionary early. The profile's /Length counts
    // its raw bytes and stands before the fuzzed entries, which may repeat the key.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R "
        "/Resources << /ColorSpace 4 0 R /XObject << /Im0 7 0 R >> >> >>",
        "<< " + parts.spaces + " >>",
        "<< /Length " + std::to_string(parts.profile.size()) + " " + parts.profileEntries +
            " >>\nstream\n" + parts.profile + "\nendstream",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
        "/ColorSpace /CS0 /Length 4 >>\nstream\n" +
            pixels + "\nendstream",
        "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Length " +
            std::to_string(tint.size()) + " >>\nstream\n" + tint + "\nendstream",
        "<< " + parts.record + " >>",
    };
    return visitorfuzz::PdfFileOfObjects(objects);
}

bool StartColourProfiles() {
    // The variable is set, replacing an inherited value, before the services start, so that it is
    // already in place for them. If setting it fails, the services are not started.
    if (setenv("QZV_FOLDER_23", kICCFolder, 1) != 0 || !StartColourServices(true))
        return false;
    GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    return true;
}

// The first call loads the profile and later calls return the same object, even if that first
// result was null. The entry point therefore starts the services first and checks for null before
// building a document.
const GSharedObject<GCICCProfile>& CMYKProfile() {
    static const GSharedObject<GCICCProfile> profile = [] {
        GPathName path;
        path.SetNativePath(GString(kCMYKPath));
        return GCICCProfileCache::Instance()->GetProfile(path);
    }();
    return profile;
}

GOVChangeDefaultColors::Space CMYKSpace() {
    GAArray array;
    MakeICCSpaceFromProfile(array, CMYKProfile(), 0);
    // A failed conversion yields an empty Space, the same value the callers pass for the colour
    // kinds they leave unset. The cast below likewise gives a null pointer if the resource is not
    // a uniform colour space.
    if (!array.IsValid() || array.IsNull())
        return GOVChangeDefaultColors::Space();
    return GOVChangeDefaultColors::Space(dynamic_cast<GOUniformColorSpace*>(
        GOObjectFactory::Instance()->GetColorSpaceResource(array, false)));
}

// Every class of the family reads the record over the repository.
void ReadColourRecords(GODocument& document, const GADict& dict) {
    // The rectangle matches the page's MediaBox. The repository is declared first, so it outlives
    // both records that point to it.
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);
    {
        // Carriers the family writes, so that names in the record can find entries.
        GOTaggedRecord written(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                               false);
        written.SetRepository(&repository);
        GOVChangeICCTagColor tag(false, 1);
        tag.SetProfile(CMYKProfile(), GOVChangeICCTagColor::kCMYK);
        // Each write is a step of its own, so a failure in the ICC tagging settings does not keep
        // the default colours from being written.
        visitorfuzz::TryStep([&] { tag.WriteSettings(written); });
        GOVChangeDefaultColors defaults(GOVChangeDefaultColors::Space(),
                                        GOVChangeDefaultColors::Space(), CMYKSpace());
        visitorfuzz::TryStep([&] { defaults.WriteSettings(written); });
    }
    GOTaggedRecord record(dict, false, false);
    record.SetRepository(&repository);
    // The constructor arguments are only starting values, since ReadSettings runs on each reader
    // before it is used. The vector owns the readers and is destroyed before the record and the
    // repository.
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVChangeColorManagement());
    readers.emplace_back(new GOVChangeDefaultColors(GOVChangeDefaultColors::Space(),
                                                    GOVChangeDefaultColors::Space(),
                                                    GOVChangeDefaultColors::Space()));
    readers.emplace_back(new GOVCheckDefaultColors(0));
    readers.emplace_back(new GOVCheckICCTag(0, GSharedObject<GCICCProfile>()));
    readers.emplace_back(new GOVChangeICCTagColor(false, 1));
    readers.emplace_back(new GOVChangeRemoveICCTagColor(true, true, false));
    readers.emplace_back(new GOVChangeConvertColor(GOColorSpaceResource::kDeviceCMYK, 3));
    readers.emplace_back(new GOVChangeConvertAltToCMYK(false));
    for (const std::unique_ptr<GOVisitorBase>& reader : readers) {
        // One step per reader: if ReadSettings throws, this reader's validation and description
        // are skipped, but the next reader still gets the same record.
        visitorfuzz::TryStep([&] {
            reader->ReadSettings(record);
            GString why;
            reader->Validate(why);
            GString text;
            reader->GetDescription(text);
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-colourvisitors");
    static const GPathName fixedPath = StartDocumentFuzzing("fuzz-colourvisitors-fixed");
    // Being static, this runs once per process and its result is kept for later inputs. The report
    // library is initialised only if the colour services started.
    static const bool started = StartColourProfiles() && GrLibraryInit();
    Check(started);
    Check(!CMYKProfile().IsNull());
    const FuzzedColours parts = SplitColourInput(data, size);
    const std::string bytes = BuildColourDocument(parts);
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    const uint8_t options = parts.options;
    bool saved = false;
    RunOnDocuments([&](GADocNativeFactory&) {
        {
            // The enclosing block destroys the document before the fixed file is read again below.
            GODocument document{path};
            const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
            std::vector<GSharedObject<GOPage>> pages;
            // If the page can't be loaded the vector stays empty, and the visitors, the record
            // reading and the save still run.
            visitorfuzz::TryStep([&] { pages.push_back(document.GetPage(0)); });
            {
                GrReportDatabase database;
                GrReportDatabaseScope scope;
                // The database serves only the visitor run. The visitors are declared after it and
                // the scope, so they are destroyed first, then the scope, then the database.
                GrReportDatabase::Push(&database, scope);
                GOVChangeColorManagement settings;
                settings.SetModeForRole(1, GOVChangeColorManagement::kSetObjects);
                // With 0x80 set, role 1 receives both the object and the image mode; otherwise the
                // image mode goes to role 0.
                settings.SetModeForRole((options & 0x80) != 0 ? 1 : 0,
                                        GOVChangeColorManagement::kSetImages);
                settings.SetTargetDeviceCMYK(CMYKProfile(),
                                             GOVChangeColorManagement::kProfileSetObjects);
                // All the visitors are constructed for every input, so their constructors and
                // setters run even when the switch leaves them out.
                GOVChangeDefaultColors defaults(GOVChangeDefaultColors::Space(),
                                                GOVChangeDefaultColors::Space(), CMYKSpace());
                defaults.SetOnlyIfAbsent((options & 0x40) != 0);
                GOVCheckICCTag check(options & 3, CMYKProfile());
                // Bit 0x04 drives both arguments, so only the pairs false with 1 and true with 2
                // occur.
                GOVChangeICCTagColor tag((options & 4) != 0, 1 + (options >> 2 & 1));
                tag.SetProfile(CMYKProfile(), GOVChangeICCTagColor::kCMYK);
                GOVChangeRemoveICCTagColor untag(true, (options & 8) != 0, (options & 16) != 0);
                static const GOColorSpaceResource::ColorSpaceType kTargets[] = {
                    GOColorSpaceResource::kDeviceCMYK, GOColorSpaceResource::kDeviceRGB,
                    GOColorSpaceResource::kDeviceGray, GOColorSpaceResource::kLab};
                // Bits 3 and 4 index the four targets, and bits 5 and 6 add up to a second
                // argument from 1 to 3. Options 43 (0x2B) gives 43 % 5 = 3, so this visitor is
                // picked, with target 1, DeviceRGB, and second argument 2.
                GOVChangeConvertColor convert(kTargets[options >> 3 & 3],
                                              1 + (options >> 5 & 1) + (options >> 6 & 1));
                GOVChangeConvertAltToCMYK alternates((options & 0x20) != 0);
                // The colour-management settings come first in the list, ahead of the visitor
                // picked by the switch.
                std::vector<GOVisitorBase*> actions = {&settings};
                // The remainder uses the whole byte, so the choice overlaps the parameter bits.
                // Options 7 gives 2: tagging with true and 2, then untagging in the same run.
                switch (options % 5) {
                case 0:
                    actions.push_back(&defaults);
                    break;
                case 1:
                    actions.push_back(&check);
                    break;
                case 2:
                    actions.push_back(&tag);
                    actions.push_back(&untag);
                    break;
                case 3:
                    actions.push_back(&convert);
                    break;
                default:
                    actions.push_back(&alternates);
                    break;
                }
                visitorfuzz::RunActionsBehindSelectAll(document, pages, actions);
            }
            // Commits come after the visitors and before the save, one step per page, so a failed
            // commit does not stop the rest.
            for (const GSharedObject<GOPage>& page : pages)
                visitorfuzz::TryStep([&] { page->CommitContent(true); });
            visitorfuzz::TryStep([&] {
                // Object 9 is the record dictionary from BuildColourDocument. Its fuzzed body may
                // not parse as a dictionary, hence the type test before the wrapper is made. This
                // runs before the save, so what ReadColourRecords adds to the document is present
                // when it is saved.
                const GAObject stored = document.GetPDFDoc().GetObject(9);
                if (stored.IsValid() && stored.GetType() == GAObjectImp::kDict)
                    ReadColourRecords(document, GADict(stored));
            });
            saved = visitorfuzz::TrySave(document, fixedPath);
            GOContextStack::Pop(token);
        }
        // A failed save skips the reading, which could otherwise pick up a file left by an earlier
        // input, as the path is the same for each run.
        if (saved)
            visitorfuzz::ReadFirstPageAgain(fixedPath);
    });
    return 0;
}
