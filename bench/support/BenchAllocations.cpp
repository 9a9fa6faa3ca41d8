/*
 * Replaces the global operator new and delete for the whole program, so every allocation through
 * new bumps a relaxed atomic counter that benchmarks read before and after a loop.
 */
#include "BenchAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> Allocations{0};
std::atomic<bool> Trapping{false};

}  // namespace

long AllocationCount() {
  return Allocations.load(std::memory_order_relaxed);
}

void TrapAllocations(bool On) {
  Trapping = On;
}

[[gnu::noinline]] void AllocationInFrame() {
  // The empty asm keeps the call from being removed, leaving a place to stop.
  asm volatile("");
}

void* operator new(std::size_t Size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (Trapping.load(std::memory_order_relaxed)) AllocationInFrame();
  // A zero-size request still gets one byte, so new returns a usable pointer.
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
