#include "visitors/services/GOVGetColorPlates.h"

GOVGetColorPlates::GOVGetColorPlates(GOColorantList& list) : GOColorPlatesCollector(list) {}

GOVGetColorPlates::~GOVGetColorPlates() = default;
