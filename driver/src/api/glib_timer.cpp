#include "api/glib_timer.h"

#include <glib.h>

int GlibTimer::tick(void* self) {
  auto* timer = static_cast<GlibTimer*>(self);
  // Copied: the tick may stop and start the timer, which replaces on_tick_.
  std::function<void()> on_tick = timer->on_tick_;
  if (on_tick) on_tick();
  return G_SOURCE_CONTINUE;  // ignored by glib when the tick removed this source
}

void GlibTimer::start(unsigned interval_ms, std::function<void()> on_tick) {
  stop();
  on_tick_ = std::move(on_tick);
  source_ = g_timeout_add_full(G_PRIORITY_DEFAULT, interval_ms, &GlibTimer::tick, this, nullptr);
}

void GlibTimer::stop() {
  if (source_) g_source_remove(source_);
  source_ = 0;
}

void GlibTimer::forget() {
  source_ = 0;
  on_tick_ = nullptr;
}
