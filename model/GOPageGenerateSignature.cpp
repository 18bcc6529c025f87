// The page's signature walk, apart from the rest of the page so that the walk's own changes
// and the signature's meet in different files.
#include "core/localization/GProgressSection.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/content/GOVPageSignatureGenerator.h"
#include "model/resources/GOPageSignature.h"

namespace {

// Pops its scope when it goes, also when the walk throws.
struct PageSignatureScope {
    GOContextStack::Token token;
    ~PageSignatureScope() { GOContextStack::Pop(token); }
};

} // namespace

void GOPage::GenerateSignature(GOPageSignature& signature) {
    const PageSignatureScope document{GOContextStack::SetCurrentDocument(GetDocument())};
    const PageSignatureScope page{GOContextStack::PushPage(this)};
    GOVPageSignatureGenerator generator(signature);
    GProgressSection section(0);
    Process(generator);
}
