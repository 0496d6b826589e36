#pragma once

#include <string>

namespace velmora {

// The columns of the one-row result.csv that a batch leaves last in each recording's folder, and of
// summary.csv, which holds one such row per recording.
inline constexpr const char* ResultCsvHeader =
    "recording,duration_s,electrodes,marks,waves,cycle_interval_s,mean_speed_cm_s,failures";

// Builds outDir/summary.csv and outDir/report.html from the recordings' folders in outDir (each
// folder NAME holds result.csv, settings.toml, waves.csv, the other tables and figures/): a row per
// recording in the summary; in the report, per recording its results, failures, waves, figures and
// settings, readable offline in any browser, the figures linked by relative paths. A folder whose
// result.csv is missing or cannot be read is reported as such, never skipped. Each file is written
// whole or not at all. False, with the reason in error, when outDir cannot be read or a file cannot be
// written.
bool WriteBatchReport(const std::string& outDir, std::string& error);

}  // namespace velmora
