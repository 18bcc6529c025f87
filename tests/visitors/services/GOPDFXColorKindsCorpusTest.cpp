// The colour kinds of the conformance visitors over the real-PDF corpus, each against an
// independent reading of the same files: the device-colour families of the first pages against
// pikepdf's content parser (device_color_reference.py), the colour kinds of the catalogs'
// output intents against qpdf and exiftool (output_intent_kind_reference.py), and the facts of
// the ICC profiles that pages paint with against Little CMS, exiftool and hashlib on the streams
// qpdf decodes (profile_facts_reference.py).
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "model/GODocument.h"
#include "model/GOExceptionReporter.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/FileBytes.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOPDFXColorKinds.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopdfxcolorkindscorpustest {

using pikepdffixtures::PathOf;

constexpr int kColorKindPagesPerFile = 2;
// Larger files add time more than cases.
constexpr off_t kColorKindMaxFileSize = 1 << 20;

// Counts the failures the walk's handler swallowed.
class ColorKindsCountingReporter : public GOExceptionReporter {
public:
    void Report(const GString&) override { ++mCount; }
    int mCount = 0;
};

struct ColorKindsReporterScope {
    explicit ColorKindsReporterScope(GOExceptionReporter* reporter)
        : mPrevious(GOExceptionReporter::Install(reporter)) {}
    ~ColorKindsReporterScope() { GOExceptionReporter::Install(mPrevious); }
    GOExceptionReporter* mPrevious;
};

std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// Runs a reference script of this folder over a list file and answers its output lines. With
// inputs (the script's own files and the corpus files the list names) and the version command of
// what the script runs, the answer comes from the reference cache.
std::vector<std::string> RunReference(const std::string& script, const std::string& arguments,
                                      const std::vector<std::string>& inputs = {},
                                      const std::string& version = std::string()) {
    const std::string command = std::string(pikepdffixtures::kPython) +
                                " " QZV_SOURCE_DIR "/tests/visitors/services/" + script + " " +
                                arguments + " 2>/dev/null";
    std::string output;
    if (inputs.empty()) {
        EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << script;
    } else {
        EXPECT_EQ(referencecache::Run(command, inputs, version, &output), 0) << script;
    }
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// What a cached reference run over the list file of the files depends on: the scripts, the list
// and the files.
std::vector<std::string> ReferenceInputs(const std::vector<std::string>& scripts,
                                         const std::string& list,
                                         const std::vector<std::string>& files) {
    std::vector<std::string> inputs;
    for (const std::string& script : scripts)
        inputs.push_back(QZV_SOURCE_DIR "/tests/visitors/services/" + script);
    inputs.push_back(list);
    inputs.insert(inputs.end(), files.begin(), files.end());
    return inputs;
}

std::string PikepdfVersion() {
    return std::string(pikepdffixtures::kPython) +
           " -c 'import pikepdf; print(pikepdf.__version__)'";
}

std::string WriteList(scratch::ScratchFolder& folder, const std::vector<std::string>& lines) {
    const std::string list = folder.Path("list.txt");
    std::ofstream out(list);
    for (const std::string& line : lines)
        out << line << "\n";
    return list;
}

std::string FamilyLetters(bool gray, bool rgb, bool cmyk, bool calibrated) {
    std::string out;
    if (gray)
        out += 'g';
    if (rgb)
        out += 'r';
    if (cmyk)
        out += 'k';
    if (calibrated)
        out += 'c';
    return out;
}

// Files whose pages the reader takes otherwise than the reference, with the reason.
const char* const kReadOtherwise[] = {
    // Tm and TJ outside BT ... ET: the reference counts the text's gray; the reader takes them
    // for unknown operators and reads the page on past them, so that text paints nothing.
    "pdfjs/issue10388_reduced.pdf",
};

bool ReadOtherwise(const std::string& path) {
    for (const char* known : kReadOtherwise) {
        const std::string name(known);
        if (path.size() >= name.size() &&
            path.compare(path.size() - name.size(), name.size(), name) == 0)
            return true;
    }
    return false;
}

// The families of every page read by both sides, at every level and at the top level only; no
// group spaces and no annotations, which the reference does not count.
TEST(GOPDFXColorKindsCorpusTest, PageFamiliesMatchAnIndependentScan) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kColorKindMaxFileSize);
    ASSERT_FALSE(files.empty());
    std::map<std::string, std::map<int, std::pair<std::string, std::string>>> expected;
    const std::string list = WriteList(folder, files);
    for (const std::string& line : RunReference(
             "device_color_reference.py",
             "'" + list + "' " + std::to_string(kColorKindPagesPerFile),
             ReferenceInputs({"device_color_reference.py", "color_info_reference.py"}, list, files),
             PikepdfVersion())) {
        const std::vector<std::string> fields = TabFields(line);
        if (fields.size() != 4)
            continue;
        expected[fields[0]][std::stoi(fields[1])] = {fields[2], fields[3]};
    }
    int compared = 0;
    for (const auto& [path, pages] : expected) {
        if (ReadOtherwise(path))
            continue;
        std::unique_ptr<GODocument> doc;
        try {
            doc = std::make_unique<GODocument>(PathOf(path));
        } catch (const GException&) {
            continue;
        }
        const colorinfotest::ContextScope docScope{GOContextStack::SetCurrentDocument(doc.get())};
        for (const auto& [page, families] : pages) {
            std::string found[2];
            ColorKindsCountingReporter reporter;
            try {
                const ColorKindsReporterScope scope(&reporter);
                const GSharedObject<GOPage> walked = doc->GetPage(page);
                for (int levels = 0; levels < 2; ++levels) {
                    bool gray, rgb, cmyk, calibrated;
                    GOPDFXSupport::FindDeviceColorSpaces(*walked, gray, rgb, cmyk, calibrated,
                                                         levels == 0, false, false);
                    found[levels] = FamilyLetters(gray, rgb, cmyk, calibrated);
                }
            } catch (const GException&) {
                continue;
            }
            if (reporter.mCount > 0)
                continue;
            ++compared;
            EXPECT_EQ(found[0], families.first) << path << " page " << page << ", all levels";
            EXPECT_EQ(found[1], families.second) << path << " page " << page << ", top level";
        }
    }
    EXPECT_GE(compared, 300) << "pages compared";
    RecordProperty("comparedPages", compared);
}

// Every catalog output intent of the corpus under every version code.
TEST(GOPDFXColorKindsCorpusTest, OutputIntentKindsMatchQpdfAndExiftool) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "exiftool");
    RegisterOutputConditionTexts();
    scratch::ScratchFolder folder;
    const std::vector<std::string> files = testtools::SmallCorpusPdfs(kColorKindMaxFileSize);
    std::map<std::string, std::map<int, std::string>> expected;
    const std::string list = WriteList(folder, files);
    for (const std::string& line :
         RunReference("output_intent_kind_reference.py", "'" + list + "'",
                      ReferenceInputs({"output_intent_kind_reference.py"}, list, files),
                      "qpdf --version && exiftool -ver")) {
        const std::vector<std::string> fields = TabFields(line);
        if (fields.size() == 3 && fields[1] != "-1")
            expected[fields[0]][std::stoi(fields[1])] = fields[2];
    }
    int compared = 0;
    std::set<std::string> kindsSeen;
    for (const auto& [path, intents] : expected) {
        std::unique_ptr<GODocument> doc;
        try {
            doc = std::make_unique<GODocument>(PathOf(path));
        } catch (const GException&) {
            continue;
        }
        GTable<GOOutputIntent*> found;
        doc->GetOutputIntents(found);
        EXPECT_EQ(found.GetCount(), int32_t(intents.size())) << path;
        for (const auto& [index, kinds] : intents) {
            if (index >= found.GetCount())
                continue;
            std::string engine;
            for (int32_t version = -1; version <= 11; ++version) {
                engine +=
                    (engine.empty() ? "" : ",") +
                    std::to_string(GOPDFXSupport::OutputIntentColorKind(found[index], 0, version));
            }
            ++compared;
            kindsSeen.insert(kinds.substr(0, 1));
            EXPECT_EQ(engine, kinds) << path << " intent " << index;
        }
    }
    // The corpus has intents of embedded RGB and CMYK profiles and of conditions without one.
    EXPECT_GE(compared, 8);
    EXPECT_GE(kindsSeen.size(), 3u);
    RecordProperty("comparedIntents", compared);
}

// What Little CMS reads from the bytes qpdf decodes.
struct CorpusLcmsFacts {
    bool opened = false;
    uint32_t deviceClass = 0;
    uint32_t space = 0;
    uint32_t version = 0;
    bool hasA2B1 = false;
};

CorpusLcmsFacts CorpusReadWithLcms(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes = filebytes::ReadStream(in);
    CorpusLcmsFacts facts;
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    if (!profile)
        return facts;
    facts.opened = true;
    facts.deviceClass = uint32_t(cmsGetDeviceClass(profile));
    facts.space = uint32_t(cmsGetColorSpace(profile));
    facts.version = uint32_t(cmsGetEncodedICCversion(profile));
    facts.hasA2B1 = cmsIsTag(profile, cmsSigAToB1Tag) != 0;
    cmsCloseProfile(profile);
    return facts;
}

int32_t EngineKindOfLcmsSpace(uint32_t space) {
    switch (space) {
    case cmsSigGrayData:
        return GCICCProfile::kKindGray;
    case cmsSigRgbData:
        return GCICCProfile::kKindRGB;
    case cmsSigCmykData:
        return GCICCProfile::kKindCMYK;
    default:
        return -1;
    }
}

std::string CorpusHex(const GBuffer& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char byte : GBuffer::ToStdString(bytes)) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

// The facts of every ICCBased space painted on the first pages of the corpus, one record per
// profile stream.
TEST(GOPDFXColorKindsCorpusTest, ProfileFactsOfPageSpacesMatchLittleCms) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf", "exiftool");
    scratch::ScratchFolder folder;
    std::map<std::pair<std::string, uint32_t>, GOPDFXSupport::ICCProfileInfo> engine;
    for (const std::string& path : testtools::SmallCorpusPdfs(kColorKindMaxFileSize)) {
        try {
            GODocument doc(PathOf(path));
            const colorinfotest::ContextScope docScope{GOContextStack::SetCurrentDocument(&doc)};
            const int32_t pages = std::min(doc.GetPageCount(), kColorKindPagesPerFile);
            GOColorInfoReport report(0);
            GOVGatherColorInfo gatherer(&report, true, true, true, true);
            for (int32_t page = 0; page < pages; ++page)
                doc.GetPage(page)->Process(gatherer);
            GOColorInfoReportIterator spaces = report.BeginColorSpaces();
            GSharedObject<GOColorSpaceResource> space;
            while (spaces.Next(space)) {
                if (space->GetType() != GOColorSpaceResource::kICCBased)
                    continue;
                const GAObject& object = space->GetPDFObject();
                if (object.GetType() != GAObjectImp::kArray)
                    continue;
                const GAObject stream = GAArray(object).Get(1);
                if (stream.GetType() != GAObjectImp::kStream || stream.GetObjNum() == 0 ||
                    stream.GetDoc() != doc.GetPDFDoc())
                    continue;
                GOPDFXSupport::ICCProfileInfo info;
                info.SetFromColorSpec(GOColorSpec(space.Get()));
                engine[{path, stream.GetObjNum()}] = info;
            }
            report.EndIteration();
        } catch (const GException&) {
        }
    }
    ASSERT_FALSE(engine.empty());
    std::vector<std::string> entries;
    for (const auto& [key, info] : engine)
        entries.push_back(key.first + "\t" + std::to_string(key.second));
    int compared = 0;
    for (const std::string& line :
         RunReference("profile_facts_reference.py",
                      "'" + WriteList(folder, entries) + "' '" + folder.Path() + "'")) {
        const std::vector<std::string> fields = TabFields(line);
        // An object the engine made for the document (a JPEG 2000 image's space) is not in
        // the file.
        if (fields.size() == 3 && fields[2] == "SKIP")
            continue;
        ASSERT_EQ(fields.size(), 5u) << line;
        const GOPDFXSupport::ICCProfileInfo& info =
            engine.at({fields[0], uint32_t(std::stoul(fields[1]))});
        const CorpusLcmsFacts lcms = CorpusReadWithLcms(fields[2]);
        SCOPED_TRACE(fields[0] + " object " + fields[1]);
        const int32_t kind = EngineKindOfLcmsSpace(lcms.space);
        if (lcms.opened && kind > 0) {
            EXPECT_TRUE(info.valid);
        }
        if (!info.valid)
            continue;
        ++compared;
        ASSERT_TRUE(lcms.opened);
        EXPECT_EQ(info.colorKind, kind);
        EXPECT_EQ(info.deviceClass, lcms.deviceClass);
        EXPECT_EQ(info.versionField, lcms.version);
        EXPECT_EQ(info.hasA2B1, lcms.hasA2B1);
        EXPECT_EQ(CorpusHex(info.checkSum), fields[3]);
        EXPECT_EQ(GString::ToStdString(info.description, GUtf8EncodingGet()), fields[4]);
    }
    EXPECT_GE(compared, 5) << "profiles compared";
    RecordProperty("comparedProfiles", compared);
}

} // namespace gopdfxcolorkindscorpustest
