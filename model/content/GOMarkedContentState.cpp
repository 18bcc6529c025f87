#include "model/content/GOMarkedContentState.h"

#include "model/content/GOMarkedContentProperty.h"

GOMarkedContentState::~GOMarkedContentState() = default;
