#pragma once

#include <cstdint>

#include "electrograms/ElgPainter.h"
#include "maps/Connections.h"

namespace velmora {

// Draws the connections in the electrogram view: a fuchsia arrow from the earlier mark to the
// later one, from the trace of the A electrode to the trace as far below it as the B electrode's
// number is above the A electrode's.
class ConnectionPainter : public TraceConnections {
 public:
  ConnectionPainter(const ConnectionState& state, int32_t samplingF) : state_(state), samplingF_(samplingF) {}

  void DrawTraceConnections(DrawingLayer& dsp, const ElgLayout& layout, int trace,
                            int32_t electrode) const override;

 private:
  const ConnectionState& state_;
  int32_t samplingF_;
};

}  // namespace velmora
