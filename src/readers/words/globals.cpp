/*
 * Storage for the converter's shared streams, extents and paths, tied together as the dialogue's
 * scan run.
 */
#include "readers/words/globals.h"

polydump::TextInput f1;
polydump::RecordWriter f2;

double min_x, min_y, min_alt;
double max_x, max_y, max_alt;

// constinit binds the references at static initialization, before any dynamic initializer runs.
constinit const ScanRun dialogue_scan{f1, f2, min_x, min_y, min_alt, max_x, max_y, max_alt};

char nomim1[kPathSize];
char nomim2[kPathSize];
