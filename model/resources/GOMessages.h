#pragma once

// Registers the English texts of the document model's message tables: the content lexer's
// message 1100100, the model's errors 1110000 to 1122500, the annotation kinds' display names
// 1130000 to 1130028 and the layer's own texts 1130500 to 1130610 (colour-space family names and
// colorant kinds). The model's start calls it once; later calls add nothing new.
void RegisterModelMessages();
