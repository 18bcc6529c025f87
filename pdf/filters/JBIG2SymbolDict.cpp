#include "pdf/filters/JBIG2SymbolDict.h"

JBIG2SymbolDict::~JBIG2SymbolDict() = default;
