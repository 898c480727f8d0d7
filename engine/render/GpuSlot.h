#pragma once
// Where a GPU back-end keeps its copy of a mesh or texture. Data types carry one so the
// renderer finds its buffers without a lookup; `context` tells a stale slot from a live one
// when a renderer is replaced.

namespace puff {

struct GpuSlot {
  mutable int index = -1;
  mutable unsigned context = 0;
};

}  // namespace puff
