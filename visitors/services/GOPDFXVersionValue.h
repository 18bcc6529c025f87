#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/services/GOPDFXSupport.h"

// A conformance version held as a setting value.
QZV_VALUE_TYPE_CODE(1031, GOPDFXSupport::PDFXVersion);
