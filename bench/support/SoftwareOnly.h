// A graphics system that hands the renderer no hardware-accelerated device, so it falls back to
// SDL's software renderer.
#pragma once

#include <memory>

#include "platform/PlatformGraphics.h"

class TSoftwareOnly : public TGraphicsSystem {
 public:
  bool CheckDeviceType(TDeviceFormat Format) override { return Inner->CheckDeviceType(Format); }
  std::unique_ptr<TGraphicsDevice> CreateDevice(uint32_t Flags,
                                                const TPresentParameters& Parameters) override {
    if (Flags == kCreateHardwareVertexProcessing) return nullptr;
    return Inner->CreateDevice(Flags, Parameters);
  }
  std::unique_ptr<TGraphicsSystem> Inner = CreateSdlGraphicsSystem();
};
