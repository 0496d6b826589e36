/*
 * Flattens a workspace into a map from name to text, so that two snapshots, taken before and after
 * a command, can be compared with ==. Short values are written out, while large buffers and tables
 * are reduced to a hash. Marks and memo lines get one entry each, so a failed comparison points at
 * the one that differs.
 */
#include "support/WorkspaceState.h"

#include <span>

namespace velmora::testing {
namespace {

// Folds the values into 64 bits by xor and multiply, wrapping on overflow. The multiply after each
// xor makes the result depend on order as well as content. Equal digests make equal data very
// likely but don't prove it.
template <typename T>
std::string Digest(std::span<const T> values) {
  uint64_t hash = 1469598103934665603ull;
  for (const T& value : values) {
    // Widened through int64_t first, so a negative value is sign-extended and -1 gives the same
    // bits from int16_t as from int32_t.
    hash ^= static_cast<uint64_t>(static_cast<int64_t>(value));
    hash *= 1099511628211ull;
  }
  return std::to_string(hash);
}

// Lets whole arrays be passed: template deduction doesn't convert a std::array to a span, so the
// span is built explicitly here.
template <typename T, std::size_t N>
std::string Digest(const std::array<T, N>& values) {
  return Digest(std::span<const T>(values));
}

}  // namespace

std::map<std::string, std::string> StateOf(const Workspace& ws) {
  const RecordingStore& s = ws.Store;
  const DisplayState& d = ws.Display;
  // Numbers that share an entry are separated by spaces, so 1 and 23 can't read the same as 12 and
  // 3. The sample buffers are hashed over a fixed leading part, 3000 * 64 = 192000 values of
  // SignalBuf and 3000 * 256 = 768000 of ElgData. Both must be allocated at least that large, and
  // a change beyond that part doesn't show.
  std::map<std::string, std::string> state = {
      {"ElgFileName", s.ElgFileName},
      {"NIFileName", s.NIFileName},
      {"Rate", std::to_string(s.SamplingF) + " " + std::to_string(s.SamplingFNot1000) + " " +
                   std::to_string(s.NINrChannels)},
      {"ElgFileExt", s.ElgFileExt},
      {"MarkFileName", s.MarkFileName},
      {"MatrixFileName", s.MatrixFileName},
      {"LastMatrixName", s.LastMatrixName},
      {"InputKind", std::to_string(static_cast<int>(s.InputKind))},
      {"FileLoaded", std::to_string(s.FileLoaded)},
      {"SigLength", std::to_string(s.SigLength)},
      {"NrOfFramesinFile", std::to_string(s.NrOfFramesinFile)},
      {"NrChanInFrame", std::to_string(s.NrChanInFrame)},
      {"HeaderFrames", std::to_string(s.HeaderFrames)},
      {"E00Header", Digest(s.E00Header)},
      {"SignalBuf", Digest(std::span<const int16_t>(s.SignalBuf.get(), std::size_t{3000} * 64))},
      {"ElgData", Digest(std::span<const int32_t>(s.ElgData.get(), std::size_t{3000} * 256))},
      {"MatrixCol", Digest(ws.Matrix.MatrixCol)},
      {"MatrixRow", Digest(ws.Matrix.MatrixRow)},
      {"MatrixGrid", Digest(ws.Matrix.MatrixGrid)},
      {"MatrixSize", std::to_string(ws.Matrix.NrElectrodes) + " " + std::to_string(ws.Matrix.NrMatrixCols) +
                         " " + std::to_string(ws.Matrix.NrMatrixRows) + " " +
                         std::to_string(ws.Matrix.EleDistance) + " " + std::to_string(ws.Matrix.WideMatrix)},
      {"NrTraces", std::to_string(ws.Traces.NrTraces)},
      {"NrMarks", std::to_string(ws.Marks.NrMarks)},
      {"MarksChanged", std::to_string(ws.Marks.MarksChanged)},
      {"MarkFile", ws.MarkFile.MarkFile},
      {"MarkHeader", Digest(ws.MarkFile.MarkHeader)},
      {"FileInfo", ws.MarkFile.FileInfo},
      {"NrConnections", std::to_string(ws.Connections.NrConnections)},
      {"Windows", std::to_string(d.A().BegTime) + " " + std::to_string(d.A().WinTime) + " " +
                      std::to_string(d.B().BegTime) + " " + std::to_string(d.B().WinTime) + " " +
                      std::to_string(d.WinTimeAll)},
      {"Kinds",
       std::to_string(static_cast<int>(d.A().Kind)) + " " + std::to_string(static_cast<int>(d.B().Kind)) +
           " " + std::to_string(static_cast<int>(d.A().Map)) + " " +
           std::to_string(static_cast<int>(d.B().Map)) + " " + std::to_string(TypeCode(d.A().MarkType)) +
           " " + std::to_string(TypeCode(d.B().MarkType))},
      {"TileOn", std::to_string(d.TileOn)},
      {"ReadOuts", std::to_string(d.TrackMouseA) + " " + std::to_string(d.ClickArmed)},
      {"Captions", ws.Status.FileNameLabel + "|" + ws.Status.MatrixLabel + "|" + ws.Status.SigLengthLabel +
                       "|" + ws.Display.A().Bar.Caption + "|" + ws.Display.B().Bar.Caption},
      {"Recent", ws.Recent.RecentName[1] + "|" + ws.Recent.RecentName[2]},
      {"LoadingPanel", std::to_string(ws.Message.Visible)},
  };
  // Marks count from 1. An added or removed mark also adds or removes a key, so the maps differ
  // even apart from NrMarks. A mark's Attribute is not part of its text.
  for (int k = 1; k <= ws.Marks.NrMarks; ++k) {
    const MarkRecord& m = ws.Marks[k];
    state["Mark " + std::to_string(k)] =
        std::to_string(m.EleNr) + " " + std::to_string(m.Type) + " " + std::to_string(m.Time);
  }
  for (std::size_t i = 0; i < ws.Texts.Memo1.size(); ++i)
    state["Memo " + std::to_string(i)] = ws.Texts.Memo1[i];
  return state;
}

}  // namespace velmora::testing
