/*
 * Defines the virtual destructor, so deleting through this base destroys the derived provider.
 */
#include "visitors/services/GAreaSelectionProvider.h"

GAreaSelectionProvider::~GAreaSelectionProvider() = default;
