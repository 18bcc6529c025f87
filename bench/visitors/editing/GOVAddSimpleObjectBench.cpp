// Adding a text and a rectangle, and adding page numbers, to every page of the pdf.js and qpdf
// corpus files that both our reader and libqpdf open, against libqpdf stamping a one-page file
// holding a text and a rectangle onto every page as qpdf --overlay does (the stamp page made a
// form, placed on each page, the file written), in the same run. Ours runs the add actions with
// everything their run lists hold over every page, commits the contents and writes the file: the
// text and the rectangle with the move to the box anchor and the offset after the add; the page
// number, grabbed from the stamp's text, with its white background, each page taken through the
// whole run list as the number's clone feeds the holders after it. Counters give pages per
// second.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOFontResource.h"
#include "pdf/objects/GADict.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/editing/GOVAddPageNumber.h"
#include "visitors/editing/GOVAddSimpleObject.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/QpdfOverlay.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures three ways of putting a text, a rectangle or a page number on every page of a file. A
// small PDF written at first use feeds all of them: it supplies the font, the text to grab and the
// page libqpdf overlays. Corpus() must run before the other helpers, since it starts the libraries
// they need, and it keeps a file only when all three ways report the same page count. The actions
// are built once and shared by all files, while each file gets its own document and its own
// expanded run list.
std::string AddScratch(const char* name) {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/qzv-add-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// A one-page file of a text in Helvetica and a filled rectangle: the font source of our text
// and the stamp of libqpdf's overlay.
const std::string& StampFile() {
    // Written on the first call only; later calls return the same path.
    static const std::string path = [] {
        const std::string file = AddScratch("stamp.pdf");
        // The text is drawn before the rectangle, and PageNumberAction relies on that order when
        // it keeps the first object. The positions 20 20 and 50 50 are repeated as box offsets in
        // OurActions.
        const std::string content = "BT /F1 12 Tf 20 20 Td (Sheet 1) Tj ET 1 0 0 rg 50 50 200 100 "
                                    "re f\n";
        // Object numbers follow from the position in this list, starting at 1, so references such
        // as "5 0 R" for the font hold only while the order stays as it is.
        std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 "
            "0 R >> >> /Contents 4 0 R >>",
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                "\nendstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
        std::string pdf = "%PDF-1.4\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects.size(); ++i) {
            // The offset is taken before the object is appended, so it points at the object's
            // first byte. The first object starts at 9, the length of the header line.
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t xref = pdf.size();
        // The table has one entry more than there are objects, because entry 0 is the head of the
        // free list: five objects give "0 6".
        pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            // A cross-reference entry is exactly 20 bytes, and the last byte of the buffer takes
            // the terminating null. Offset 9 becomes "0000000009 00000 n " and a newline.
            char line[21];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            pdf += line;
        }
        pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        // Binary mode keeps the bytes as counted for the offsets. The temporary stream closes at
        // the end of this statement, so the file is complete before anyone opens it.
        std::ofstream(file, std::ios::binary) << pdf;
        return file;
    }();
    return path;
}

// The font source is kept open beside the actions because the text's font comes from it and
// PageNumberAction reads its page again.
struct Actions {
    std::unique_ptr<GODocument> fontSource;
    GOVAddSimpleObject text;
    GOVAddSimpleObject rectangle;
};

// Allocated once and never deleted, so no document or visitor is destroyed while the program's
// statics are torn down.
Actions& OurActions() {
    static Actions* actions = [] {
        auto* made = new Actions;
        made->fontSource = std::make_unique<GODocument>(documentbench::PathOf(StampFile()));
        GSharedObject<GOPage> page = made->fontSource->GetPage(0);
        // F1 is the resource name the stamp's page gives its Helvetica font; the two must change
        // together.
        const GAObject font = page->GetPageDict().GetDict("Resources").GetDict("Font").Get("F1");
        GOObjectFactory* factory = GOObjectFactory::Instance();
        // The same red as "1 0 0 rg" in the stamp, used for both the text and the rectangle.
        const GOColorSpec red(factory->GetDeviceRGBSpace(),
                              std::make_unique<GOColorNValue>(GTable<double>{1.0, 0.0, 0.0}));
        made->text.mObject = GOVAddSimpleObject::kText;
        made->text.mFont = GSharedObject<GOFontResource>(
            dynamic_cast<GOFontResource*>(factory->GetFontResource(font)));
        made->text.mText = GString("Sheet %Page Number%");
        made->text.mHasFillColor = true;
        made->text.mFillColor = red;
        made->text.mHasStrokeColor = false;
        made->text.mObjectRelative = 1;
        made->text.mBoxOffsetX = 20;
        made->text.mBoxOffsetY = 20;
        // Only shape, colour and position are set here; the rectangle's size is left at the
        // action's default.
        made->rectangle.mObject = GOVAddSimpleObject::kRectangle;
        made->rectangle.mHasFillColor = true;
        made->rectangle.mFillColor = red;
        made->rectangle.mObjectRelative = 1;
        made->rectangle.mBoxOffsetX = 50;
        made->rectangle.mBoxOffsetY = 50;
        return made;
    }();
    return *actions;
}

// Returns the page count so that Corpus() can compare it with the other two ways. The result goes
// to a scratch file, leaving the corpus file as it was.
int32_t AddOurs(const std::string& file) {
    Actions& actions = OurActions();
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GTable<GOVisitorBase*> list;
    // Selecting everything comes first in the list, ahead of the entries the two actions expand
    // into.
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    actions.text.ExpandInto(list);
    actions.rectangle.ExpandInto(list);
    // The table holds plain pointers, so these owners take over every entry and delete it when the
    // function ends. Whatever is put in the list must therefore come from new.
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    const int32_t count = document.GetPageCount();
    // The pages are held for the whole run, so every entry works on the same page objects and
    // their edits are still there to be committed.
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < count; ++i)
        pages.push_back(document.GetPage(i));
    // Here each entry goes over all pages before the next one starts. NumberOurs nests the loops
    // the other way round.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        for (const GSharedObject<GOPage>& page : pages) {
            entry->BeginPage(page.Get());
            page->Process(*entry);
            entry->FinishPage(page.Get());
        }
        entry->FinishRun();
    }
    // Edits reach the page contents only through this commit, so it has to come before the save.
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    pages.clear();
    document.SetSavePath(documentbench::PathOf(AddScratch("added.pdf")));
    document.Save(nullptr);
    GOContextStack::Pop(token);
    return count;
}

// The stamp's text "Sheet 1" grabbed, its number run the page number, with a white background.
GOVAddPageNumber& PageNumberAction() {
    static GOVAddPageNumber* action = [] {
        Actions& actions = OurActions();
        GSharedObject<GOPage> page = actions.fontSource->GetPage(0);
        GOContent* content = page->GetContent();
        GOVGrabbedTextInfo::Objects objects;
        GOCloneStrategyShallow strategy;
        // A page without content skips the loop and leaves the list of objects empty.
        for (int32_t i = 0; content != nullptr && i < content->GetCount(); ++i) {
            std::unique_ptr<GOObject> copy = content->GetAt(i)->Clone(strategy);
            // When the cast succeeds, ownership leaves the unique pointer and the branches below
            // decide on it. When it fails, the unique pointer still owns the copy and deletes it.
            if (auto* object = dynamic_cast<GOContentObject*>(copy.get())) {
                copy.release();
                // Index 0 is the text "Sheet 1"; the rectangle's copy is dropped.
                if (i == 0)
                    objects.emplace_back(object);
                else
                    delete object;
            }
        }
        auto* made = new GOVAddPageNumber;
        made->mGrabbedText = GSharedObject<GOVGrabbedTextInfo>(
            new GOVGrabbedTextInfo(std::move(objects), GMatrix(), GMatrix()));
        made->mAddBackground = true;
        // Called once the grabbed text and the background flag are set, and before NumberOurs
        // expands the action.
        made->PublishValues();
        return made;
    }();
    return *action;
}

// Same frame as AddOurs, but each page goes through the whole list before the next page begins,
// because later entries depend on what the page number left for that page.
int32_t NumberOurs(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    PageNumberAction().ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    const int32_t count = document.GetPageCount();
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < count; ++i)
        pages.push_back(document.GetPage(i));
    // Every entry is prepared before the first page, since all of them are in use from that page
    // on.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries)
        entry->PrepareRun();
    for (const GSharedObject<GOPage>& page : pages) {
        // Opening, processing and closing are three separate loops, so every entry has the page
        // open while any of them processes it.
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->BeginPage(page.Get());
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            page->Process(*entry);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->FinishPage(page.Get());
    }
    for (const std::unique_ptr<GOVisitorBase>& entry : entries)
        entry->FinishRun();
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    pages.clear();
    document.SetSavePath(documentbench::PathOf(AddScratch("numbered.pdf")));
    document.Save(nullptr);
    GOContextStack::Pop(token);
    return count;
}

int32_t OverlayQpdf(const std::string& file) {
    return qpdfoverlay::OverlayPages(StampFile(), file, AddScratch("overlay.pdf"));
}

struct AddCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

const AddCorpus& Corpus() {
    // The trial runs happen once, outside the timed loops, and also build the shared actions.
    static const AddCorpus corpus = [] {
        // Both start-ups come before the first AddOurs, which already needs the object factory.
        if (!GrLibraryInit() || !GOVLibraryStartup())
            std::abort();
        AddCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            // A file that makes any of the three ways throw is left out; libqpdf reports its
            // errors through exceptions derived from std::exception.
            try {
                const int32_t pages = AddOurs(file);
                // The checks stop at the first failure, so a file of 501 pages is never numbered
                // or overlaid.
                if (pages <= 0 || pages > 500 || NumberOurs(file) != pages ||
                    OverlayQpdf(file) != pages)
                    continue;
                found.files.push_back(file);
                found.pages += pages;
            } catch (const GException&) {
            } catch (const std::exception&) {
            }
        }
        return found;
    }();
    return corpus;
}

void AddCounters(benchmark::State& state, const AddCorpus& corpus) {
    // Pages of one pass times the number of passes, per second: 200 pages, 3 iterations and 1.5
    // seconds give 400 pages/s.
    state.counters["pages/s"] =
        benchmark::Counter(double(corpus.pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_AddTextAndRectangleCorpus(benchmark::State& state) {
    // Fetched before the loop so that building the corpus is not timed.
    const AddCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(AddOurs(file));
    AddCounters(state, corpus);
}
// With no fixed iteration count the library chooses one. All three ways work inside this process,
// so its default CPU time covers them alike.
BENCHMARK(BM_AddTextAndRectangleCorpus)->Unit(benchmark::kMillisecond);

void BM_AddPageNumberCorpus(benchmark::State& state) {
    const AddCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(NumberOurs(file));
    AddCounters(state, corpus);
}
BENCHMARK(BM_AddPageNumberCorpus)->Unit(benchmark::kMillisecond);

// Times the peer on the same files; each overlay replaces the scratch file of the one before.
void BM_QpdfOverlayCorpus(benchmark::State& state) {
    const AddCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(OverlayQpdf(file));
    AddCounters(state, corpus);
}
BENCHMARK(BM_QpdfOverlayCorpus)->Unit(benchmark::kMillisecond);

} // namespace
