#include "visitors/framework/GOVRunContext.h"

GOVRunContext::~GOVRunContext() = default;
