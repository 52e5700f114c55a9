#include "engine/model/LiqTypes.h"

namespace seismoterra {

// {minimum, maximum, decimals} per input tag 1..15; min = max = 0 sets no limits.
const InputLimitTable EnglishInputLimits = {{
    {0.01L, 1.5L, 3},    // 1 peak ground acceleration, g
    {0.1L, 12.0L, 1},    // 2 earthquake magnitude
    {3.0L, 18.0L, 1},    // 3 borehole diameter, in
    {0.0L, 6.0L, 1},     // 4 rod stick-up, ft
    {0.0L, 0.0L, 2},     // 5 design groundwater depth
    {0.0L, 0.0L, 1},     // 6 site groundwater depth
    {80.0L, 145.0L, 1},  // 7 unit weight above the water table, pcf
    {0.0L, 0.0L, 1},     // 8 unit weight below the water table
    {0.0L, 0.0L, 2},     // 9 total depth
    {0.0L, 0.0L, 2},     // 10 layer bottom depth
    {1.0L, 50.0L, 0},    // 11 field SPT blow count
    {0.0L, 100.0L, 0},   // 12 fines content, %
    {50.0L, 90.0L, 0},   // 13 energy ratio, %
    {0.0L, 0.0L, 2},     // 14 settlement results
    {0.0L, 0.0L, 2},     // 15 lateral displacement result
}};

const InputLimitTable SIInputLimits = {{
    {0.01L, 1.5L, 3},
    {0.1L, 12.0L, 1},
    {76.0L, 460.0L, 1},  // mm
    {0.0L, 1.83L, 1},    // m
    {0.0L, 0.0L, 2},
    {0.0L, 0.0L, 1},
    {12.8L, 22.4L, 1},  // kN/m^3
    {0.0L, 0.0L, 1},
    {0.0L, 0.0L, 2},
    {0.0L, 0.0L, 2},
    {1.0L, 50.0L, 0},
    {0.0L, 100.0L, 0},
    {50.0L, 90.0L, 0},
    {0.0L, 0.0L, 2},
    {0.0L, 0.0L, 2},
}};

}  // namespace seismoterra
