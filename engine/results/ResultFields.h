// The result fields by name, in declaration order, for anything that lists or checks them all:
// the JSON output writes them and the calculation checks a finished row through them. A member
// added to TLayerResult or TDryResult belongs here too; the engine tests fail until it is.
#pragma once

#include <array>
#include <string_view>

#include "engine/model/LiqTypes.h"

namespace seismoterra {

// Names as string views: their lengths are known when compiled, as a JSON writer wants them.
struct LayerResultField {
  std::string_view Name;
  long double TLayerResult::*Member;
};

struct DryResultField {
  std::string_view Name;
  long double TDryResult::*Member;
};

#define SEISMOTERRA_FIELD(type, name) \
  { #name, &type::name }
inline constexpr std::array<LayerResultField, 30> kLayerResultFields = {{
    SEISMOTERRA_FIELD(TLayerResult, Depth),
    SEISMOTERRA_FIELD(TLayerResult, CE),
    SEISMOTERRA_FIELD(TLayerResult, CB),
    SEISMOTERRA_FIELD(TLayerResult, CR),
    SEISMOTERRA_FIELD(TLayerResult, CS),
    SEISMOTERRA_FIELD(TLayerResult, CN),
    SEISMOTERRA_FIELD(TLayerResult, N1_60),
    SEISMOTERRA_FIELD(TLayerResult, DeltaNFines),
    SEISMOTERRA_FIELD(TLayerResult, N1_60cs),
    SEISMOTERRA_FIELD(TLayerResult, MSF),
    SEISMOTERRA_FIELD(TLayerResult, KSigma),
    SEISMOTERRA_FIELD(TLayerResult, CRR75),
    SEISMOTERRA_FIELD(TLayerResult, GammaLim),
    SEISMOTERRA_FIELD(TLayerResult, FAlpha),
    SEISMOTERRA_FIELD(TLayerResult, GammaMax),
    SEISMOTERRA_FIELD(TLayerResult, Thickness),
    SEISMOTERRA_FIELD(TLayerResult, N60),
    SEISMOTERRA_FIELD(TLayerResult, SigmaV),
    SEISMOTERRA_FIELD(TLayerResult, SigmaVEff),
    SEISMOTERRA_FIELD(TLayerResult, Rd),
    SEISMOTERRA_FIELD(TLayerResult, CSR),
    SEISMOTERRA_FIELD(TLayerResult, CRR),
    SEISMOTERRA_FIELD(TLayerResult, FS),
    SEISMOTERRA_FIELD(TLayerResult, LateralDisp),
    SEISMOTERRA_FIELD(TLayerResult, EpsV),
    SEISMOTERRA_FIELD(TLayerResult, WetSettlement),
    SEISMOTERRA_FIELD(TLayerResult, DrySettlement),
    SEISMOTERRA_FIELD(TLayerResult, DynSettlement),
    SEISMOTERRA_FIELD(TLayerResult, AccLateralDisp),
    SEISMOTERRA_FIELD(TLayerResult, AccSettlement),
}};

inline constexpr std::array<DryResultField, 18> kDryResultFields = {{
    SEISMOTERRA_FIELD(TDryResult, Top),
    SEISMOTERRA_FIELD(TDryResult, Bottom),
    SEISMOTERRA_FIELD(TDryResult, UnitWeight),
    SEISMOTERRA_FIELD(TDryResult, RefPressure),
    SEISMOTERRA_FIELD(TDryResult, Rd),
    SEISMOTERRA_FIELD(TDryResult, SigmaBottom),
    SEISMOTERRA_FIELD(TDryResult, SigmaMid),
    SEISMOTERRA_FIELD(TDryResult, TauAv),
    SEISMOTERRA_FIELD(TDryResult, Gmax),
    SEISMOTERRA_FIELD(TDryResult, CoefA),
    SEISMOTERRA_FIELD(TDryResult, CoefB),
    SEISMOTERRA_FIELD(TDryResult, StrainRatio),
    SEISMOTERRA_FIELD(TDryResult, ExpTerm),
    SEISMOTERRA_FIELD(TDryResult, Gamma),
    SEISMOTERRA_FIELD(TDryResult, Eps15),
    SEISMOTERRA_FIELD(TDryResult, Nc),
    SEISMOTERRA_FIELD(TDryResult, EpsNc),
    SEISMOTERRA_FIELD(TDryResult, Settlement),
}};
#undef SEISMOTERRA_FIELD

}  // namespace seismoterra
