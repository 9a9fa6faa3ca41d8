// Heap allocations counted by the benchmark programs that link this: a frame path that must not
// allocate shows it as a count above zero.
#pragma once

// Allocations through operator new since the program started.
long AllocationCount();

// While set, each allocation also calls AllocationInFrame, a place for a debugger's breakpoint
// that shows where an unexpected allocation came from.
void TrapAllocations(bool On);
void AllocationInFrame();
