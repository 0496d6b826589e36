/*
 * Builds the whole report page as one string from folders already held in memory; no file is read
 * or written here. BatchReportHtml lays down the head and the counts, then SummaryTable with a row
 * per folder, then a FolderSection per folder in the same order. A summary row and its section are
 * tied together only by the folder's index, which Anchor turns into the link target. Text from the
 * folders passes through HtmlEscape, and paths through UrlPath before that. The helpers return
 * finished fragments, so the order of the appends is the order of the page.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "output/BatchFolders.h"
#include "output/BatchReport.h"
#include "output/FigureNames.h"
#include "output/HtmlText.h"

namespace velmora {
namespace {

// A table longer than this shows its first rows and says how many there are.
constexpr std::size_t kMaxShownRows = 1000;

// The page's own style: no script, no font or file from elsewhere, so it reads the same offline in
// any browser.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.6em; }
h2 { font-size: 1.3em; border-bottom: 2px solid #888; padding-bottom: 0.2em; margin-top: 2em; }
h3 { font-size: 1.05em; margin: 1.2em 0 0.4em 0; }
table { border-collapse: collapse; font-size: 0.9em; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
tr.failed td { background: #fde8e8; }
.failures { border: 2px solid #c00; background: #fff3f3; padding: 0.3em 1em; margin: 0.8em 0; }
.failures li { white-space: pre-wrap; }
.ok { color: #060; }
.bad { color: #c00; font-weight: bold; }
.figures { display: flex; flex-wrap: wrap; gap: 0.8em; }
figure { margin: 0; border: 1px solid #ccc; padding: 0.3em; background: #fff; }
figure img { display: block; height: auto; }
figure.map img { width: 560px; max-width: 100%; }
figure.wave img { width: 280px; max-width: 100%; }
.shown { display: block; background-repeat: no-repeat; }
@media print { .shown { -webkit-print-color-adjust: exact; print-color-adjust: exact; } }
figcaption { font-size: 0.85em; text-align: center; }
.files a { margin-right: 0.8em; }
.note { color: #a60; }
)";

// The text is escaped here, so callers pass it raw; text escaped beforehand would show its
// entities, as in "&amp;" for a plain ampersand.
std::string Cell(const std::string& text, bool number) {
  return std::string(number ? "<td class=\"number\">" : "<td>") + HtmlEscape(text) + "</td>";
}

// Decides only how a table cell is aligned, so a test by characters is enough and nothing is
// converted. "1.5e-3" passes, and so does a lone "-"; "NaN" and an empty field do not.
bool LooksNumeric(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  }
  return true;
}

// The index and not the recording's name makes the id, so two recordings of the same name stay
// apart and nothing needs escaping. Index 0 gives "recording-1".
std::string Anchor(std::size_t index) {
  return "recording-" + std::to_string(index + 1);
}

// The file is encoded as a path first, so that a '#' or '?' in its name does not end the path in
// the browser; the shown text is only escaped.
std::string Link(const std::string& file, const std::string& text) {
  return "<a href=\"" + HtmlEscape(UrlPath(file)) + "\">" + HtmlEscape(text) + "</a>";
}

std::string SummaryTable(const std::vector<BatchFolder>& folders) {
  // These follow the column order of ResultCsvHeader, because the cells below are taken from the
  // result row by position. A column added there needs its heading here.
  static const char* headings[] = {"Recording", "Duration (s)",       "Electrodes",        "Marks",
                                   "Waves",     "Cycle interval (s)", "Mean speed (cm/s)", "Result"};
  std::string html = "<table class=\"summary\">\n<tr>";
  for (const char* h : headings)
    html += std::string("<th>") + h + "</th>";
  html += "</tr>\n";
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const BatchFolder& f = folders[i];
    const bool failed = !f.Failures.empty();
    html += failed ? "<tr class=\"failed\">" : "<tr>";
    // The folder's name stands in when the result row is missing or names no recording.
    // FolderSection uses the same rule, so a link and the heading it leads to read alike.
    const std::string name = f.Result.empty() || f.Result[0].empty() ? f.Folder : f.Result[0];
    html += "<td><a href=\"#" + Anchor(i) + "\">" + HtmlEscape(name) + "</a></td>";
    // The first field is already shown as the link and the last, the failures, gets its own cell
    // below: of eight fields, 1 to 6 are written here. Adding to c, not subtracting from size(),
    // keeps the bound from wrapping round when Result is empty.
    for (std::size_t c = 1; c + 1 < f.Result.size(); ++c)
      html += Cell(f.Result[c], true);
    // The count comes from the failure messages themselves, not from the last field of the result
    // row, so it agrees with the list in the recording's section.
    html += failed ? "<td class=\"bad\">" + std::to_string(f.Failures.size()) +
                         (f.Failures.size() == 1 ? " failure" : " failures") + "</td>"
                   : std::string("<td class=\"ok\">complete</td>");
    html += "</tr>\n";
  }
  html += "</table>\n";
  return html;
}

std::string CsvTable(const std::vector<CsvRow>& rows) {
  std::string html = "<table>\n";
  // One row more than the limit, because row 0 holds the headings. A file of 1501 rows shows 1001
  // of them, and the note below says 1000 of 1500.
  const std::size_t shown = std::min(rows.size(), kMaxShownRows + 1);
  for (std::size_t r = 0; r < shown; ++r) {
    html += "<tr>";
    // The first row becomes headings by its position alone, whatever it holds; later fields are
    // aligned one by one, so a column may mix both alignments.
    for (const std::string& field : rows[r])
      html += r == 0 ? "<th>" + HtmlEscape(field) + "</th>" : Cell(field, LooksNumeric(field));
    html += "</tr>\n";
  }
  html += "</table>\n";
  if (rows.size() > shown)
    html += "<p class=\"note\">The first " + std::to_string(kMaxShownRows) + " of " +
            std::to_string(rows.size() - 1) + " rows are shown; the file holds them all.</p>\n";
  return html;
}

std::string SettingsTable(const std::vector<SettingLine>& lines) {
  std::string html = "<table>\n<tr><th>Setting</th><th>Key</th><th>Value</th><th>Accepted</th></tr>\n";
  for (const SettingLine& line : lines) {
    // A line without a key is the heading of a section. It spans the four columns, with its
    // comment, if there is one, after the bracketed name.
    if (line.Key.empty()) {
      html += "<tr><th colspan=\"4\">[" + HtmlEscape(line.Section) + "]" +
              (line.Comment.empty() ? "" : " " + HtmlEscape(line.Comment)) + "</th></tr>\n";
      continue;
    }
    // The comment of a keyed line serves as the readable name of the setting and so stands first,
    // under "Setting".
    html += "<tr>" + Cell(line.Comment, false) + Cell(line.Key, false) + Cell(line.Value, false) +
            Cell(line.Accepted, false) + "</tr>\n";
  }
  html += "</table>\n";
  return html;
}

std::string FigureHtml(const BatchFigure& figure, const std::string& overview) {
  // A figure whose name is not known is still shown, under its bare name.
  const std::optional<std::string> title = FigureTitle(figure.Name);
  const std::string caption = title ? *title : figure.Name;
  const bool wave = IsWaveFigure(figure.Name);
  std::string html = wave ? "<figure class=\"wave\">" : "<figure class=\"map\">";
  const std::string src = HtmlEscape(UrlPath(figure.File));
  // The span is a window of the figure's size onto the shared picture, and the negative offsets
  // pull the figure's corner to the window's corner: at x 0, y 400 and height 300 it shows pixel
  // rows 400 to 699. The link still opens the figure's own file. UrlPath encodes spaces, quotes
  // and parentheses, so the path can stand in url() without quotes.
  if (figure.InOverview && !overview.empty()) {
    // Its part of the overview picture, which the browser reads once for all figures of the recording.
    html += "<a href=\"" + src + "\"><span class=\"shown\" role=\"img\" aria-label=\"" + HtmlEscape(caption) +
            "\" style=\"width:" + std::to_string(figure.OverviewWidth) +
            "px;height:" + std::to_string(figure.OverviewHeight) + "px;background-image:url(" +
            HtmlEscape(UrlPath(overview)) + ");background-position:-" + std::to_string(figure.OverviewX) +
            "px -" + std::to_string(figure.OverviewY) + "px\"></span></a><figcaption>" + HtmlEscape(caption) +
            "</figcaption></figure>\n";
    return html;
  }
  html +=
      "<a href=\"" + src + "\"><img src=\"" + src + "\" alt=\"" + HtmlEscape(caption) + "\" loading=\"lazy\"";
  // With both sizes known the browser can keep the right space free before a lazily loaded picture
  // arrives. The style still sets the shown width, and the height follows in proportion.
  if (figure.Width > 0 && figure.Height > 0)
    html +=
        " width=\"" + std::to_string(figure.Width) + "\" height=\"" + std::to_string(figure.Height) + "\"";
  html += " /></a><figcaption>" + HtmlEscape(caption) + "</figcaption></figure>\n";
  return html;
}

std::string FolderSection(const BatchFolder& f, std::size_t index) {
  std::string html = "<section id=\"" + Anchor(index) + "\">\n";
  const std::string name = f.Result.empty() || f.Result[0].empty() ? f.Folder : f.Result[0];
  html += "<h2>" + HtmlEscape(name) + "</h2>\n";
  // The folder is named only when the heading does not already do so.
  if (name != f.Folder) html += "<p>Folder " + Link(f.Folder + "/", f.Folder) + "</p>\n";
  if (!f.Failures.empty()) {
    html += "<div class=\"failures\"><h3>Failures</h3>\n<ul>\n";
    for (const std::string& message : f.Failures)
      html += "<li>" + HtmlEscape(message) + "</li>\n";
    html += "</ul></div>\n";
  }
  for (const std::string& note : f.Notes)
    html += "<p class=\"note\">" + HtmlEscape(note) + "</p>\n";
  if (!f.Files.empty()) {
    html += "<p class=\"files\">Files: ";
    // The paths start with the folder's name and a slash, which the link text drops:
    // "rec1/waves.csv" is shown as "waves.csv". A path shorter than that prefix would make substr
    // throw.
    for (const std::string& file : f.Files)
      html += Link(file, file.substr(f.Folder.size() + 1)) + " ";
    html += "</p>\n";
  }
  html += "<h3>Waves</h3>\n";
  // Row 0 holds the headings, so a table of one row has no waves.
  html += f.Waves.size() > 1 ? CsvTable(f.Waves) : std::string("<p>No waves.</p>\n");
  if (!f.Figures.empty()) {
    html += "<h3>Figures</h3>\n<div class=\"figures\">\n";
    for (const BatchFigure& figure : f.Figures)
      html += FigureHtml(figure, f.Overview);
    html += "</div>\n";
  }
  // The settings are folded away until the reader opens them, which needs no script.
  if (!f.Settings.empty()) {
    html += "<details><summary>Settings</summary>\n" + SettingsTable(f.Settings) + "</details>\n";
  }
  html += "</section>\n";
  return html;
}

}  // namespace

// Void elements are closed as XML closes them, so that the page is well-formed XML as well as HTML and
// any XML reader can check or take it apart.
std::string BatchReportHtml(const std::vector<BatchFolder>& folders) {
  // Counts the recordings that have failures, not the failures: a folder with three messages adds
  // one.
  std::size_t failed = 0;
  for (const BatchFolder& f : folders)
    failed += f.Failures.empty() ? 0 : 1;
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n";
  // The style goes in unescaped, so it must stay free of '<' and '&' for the page to remain
  // well-formed XML.
  html +=
      "<title>Velmora batch report</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  html += "<h1>Velmora batch report</h1>\n<p>" + std::to_string(folders.size()) +
          (folders.size() == 1 ? " recording" : " recordings") + ", ";
  html += failed == 0 ? std::string("all complete.")
                      : std::to_string(failed) + (failed == 1 ? " with failures." : " with failures.");
  html += " The figures and tables are linked from the folders beside this page; keep them together.</p>\n";
  html += SummaryTable(folders);
  // The index must be the one SummaryTable used for the same folder, or its links lead to the
  // wrong section.
  for (std::size_t i = 0; i < folders.size(); ++i)
    html += FolderSection(folders[i], i);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace velmora
