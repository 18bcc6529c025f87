#include "WJAuthQt/AuthResources.h"

#include <QtGlobal>

// The bundle's registration is declared in the global namespace, where its compiled form
// defines it.
static void RegisterWJAuthQtBundle() {
    Q_INIT_RESOURCE(WJAuthQt);
}

namespace WJAuthQt {

bool RegisterAuthResources() {
    RegisterWJAuthQtBundle();
    return true;
}

} // namespace WJAuthQt
