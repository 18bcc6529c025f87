// Stored texts of text-placing actions: the first byte is the page offset of the older form, the
// rest the text in UTF-8. The text is read into the current form, written back to the stored
// form and expanded on the page of a one-page document. Every step ends with a text (or, for
// the expansion, the model's "Could not acquire page"): never a crash, and the texts stay
// within a small multiple of the input, so a stored padding cannot make a huge text.
#include "core/encodings/GEncoding.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "visitors/services/GOVVariableTranslator.h"

#include <cstdint>
#include <memory>

namespace {

int64_t TextPlaceholderUnits(const GString& text) {
    GString units(text);
    units.MakeUnicode();
    return units.Bytes().Length() / 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        StartDocumentFuzzing("fuzz-textplaceholders");
        return GOLibraryStartup();
    }();
    Check(started);
    static GODocument* const document = [] {
        auto* doc = new GODocument(true);
        doc->InsertNewPage(0, GRectBase<double>(0, 0, 612, 792));
        return doc;
    }();
    if (size == 0 || size > 4096)
        return 0;
    const int32_t offset = static_cast<int8_t>(data[0]);
    GString text(GBuffer(data + 1, int32_t(size - 1)), GUtf8EncodingGet(), true);
    const int64_t limit = 16 * (TextPlaceholderUnits(text) + 8);
    const GOVVariableTranslator& translator = GOVVariableTranslator::Instance();

    translator.FromStoredText(text, offset);
    Check(TextPlaceholderUnits(text) <= limit);
    const GString current(text);
    int32_t storedOffset = 0;
    GString stored(current);
    if (!translator.ToStoredText(stored, storedOffset))
        Check(stored == current);
    Check(TextPlaceholderUnits(stored) <= limit);
    translator.ContainsVariable(current);

    const GSharedObject<GOPage> page = document->GetPage(0);
    GString expanded(current);
    try {
        translator.ExpandForPage(page.Get(), expanded);
        Check(TextPlaceholderUnits(expanded) <= 8 * limit);
    } catch (const GException& e) {
        Check(e.GetErrorId() == 1119000);
    }
    return 0;
}
