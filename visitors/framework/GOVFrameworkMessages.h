#pragma once

// Registers the English texts of the visitor framework: the errors of stored variable bindings
// (17000, 17001). The visitor library's start calls it; later calls add nothing new.
void RegisterVisitorFrameworkMessages();
