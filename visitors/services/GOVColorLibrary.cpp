/*
 * Gives the two optional operations inert defaults: writable, and nothing to refresh.
 */
#include "visitors/services/GOVColorLibrary.h"

GOVColorLibrary::~GOVColorLibrary() = default;

bool GOVColorLibrary::IsReadOnly() const {
    return false;
}

void GOVColorLibrary::Refresh() {}
