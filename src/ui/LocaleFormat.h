#pragma once

#include "recording/Numeric.h"

namespace velmora {

// Decimal point and group separator of the system locale, as single characters: a separator
// outside ASCII becomes a space when it is one (a no-break space) and ',' otherwise.
NumberFormat SystemNumberFormat();

}  // namespace velmora
