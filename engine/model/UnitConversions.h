// The factors between the English and the SI units of the project's inputs.
#pragma once

namespace seismoterra {

inline constexpr long double kMetresPerFoot = 0.3048L;
inline constexpr long double kMillimetresPerInch = 25.4L;
inline constexpr long double kKnPerM3PerPcf = 0.157087463L;  // unit weight, pcf → kN/m³

}  // namespace seismoterra
