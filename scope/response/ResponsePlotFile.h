#pragma once

#include "ExactResponse.h"
#include "ResponsePoint.h"
#include "ResponseSummary.h"
#include "WholeFile.h"

#include <QString>

#include <span>

namespace duoscope {

// A run's plot as the window draws it, with its results, without the
// cursor's line, written whole into `path`: SVG when it ends in ".svg",
// else PNG; or why not. Needs the application object, not a screen.
std::optional<FileProblem> SaveResponsePlot(const QString& path, double fromHz, double toHz,
                                            std::span<const ResponsePoint> points,
                                            const ResponseSummary& summary,
                                            const ExactResponse& exact,
                                            FileCalls& calls = SystemFileCalls());

} // namespace duoscope
