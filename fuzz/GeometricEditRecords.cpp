// Reads a fuzzed record dictionary with every geometric editing action (position, rotation,
// selection scale, in or out of the box, region selection, page content and page-box
// transforms, grouping), writes each back and reads it again, then runs each as a run list does
// over a one-page document holding line art, a form, a clip and text. Any record, however odd
// its numbers or value types, may only end in settings the actions take or in exceptions their
// handlers take: never a crash, a hang or unbounded memory.
//
// Input: the record dictionary's body.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/editing/GOVChangeGroup.h"
#include "visitors/editing/GOVChangePosition.h"
#include "visitors/editing/GOVChangeRotate.h"
#include "visitors/editing/GOVChangeScaleSelection.h"
#include "visitors/editing/GOVChangeTransformPage.h"
#include "visitors/editing/GOVChangeTransformPageBox.h"
#include "visitors/editing/GOVMoveObjectsInOutBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// 1 catalog, 2 pages, 3 page, 4 contents, 5 a form, 6 the record.
std::string BuildGeometryDocument(const std::string& record) {
    // The clip and the second rectangle sit between q and Q, so neither the clip nor its colour
    // reaches the form and the text after them.
    const std::string content =
        "1 0 0 rg 10 10 30 30 re 50 50 20 20 re f q 0 0 60 60 re W n 0 g 5 5 80 80 re f Q "
        "/Fx Do BT /F1 12 Tf 20 150 Td (a) Tj ET\n";
    // Fills exactly the form's /BBox, 100 to 120 both ways, so the box cuts nothing off.
    const std::string form = "0 0 1 rg 100 100 20 20 re f\n";
    // The position in this list fixes the object number: entry i becomes object i + 1, and
    // references such as "5 0 R" rely on it. A new object belongs at the end or needs every
    // reference renumbered, the lookup of object 6 in the entry point included. The record goes in
    // as raw bytes, so it may close its dictionary early or break the syntax after it.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /CropBox [10 10 190 190] "
        "/Rotate 90 /Contents 4 0 R /Resources << /XObject << /Fx 5 0 R >> /Font << /F1 << "
        "/Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Form /BBox [100 100 120 120] /Length " +
            std::to_string(form.size()) + " >>\nstream\n" + form + "\nendstream",
        "<< " + record + " >>",
    };
    std::string file = "%PDF-1.6\n";
    std::vector<size_t> offsets;
    // The offset is taken before the object is appended, so it points at the object's number. The
    // header is 9 bytes long, which puts object 1 at offset 9.
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    // Six objects and the free entry 0 make 7, the count given here and as /Size in the trailer.
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes, which the space before the newline
        // completes: offset 9 gives "0000000009 00000 n " and the newline.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

template <class Step>
void TryGeometryStep(Step step) {
    // Steps nest, and a throw ends only the innermost one. Anything other than a GException passes
    // through and stops the fuzzer.
    try {
        step();
    } catch (const GException&) {
        // A refusal of the record or of the document model.
    }
}

// Built anew for each input, so no settings carry over from one input to the next. The caller owns
// the readers.
std::vector<std::unique_ptr<GOVisitorBase>> GeometryReaders() {
    const GRectBase<double> none(0, 0, 0, 0);
    std::vector<std::unique_ptr<GOVisitorBase>> readers;
    readers.emplace_back(new GOVChangePosition());
    readers.emplace_back(new GOVChangeRotate());
    readers.emplace_back(new GOVChangeScaleSelection());
    readers.emplace_back(new GOVMoveObjectsInOutBox(1, true, true));
    readers.emplace_back(new GOVMoveObjectsInOutBox(1, false, false));
    readers.emplace_back(new GOVSelectInRegion(4, true, true, false, false));
    for (int32_t operation : {1, 6, 8, 10, 12})
        readers.emplace_back(new GOVChangeTransformPage(operation, 0, none, 1, true));
    readers.emplace_back(new GOVChangeTransformPage(1.0, 1.0, 0, 1, true, false));
    readers.emplace_back(new GOVChangeTransformPage(GPointBase<double>(0, 0), true));
    readers.emplace_back(new GOVChangeTransformPageBox());
    readers.emplace_back(new GOVChangeGroup());
    readers.emplace_back(new GOVChangeUngroup());
    return readers;
}

// The action behind a select-all over the page, as a run list takes it.
void RunGeometryAction(GODocument& document, const GSharedObject<GOPage>& page,
                       const GOVisitorBase& action) {
    // The list holds bare pointers, which the loop below takes over and deletes. ExpandInto must
    // therefore append heap objects of their own, not the action itself, which its caller still
    // owns.
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    action.ExpandInto(list);
    // Ownership of the whole list is taken before anything runs, so a throwing entry leaks none of
    // the others.
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    // One entry finishes with document and page before the next starts, so the selection is
    // complete when the action comes. A throw skips the rest of that entry's calls, but the next
    // entry still runs.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        TryGeometryStep([&] {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            page->Process(*entry);
            entry->LeaveDocument(&document);
            entry->FinishRun();
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-geometricedits");
    static const bool started = GrLibraryInit();
    Check(started);
    // The explicit length keeps NUL bytes of the input in the record.
    const std::string bytes = BuildGeometryDocument(std::string(reinterpret_cast<const char*>(data), size));
    WriteFuzzFile(path, GBuffer(bytes.data(), int32_t(bytes.size())));
    RunOnDocuments([&](GADocNativeFactory&) {
        GODocument document{path};
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        GSharedObject<GOPage> page;
        // If this throws, page stays null: the records are still read and written, and only the
        // runs are left out.
        TryGeometryStep([&] { page = document.GetPage(0); });
        TryGeometryStep([&] {
            const GAObject stored = document.GetPDFDoc().GetObject(6);
            // Leaves only this step, so the clean-up at the end still happens.
            if (!stored.IsValid() || stored.GetType() != GAObjectImp::kDict)
                return;
            const GOTaggedRecord record{GADict(stored), false, false};
            for (const std::unique_ptr<GOVisitorBase>& reader : GeometryReaders()) {
                // The record is read, written to a fresh dictionary and read from there, so after
                // a full pass the action runs with the settings it wrote itself.
                TryGeometryStep([&] {
                    reader->ReadSettings(record);
                    reader->LoadSettings();
                    GString why;
                    reader->Validate(why);
                    GString text;
                    reader->GetDescription(text);
                    const GOTaggedRecord again{
                        GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false};
                    reader->WriteSettings(again);
                    reader->ReadSettings(again);
                });
                // Outside the step above, so an action whose record was refused still runs with
                // whatever settings it holds. All actions share one document and page, and each
                // meets what earlier ones left there.
                if (!page.IsNull())
                    RunGeometryAction(document, page, *reader);
            }
        });
        // The page is let go while its document is still current, then the two scopes end in the
        // reverse order of their start.
        page = GSharedObject<GOPage>();
        scope.End();
        GOContextStack::Pop(token);
    });
    return 0;
}
