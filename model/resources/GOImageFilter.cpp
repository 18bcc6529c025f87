#include "model/resources/GOImageFilter.h"

GOImageFilter::~GOImageFilter() = default;
