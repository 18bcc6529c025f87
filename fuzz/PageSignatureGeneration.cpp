// Reads the input as the content stream of a page whose resources hold a Type 1 font, an image,
// a form (whose own content clips, opens a marked-content level and paints), a PostScript
// XObject, a shading and a property list, as the content reader's inputs use them; then writes
// the page's signature through the page's walk. The signature has its page tokens around the
// rest and, when the content reads, its content tokens inside them; it packs and unpacks to the
// same tokens, and every object token is found by its object. Never a crash, a hang or memory
// beyond a multiple of the input.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <memory>

namespace {

// Each run builds a fresh one-page document, hangs the resources and the input on its page, and
// lets the page write its signature, which is then checked token by token. The builder functions
// only make PDF objects for the resources; the entry point decides the order. Content is read once
// before the signature is generated, because the checks need its pointer, or null after a failed
// read, to know which tokens must be there. The page, the signature and the document handle live
// in an inner block that ends before the document is destroyed.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;

GAName SignatureNameIn(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), kDirect);
}

GAArray SignatureNumbersIn(const GADoc& doc, std::initializer_list<double> values) {
    GAArray array(doc, kDirect);
    for (double value : values)
        array.Append(GANumber(doc, value, kDirect));
    return array;
}

// Only Image and Form get keys beyond Type and Subtype; any other subtype, such as PS, passes
// through with just those two.
GAStream SignatureXObjectIn(const GADoc& doc, const char* subtype, const GBuffer& data) {
    GADict dict(doc, kDirect);
    dict.Put(GName("Type"), SignatureNameIn(doc, "XObject"));
    dict.Put(GName("Subtype"), SignatureNameIn(doc, subtype));
    if (GBuffer(subtype) == GBuffer("Image")) {
        dict.Put(GName("Width"), GANumber(doc, 2, kDirect));
        dict.Put(GName("Height"), GANumber(doc, 2, kDirect));
        dict.Put(GName("ColorSpace"), SignatureNameIn(doc, "DeviceGray"));
        dict.Put(GName("BitsPerComponent"), GANumber(doc, 8, kDirect));
    } else if (GBuffer(subtype) == GBuffer("Form")) {
        dict.Put(GName("BBox"), SignatureNumbersIn(doc, {0, 0, 10, 10}));
    }
    return GAStream(doc, dict, data, false, GTable<GAFilter>());
}

GADict SignatureResourcesIn(const GADoc& doc) {
    GADict font(doc, kDirect);
    font.Put(GName("Type"), SignatureNameIn(doc, "Font"));
    font.Put(GName("Subtype"), SignatureNameIn(doc, "Type1"));
    font.Put(GName("BaseFont"), SignatureNameIn(doc, "Helvetica"));
    GADict fonts(doc, kDirect);
    fonts.Put(GName("F1"), font);

    GADict xobjects(doc, kDirect);
    // The length is given because the data starts with a zero byte, where a C string would end.
    // Four bytes are what the image dictionary asks for: 2 x 2 samples of one 8-bit gray
    // component.
    xobjects.Put(GName("Im"), SignatureXObjectIn(doc, "Image", GBuffer("\x00\x40\x80\xff", 4)));
    // The BMC has no EMC, so the form's content ends with its marked-content level still open.
    xobjects.Put(GName("Fm"),
                 SignatureXObjectIn(doc, "Form", GBuffer("0 0 5 5 re W n /A BMC 0 0 m 1 1 l S")));
    xobjects.Put(GName("PSx"), SignatureXObjectIn(doc, "PS", GBuffer("% x")));

    // With exponent 1 the function is a straight blend from red to blue: halfway, at 0.5, it gives
    // 0.5 0 0.5. The three values in C0 and C1 match the three components of DeviceRGB below.
    GADict function(doc, kDirect);
    function.Put(GName("FunctionType"), GANumber(doc, 2, kDirect));
    function.Put(GName("Domain"), SignatureNumbersIn(doc, {0, 1}));
    function.Put(GName("C0"), SignatureNumbersIn(doc, {1, 0, 0}));
    function.Put(GName("C1"), SignatureNumbersIn(doc, {0, 0, 1}));
    function.Put(GName("N"), GANumber(doc, 1, kDirect));
    GADict shading(doc, kDirect);
    shading.Put(GName("ShadingType"), GANumber(doc, 2, kDirect));
    shading.Put(GName("ColorSpace"), SignatureNameIn(doc, "DeviceRGB"));
    shading.Put(GName("Coords"), SignatureNumbersIn(doc, {0, 0, 100, 0}));
    shading.Put(GName("Function"), function);
    GADict shadings(doc, kDirect);
    shadings.Put(GName("Sh"), shading);

    // This is the one dictionary here created indirect, so the property list is an object of its
    // own in the document; the input reaches it as /MC0.
    GADict marked(doc, GAObjectImp::kCreateIndirect);
    marked.Put(GName("Marked"), GANumber(doc, 1, kDirect));
    GADict properties(doc, kDirect);
    properties.Put(GName("MC0"), marked);

    GADict resources(doc, kDirect);
    resources.Put(GName("Font"), fonts);
    resources.Put(GName("XObject"), xobjects);
    resources.Put(GName("Shading"), shadings);
    resources.Put(GName("Properties"), properties);
    return resources;
}

// The content is null when reading it threw, and then nothing may stand between the two page
// tokens. Otherwise it must be the very object the walk used, since pointers are compared.
void CheckSignature(const GOPageSignature& signature, const GOPage* page,
                    const GOContent* content) {
    const int32_t count = signature.GetCount();
    // Checked before any token is fetched, so that index 0 and the last index exist and differ.
    Check(count >= 2);
    Check(signature.GetToken(0).code == GOPageSignatureToken::kPage &&
          signature.GetToken(0).object == page);
    Check(signature.GetToken(count - 1).code == GOPageSignatureToken::kLeavePage);
    if (content == nullptr) {
        Check(count == 2);
    } else {
        // Four is the least that holds both pairs: with a count of 4, content opens at index 1 and
        // closes at index 2, inside the page tokens at 0 and 3.
        Check(count >= 4);
        Check(signature.GetToken(1).code == GOPageSignatureToken::kPageContent &&
              signature.GetToken(1).object == content);
        Check(signature.GetToken(count - 2).code == GOPageSignatureToken::kLeavePageContent);
    }
    for (int32_t i = 0; i < count; ++i) {
        const GOPageSignatureToken& token = signature.GetToken(i);
        Check(token.code >= 0 && token.code <= 35 && token.code != 4 && token.code != 5);
        // A code that carries no operand must leave it at -1, so a leftover value fails here.
        Check(GOPageSignatureToken::CarriesOperand(token.code) || token.operand == -1);
        // A reference goes back to a clip token written before it.
        if (token.code == GOPageSignatureToken::kClipReference)
            Check(token.operand >= 0 && token.operand < i);
        if (token.object != nullptr) {
            // Several tokens may name the same object, so the index found may be an earlier one:
            // for token 9 an answer of 3 passes if token 3 has that object, while 12 fails.
            const int32_t first = signature.IndexOf(token.object);
            Check(first >= 0 && first <= i && signature.GetToken(first).object == token.object);
        }
    }
    GOPackedPageSignature packed;
    signature.Pack(packed);
    const GOPageSignature read(packed);
    Check(read.GetCount() == count);
    // Codes and operands must survive packing; object pointers are not compared.
    for (int32_t i = 0; i < count; ++i) {
        Check(read.GetToken(i).code == signature.GetToken(i).code &&
              read.GetToken(i).operand == signature.GetToken(i).operand);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static runs the startup once per process, while its result is checked on every input.
    static const bool started = GOLibraryStartup();
    Check(started);
    // Larger inputs are dropped before a document is made, which also keeps the later cast of the
    // size to int32_t in range.
    if (size > 200000)
        return 0;
    auto document = std::make_unique<GODocument>(true);
    {
        const GADoc doc = document->GetPDFDoc();
        document->InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
        GSharedObject<GOPage> page = document->GetPage(0);
        page->GetPageDict().Put(GName("Resources"), SignatureResourcesIn(doc));
        // The page's dictionary is changed directly, so the page is unloaded after each change and
        // before its content is asked for.
        page->Unload();
        page->GetPageDict().Put(
            GName("Contents"),
            CreateStreamFromBuffer(doc,
                                   GBuffer(reinterpret_cast<const char*>(data), int32_t(size))));
        page->Unload();
        // Stays null if GetContent throws, as the assignment is then never reached. Exceptions of
        // other types are not caught and end the run.
        const GOContent* content = nullptr;
        try {
            content = page->GetContent();
        } catch (const GOException&) {
            // A content that does not read: the walk's handler takes the same failure.
        } catch (const GAException&) {
        }
        GOPageSignature signature;
        // The walk must leave as many page contexts as it enters, even when the content fails part
        // way, so the depth is compared right after it.
        const int32_t depth = GOContextStack::GetPageDepth();
        page->GenerateSignature(signature);
        Check(GOContextStack::GetPageDepth() == depth);
        CheckSignature(signature, page.Get(), content);
        // Done while the document handle is still alive, before the block releases it and the
        // document goes.
        GOObjectFactory::Instance()->ForgetDocument(doc);
    }
    document.reset();
    return 0;
}
