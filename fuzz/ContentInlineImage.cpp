// Reads the input as what follows "BI" in a page content: the inline image's dictionary up to
// "ID", its data and the search for the "EI" that the image accepts, then whatever content
// follows. The read ends complete with the image as the first object, or incomplete with one
// of the reader's failures or a failure of the object layer. Never a crash, a hang or memory
// beyond a multiple of the input: binary data full of false "EI"s costs one pass.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <memory>
#include <set>

namespace {

bool IsInlineImageFailure(int32_t id) {
    static const std::set<int32_t> ids = {
        1110000, 1110001, 1110002, 1110003, 1110004, 1110005, 1110007, 1110008, 1110009, 1111000,
        1111001, 1111002, 1111003, 1111005, 1111006, 1111008, 1112021, 1113000, 1116001, 1116002};
    return ids.count(id) > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = GOLibraryStartup();
    Check(started);
    if (size > 200000)
        return 0;
    auto document = std::make_unique<GODocument>(true);
    {
        const GADoc doc = document->GetPDFDoc();
        document->InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        GSharedObject<GOPage> page = document->GetPage(0);
        GBuffer bytes("BI ");
        bytes.Append(data, int32_t(size));
        GTable<GAObject> streams;
        streams.Append(CreateStreamFromBuffer(doc, bytes));
        GOPageContent content(page.Get());
        try {
            GOContentParser parser;
            parser.Parse(streams, *page->GetResources(), content);
            Check(content.IsComplete());
            auto* image = dynamic_cast<GOInlineImage*>(content.GetAt(0));
            Check(image != nullptr);
            Check(size_t(image->GetData().Length()) <= size);
            // The image's own view of what it holds.
            try {
                image->GetColorSpace();
                image->GetDecodedSize();
            } catch (const GException&) {
            }
        } catch (const GOException& e) {
            Check(IsInlineImageFailure(e.GetErrorId()));
            Check(!content.IsComplete());
        } catch (const GAException&) {
            Check(!content.IsComplete());
        }
        GOObjectFactory::Instance()->ForgetDocument(doc);
    }
    document.reset();
    return 0;
}
