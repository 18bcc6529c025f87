/*
 * Reports the annotations, pages and documents that its attached select lets through, and marks
 * the PDF/X state violated for them. The constructor attaches a GOVSelectJavascript, which does
 * the deciding; the three Check methods look at nothing in their argument and all end in Found.
 * ConfigurationCreated gives the record its text.
 */
#include "visitors/structure/GOVCheckJavascript.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectJavascript.h"

namespace {
namespace checkjavascript {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const int32_t kNameMessage = 492870;
const int32_t kRecordMessage = 4308522;

} // namespace checkjavascript
} // namespace

GOVCheckJavascript::GOVCheckJavascript() {
    using namespace checkjavascript;
    // Page and soft-mask content is taken out of the walk because no method here handles content;
    // the three kinds added next match the three Check methods.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind) | GOObjectKindSet(kPageKind) |
                                  GOObjectKindSet(kAnnotationKind));
    SetSelectVisitor(new GOVSelectJavascript);
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckJavascript::GOVCheckJavascript(const GOVCheckJavascript& other) = default;

GOVCheckJavascript::~GOVCheckJavascript() = default;

GOVisitorBase* GOVCheckJavascript::Clone() const {
    return new GOVCheckJavascript(*this);
}

int32_t GOVCheckJavascript::GetVersion() const {
    return checkjavascript::kVersion;
}

void GOVCheckJavascript::GetName(GString& out) const {
    LookupLocalizedString(checkjavascript::kNameMessage, out);
}

void GOVCheckJavascript::WriteSettings(const GOTaggedRecord&) const {}

// Accepts a record of any content, since nothing is read from it.
bool GOVCheckJavascript::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// A hit has two effects, a reported instance and the violated state, so a new Check method has to
// end here too to keep them together.
void GOVCheckJavascript::Found() {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckJavascript::CheckAnnotation(GOAnnotation*) {
    Found();
}

void GOVCheckJavascript::CheckPage(GOPage*) {
    Found();
}

void GOVCheckJavascript::CheckDocument(GODocument*) {
    Found();
}

void GOVCheckJavascript::ConfigurationCreated() {
    SetMessage(checkjavascript::kRecordMessage);
}

void CreateCheckJavascript(GOVisitorRegistration&) {
    Register(new GOVCheckJavascript);
}
