#pragma once

#include "ExactResponse.h"
#include "ResponsePoint.h"
#include "ResponseSummary.h"

#include <QString>

#include <span>

namespace duoscope {

// A run's plot as the window draws it, with its results, without the
// cursor's line, written whole into `path`: SVG when it ends in ".svg",
// else PNG. `error` says why not. Needs the application object, not a
// screen.
bool SaveResponsePlot(const QString& path, double fromHz, double toHz,
                      std::span<const ResponsePoint> points, const ResponseSummary& summary,
                      const ExactResponse& exact, QString* error);

} // namespace duoscope
