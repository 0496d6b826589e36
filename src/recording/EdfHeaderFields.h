#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// The fields of an EDF or BDF header checked one by one, so that a refusal names the field that is
// wrong and the signal it belongs to. `header` is the header's bytes as far as the file holds them.

// Digits with at most one point among them and at least one digit: no sign, exponent or blank.
bool IsUnsignedDecimal(std::string_view text);

// The longest recording whose times the ms fields of the program can hold.
inline constexpr int64_t MaxEdfLengthMs = 2147483647;

// Checks made on every file before it is opened, which the EDF library does not make: the record
// duration is a plain decimal number above 0 ("1e30", "nan", "-1", "0" are refused), and the
// records last no longer than MaxEdfLengthMs. A header too short to hold these fields is left to
// the other checks.
void CheckEdfRecordFields(std::span<const uint8_t> header, const std::string& name);

// Looks for the first field of the header that is not valid, in the order of the header, and
// refuses the file with a FormatError naming the file, the field and the signal; also a header cut
// short, and a file whose length does not match its records. Returns when it finds no fault.
void FindEdfHeaderFault(std::span<const uint8_t> header, int64_t fileSize, const std::string& name);

}  // namespace velmora
