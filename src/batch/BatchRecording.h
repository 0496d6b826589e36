#pragma once

#include <functional>
#include <string>

#include "batch/BatchTables.h"
#include "mainwindow/BatchCommandLine.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The figures of an analysed recording into `folder`, with the printed page when `printedPage`;
// false with the reason in error. The batch calls it as the last step of a recording, before its
// result is written.
using FigureStep =
    std::function<bool(Workspace& ws, const std::string& folder, bool printedPage, std::string& error)>;

// The big arrays of a recording store, handed from one recording of a job to the next: their pages
// are resident already, so the next load does not wait for the system to clear fresh ones. The
// window reads one recording after another into the same arrays too; what a recording does not
// fill is never read.
struct StorePages {
  PageArray<int16_t> SignalBuf;
  PageArray<int16_t> SpareSignalBuf;
  PageArray<int32_t> ElgData;
};

// The file name an export of that menu name gets in the recording's exports folder.
std::string ExportFileName(const std::string& menuName);

// Opens the recording with the options' matrix and import fields (a text recording as textKind), runs the
// steps the options ask for with the commands of the window, and writes the tables into folder (which it
// creates), result.csv last. step(name) is called as each step starts. Never throws: what fails is among the
// result's failures, and the steps after a failed open do not run. With pages, the recording is read
// into those arrays, which hold the recording's arrays afterwards.
ResultRow AnalyseRecording(const BatchOptions& options, const std::string& recording, InputKind textKind,
                           const std::string& folder, const std::function<void(const std::string&)>& step,
                           const FigureStep& figures, StorePages* pages = nullptr);

}  // namespace velmora
