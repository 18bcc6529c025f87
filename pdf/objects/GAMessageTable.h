#pragma once

// Registers the texts of the layer's message ids for "enUS": 1000000 to 1000302 (failures),
// 1000501 to 1000510 (filter names), 1001000 to 1001031 (object syntax findings).
void RegisterPDFLayerMessages();
