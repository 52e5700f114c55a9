// The chart the graphs windows draw with, kept for the whole run: building Qt Charts' chart
// (scene, theme, axes, fonts) was half of the time of every View All Graphs. One chart is kept,
// of the last size and style asked for; it goes before the application object does.
#pragma once

#include <QSize>

#include "charts/GraphRender.h"

namespace seismoterra {

// The kept chart when it has this size and style, else a new one that replaces it. Valid until
// the next call with another size or style.
GraphChart& SharedGraphChart(QSize size, const GraphStyle& style);

}  // namespace seismoterra
