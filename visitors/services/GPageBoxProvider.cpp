/*
 * Gives the provider interface its virtual destructor, defined out of line.
 */
#include "visitors/services/GPageBoxProvider.h"

GPageBoxProvider::~GPageBoxProvider() = default;
