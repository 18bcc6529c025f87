#pragma once

// The fixtures of the ink, layer, output-intent and page-box inventory tests
// (make_press_inventory_fixtures.py, written by pikepdf), a whole run of one inventory over a
// model document, and the records it filed for the document and for each page.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrUniqueObjectID.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueInkCoverage.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/ListingProbe.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pressinventory {

// The folder of the fixtures, written once per test binary; skips the test without pikepdf.
inline void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_press_inventory_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// What the command prints on standard output; empty when it fails.
inline std::string Output(const std::string& command) {
    std::string output;
    if (shellcommand::RunCommand(command + " 2>/dev/null", &output) != 0)
        return std::string();
    return output;
}

// The part of the answer of qpdf_inventory_probe.py in the modes "intents+layers" about files
// that the mode (one of the two) alone prints: per file its "# FILE" line and the lines under
// the file's "## <mode>". Intents' lines never start with "#"; the lines of layers (their names)
// run up to the next file's "# FILE".
inline std::string ModeOfAnswer(const std::string& answer, const std::string& mode,
                                const std::vector<std::string>& files) {
    std::string part;
    size_t next = 0;
    std::string section;
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
        if (next < files.size() && line == "# " + files[next]) {
            ++next;
            section.clear();
            part += line + "\n";
        } else if ((section.empty() && line == "## intents") ||
                   (section == "intents" && line == "## layers")) {
            section = line.substr(3);
        } else if (section == mode) {
            part += line + "\n";
        }
    }
    return part;
}

// What qpdf_inventory_probe.py prints in the mode ("boxes", "intents", "layers", "plain") for
// the corpus files; empty when it fails. The answer is the reference cache's
// (tests/visitors/document/ListingProbe.h), keyed by what qpdf, exiftool and pikepdf print for
// their versions; one in which a tool ran out of time (status 124: those files say "error") is
// used but not kept. The output intent and layer tests ask about the same files: one answer of
// both modes serves them, qpdf reading each file once for the two.
inline std::string ProbeOutput(const std::string& mode, const std::vector<std::string>& files) {
    const bool shared = mode == "intents" || mode == "layers";
    const scratch::ScratchFolder folder;
    std::string output;
    const int status = listingprobe::Run(
        QZV_SOURCE_DIR "/tests/visitors/document/qpdf_inventory_probe.py",
        (shared ? std::string("intents+layers") : mode) + " --list", files, "", folder.Path(),
        "{ qpdf --version; exiftool -ver; " + listingprobe::PikepdfVersionCommand() + "; }",
        output);
    if (status != 0 && status != 124)
        return std::string();
    return shared ? ModeOfAnswer(output, mode, files) : output;
}

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A report value as short text: "" for an empty string, numbers as %g, "id:N" for a message
// id, "<bytes>" for a buffer, "[a,b]" for a table, "unit(x0,y0,x1,y1)" for a rectangle with
// unit, "true"/"false", "empty", and "area|Name=level|..." for ink coverage (levels to 0.1).
inline std::string Show(const GrValue* value) {
    char text[128];
    if (!value)
        return "null";
    switch (value->GetType()) {
    case GrValue::kEmpty:
        return "empty";
    case GrValue::kString:
        return Utf8(static_cast<const GrValueString*>(value)->GetText());
    case GrValue::kStringID:
        return "id:" + std::to_string(static_cast<const GrValueStringID*>(value)->GetID());
    case GrValue::kNumber:
        std::snprintf(text, sizeof text, "%g",
                      static_cast<const GrValueNumber*>(value)->GetValue());
        return text;
    case GrValue::kBool:
        return static_cast<const GrValueBool*>(value)->GetValue() ? "true" : "false";
    case GrValue::kBuffer: {
        const GBuffer& bytes = static_cast<const GrValueBuffer*>(value)->GetBytes();
        return "<" + std::string(bytes.Data() ? bytes.Data() : "", size_t(bytes.Length())) + ">";
    }
    case GrValue::kTable: {
        const auto* table = static_cast<const GrValueTable*>(value);
        std::string out = "[";
        for (int32_t i = 0; i < table->GetCount(); ++i)
            out += (i ? "," : "") + Show(table->GetAt(i));
        return out + "]";
    }
    case GrValue::kWithUnit: {
        const auto* inner = dynamic_cast<const GrValueRect*>(
            static_cast<const GrValueWithUnit*>(value)->GetInner());
        if (!inner)
            return "unit(?)";
        const GRectBase<double>& r = inner->GetRect();
        std::snprintf(text, sizeof text, "unit(%g,%g,%g,%g)", r.mX0, r.mY0, r.mX1, r.mY1);
        return text;
    }
    case GrValue::kInkCoverage: {
        const auto* coverage = static_cast<const GrValueInkCoverage*>(value);
        std::snprintf(text, sizeof text, "%.1f", coverage->GetArea());
        std::string out = text;
        for (int32_t i = 0; i < coverage->GetInkCount(); ++i) {
            std::snprintf(text, sizeof text, "%.1f", coverage->GetInkLevel(i));
            out += "|" + Utf8(coverage->GetInkName(i)) + "=" + text;
        }
        return out;
    }
    default:
        return "type:" + std::to_string(value->GetType());
    }
}

// The findings of a record: one map of key to shown value per distinct object id, in the
// order of the ids' serials when they are unique ids, else in no particular order.
using Finding = std::map<std::string, std::string>;
inline std::vector<Finding> FindingsOf(const GrRecord* record) {
    std::vector<std::pair<const GrObjectID*, Finding>> found;
    if (!record)
        return {};
    const GDict<GName, GrRecord::ValueTable*>& keys = record->GetValues();
    for (int32_t k = keys.Next(0); k >= 0; k = keys.Next(k + 1)) {
        const GBuffer& name = keys.KeyAt(k).Text();
        const std::string key(name.Data() ? name.Data() : "", size_t(name.Length()));
        if (key == "Instances")
            continue;
        const GrRecord::ValueTable& values = *keys.ValueAt(k);
        for (int32_t v = values.Next(0); v >= 0; v = values.Next(v + 1)) {
            const GrRecord::IDList& ids = *values.ValueAt(v);
            for (int32_t i = 0; i < ids.GetCount(); ++i) {
                auto at = found.begin();
                while (at != found.end() && !at->first->IsEqual(*ids[i]))
                    ++at;
                if (at == found.end())
                    at = found.insert(found.end(), {ids[i], Finding()});
                at->second[key] = Show(values.KeyAt(v).Get());
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const auto* ua = dynamic_cast<const GrUniqueObjectID*>(a.first);
        const auto* ub = dynamic_cast<const GrUniqueObjectID*>(b.first);
        return ua && ub && ua->GetSerial() < ub->GetSerial();
    });
    std::vector<Finding> out;
    for (auto& entry : found)
        out.push_back(entry.second);
    return out;
}

class PressInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        mHeldSlices.clear();
        mScope.End();
        mDatabase.reset();
        if (mStartedLibrary)
            GOVLibraryShutdown();
        if (mStartedColour) {
            GCColorManipulation::SetInstance(nullptr);
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
            ::unsetenv("QZV_FOLDER_23");
        }
    }

    // The rendering module with its ink gatherer (through the visitor library's start) and the
    // colour settings over the program's default profiles, read from the repository; what was
    // running before is kept and left running.
    void StartRendering() {
        if (!GCICCProfileCache::Instance()) {
            ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
            mStartedColour = true;
        }
        ASSERT_TRUE(GOVLibraryStartup());
        mStartedLibrary = true;
    }

    std::string Fixture(const std::string& name) {
        if (mFolder.empty())
            NeedFixtures(mFolder);
        return mFolder + "/" + name;
    }

    // A select-all and then the visitor, each as a run takes it through the document: it enters
    // the document, gets the layers and the pages, and the visitor leaves the document. With
    // `selected`, the pages not in it are deselected instead of selected.
    static void Run(GOVisitorBase& visitor, GODocument& document,
                    const std::set<int32_t>* selected = nullptr) {
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < document.GetPageCount(); ++i)
            pages.push_back(document.GetPage(i));
        GTable<GOOCGroup*> groups;
        if (GOOCProperties* properties = document.GetOptionalContent())
            properties->GetOCGroups(groups);
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(true);
        for (GOVisitorBase* entry : {static_cast<GOVisitorBase*>(&selectAll), &visitor}) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (int32_t i = 0; i < groups.GetCount(); ++i)
                groups[i]->Process(*entry);
            for (size_t i = 0; i < pages.size(); ++i) {
                // A page left out of the selection is deselected for the visitor.
                if (entry != &visitor && selected && !selected->count(int32_t(i)))
                    pages[i]->PushSelection(false);
                else
                    pages[i]->Process(*entry);
            }
            if (entry == &visitor)
                entry->LeaveDocument(&document);
        }
        for (size_t i = 0; i < pages.size(); ++i)
            if (selected && !selected->count(int32_t(i)))
                pages[i]->Pop();
        document.Pop();
        selectAll.FinishRun();
        visitor.FinishRun();
    }

    // The record of the configuration at document level; null when there is none.
    const GrRecord* DocumentRecord(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration || !slice->GetRecordCollection())
            return nullptr;
        return slice->GetRecordCollection()->FindRecord(configuration);
    }

    // The record of the configuration on the page; null when there is none.
    const GrRecord* PageRecord(GODocument& document, int32_t page,
                               GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return nullptr;
        const GSharedObject<GrRDBSlicePage> pageSlice =
            slice->GetPageSlice(document.GetPage(page).Get());
        if (pageSlice.IsNull())
            return nullptr;
        // Held so that the slice's records outlive the call.
        mHeldSlices.push_back(pageSlice);
        return pageSlice->GetRecord(configuration);
    }

    // The number of records at document level, the nothing-found finding's among them.
    int DocumentRecordCount(GODocument& document) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection())
            return 0;
        return slice->GetRecordCollection()->GetRecordCount();
    }

    std::string mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    std::vector<GSharedObject<GrRDBSlicePage>> mHeldSlices;
    bool mStartedColour = false;
    bool mStartedLibrary = false;
};

} // namespace pressinventory
