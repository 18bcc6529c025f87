/*
 * Passes the caller's colorant list to the collector base and adds no behaviour.
 */
#include "visitors/services/GOVGetColorPlates.h"

GOVGetColorPlates::GOVGetColorPlates(GOColorantNameList& list) : GOColorPlatesCollector(list) {}

GOVGetColorPlates::~GOVGetColorPlates() = default;
