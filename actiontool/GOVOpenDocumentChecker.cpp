/*
 * Holds one process-wide checker pointer, null until SetInstance stores one; the object behind it
 * is never deleted here.
 */
#include "actiontool/GOVOpenDocumentChecker.h"

namespace {

GOVOpenDocumentChecker* gOpenDocumentChecker = nullptr;

} // namespace

GOVOpenDocumentChecker::~GOVOpenDocumentChecker() = default;

GOVOpenDocumentChecker* GOVOpenDocumentChecker::Instance() {
    return gOpenDocumentChecker;
}

void GOVOpenDocumentChecker::SetInstance(GOVOpenDocumentChecker* checker) {
    gOpenDocumentChecker = checker;
}
