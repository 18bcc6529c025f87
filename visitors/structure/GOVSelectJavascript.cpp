/*
 * Three entry points share one flag: each clears mFound, hands itself as the receiver to the
 * matching JavaScript walk, and returns what the walk left in the flag. The walk reports back
 * through FoundAction and FoundNameTree, which only raise it. No settings are stored, so writing
 * does nothing and reading succeeds.
 */
#include "visitors/structure/GOVSelectJavascript.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"

namespace {
namespace selectjavascript {

const uint32_t kWorkflowFlags = 0xE3FE0000;

} // namespace selectjavascript
} // namespace

GOVSelectJavascript::GOVSelectJavascript() : mFound(false) {
    SetFlags(selectjavascript::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectJavascript::GOVSelectJavascript(const GOVSelectJavascript& other) = default;

GOVSelectJavascript::~GOVSelectJavascript() = default;

GOVisitorBase* GOVSelectJavascript::Clone() const {
    return new GOVSelectJavascript(*this);
}

void GOVSelectJavascript::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectJavascript::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// The flag must be cleared before the walk, or a hit on one annotation would also select the next.
// A null annotation yields false.
bool GOVSelectJavascript::SelectAnnotation(GOAnnotation* annotation) {
    mFound = false;
    if (annotation)
        ProcessAnnotationJavaScript(*annotation, *this);
    return mFound;
}

bool GOVSelectJavascript::SelectPage(GOPage* page) {
    mFound = false;
    if (page)
        ProcessPageJavaScript(*page, *this);
    return mFound;
}

bool GOVSelectJavascript::DecideDocument(GODocument* document) {
    mFound = false;
    if (document)
        ProcessDocumentJavaScript(*document, *this);
    mDocumentFound = mFound;
    return mFound;
}

// One hit is enough, so the arguments are ignored.
void GOVSelectJavascript::FoundAction(const GADict&, const GName&, const GADict&) {
    mFound = true;
}

void GOVSelectJavascript::FoundNameTree(const GADict&, const GName&, const GADict&) {
    mFound = true;
}
