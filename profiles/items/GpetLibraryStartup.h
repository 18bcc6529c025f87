#pragma once

// The counted start and end of the profile editor's model: the first start brings up the action
// tool (and with it the profile model, which registers the restriction texts) and files the
// profile client with the file manager for file kind 2, replacing the one filed before; only the
// last end takes down the item factory and the action tool (the client stays with the file
// manager). Main thread only.
bool GpetLibraryStartup();
// An end without a start does nothing.
void GpetLibraryShutdown();
// The module's flag byte: nothing sets it, so it answers false at any time.
bool GpetModuleFlag();
// Registers the item classes of this library with the item factory (the first start does);
// item classes of the visitor families register at their own start.
void RegisterProfileItemClasses();
