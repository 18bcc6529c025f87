#include "pdf/objects/GAHashingStrategy.h"

GAHashingStrategy::~GAHashingStrategy() = default;
