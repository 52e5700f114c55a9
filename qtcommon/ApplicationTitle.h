// The application title: task bar, message boxes, splash and About box.
#pragma once

namespace seismoterra {

inline constexpr char kApplicationTitle[] = "Seismoterraprofilanalyzer";

}  // namespace seismoterra
