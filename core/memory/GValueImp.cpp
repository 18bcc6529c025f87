#include "core/memory/GValueImp.h"

GValueImp::~GValueImp() = default;
