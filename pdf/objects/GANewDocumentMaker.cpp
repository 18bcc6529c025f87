#include "pdf/objects/GANewDocumentMaker.h"

#include "pdf/objects/GADocInlineImp.h"

namespace {

GANewDocumentMaker sNewDocumentMaker = nullptr;

GADocImp* MakeInlineDocument() {
    GADocInlineImp* doc = new GADocInlineImp;
    doc->Open();
    return doc;
}

} // namespace

void GASetNewDocumentMaker(GANewDocumentMaker maker) {
    sNewDocumentMaker = maker;
}

GADocImp* GAMakeNewDocument() {
    return sNewDocumentMaker ? sNewDocumentMaker() : MakeInlineDocument();
}

GADocImp* GAMakeInMemoryDocument() {
    return MakeInlineDocument();
}
