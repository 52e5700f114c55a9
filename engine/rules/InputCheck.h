// The inputs a calculation can work with.
#pragma once

namespace seismoterra {

class TBoring;
class TLiqData;

// Raises ECalculationError when an input real of the project (a site parameter or a layer
// value) is NaN or an infinity: such a project has no meaningful results, and an input that the
// pass reads only in some branches, or not at all, would otherwise reach the printed inputs as
// "nan" or "inf" beside results that look valid. ReservedValue is no input: nothing reads or
// shows it.
void RequireFiniteInputs(const TLiqData& project);
// The same for a boring of the project's site: the site parameters and the boring's layers.
void RequireFiniteInputs(const TLiqData& site, const TBoring& boring);

}  // namespace seismoterra
