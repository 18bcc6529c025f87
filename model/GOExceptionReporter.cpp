#include "model/GOExceptionReporter.h"

namespace {

// Read and written by the one thread that walks the model.
GOExceptionReporter* gReporter = nullptr;

} // namespace

GOExceptionReporter::~GOExceptionReporter() = default;

GOExceptionReporter* GOExceptionReporter::Get() {
    return gReporter;
}

GOExceptionReporter* GOExceptionReporter::Install(GOExceptionReporter* reporter) {
    GOExceptionReporter* previous = gReporter;
    gReporter = reporter;
    return previous;
}
