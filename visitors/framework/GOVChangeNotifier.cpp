/*
 * Hands out the process-wide notifier pointer, which starts null, so callers must test it.
 */
#include "visitors/framework/GOVChangeNotifier.h"

namespace {

GOVChangeNotifier* gInstalledNotifier = nullptr;

} // namespace

GOVChangeNotifier::~GOVChangeNotifier() = default;

GOVChangeNotifier* GOVChangeNotifier::Instance() {
    return gInstalledNotifier;
}
