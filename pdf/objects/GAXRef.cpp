#include "pdf/objects/GAXRef.h"

GAXRef::~GAXRef() = default;
