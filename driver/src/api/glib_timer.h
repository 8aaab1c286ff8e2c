// The 100 ms timer as a timeout source on the glib default main context, which the host iterates
// on its own thread: the stand-in for the Windows message loop.
#pragma once

#include "thread/ports.h"

class GlibTimer : public GuiTimer {
 public:
  void start(unsigned interval_ms, std::function<void()> on_tick) override;
  void stop() override;
  void forget() override;

 private:
  static int tick(void* self);
  unsigned source_ = 0;
  std::function<void()> on_tick_;
};
