// make_manpage PAGE: writes the manual page velmora(1), made from the option table --help shows.

#include <cstdio>
#include <fstream>
#include <string>

#include "mainwindow/CommandLine.h"

// Writes the whole page to PAGE.part and renames that over PAGE only once it is complete, so a
// failed write leaves an earlier page as it was.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_manpage PAGE\n");
    return 2;
  }
  const std::string target = argv[1];
  const std::string part = target + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << velmora::ManPageText();
    // Closing flushes what is still buffered, so a disk that fills up at the end is caught by the
    // test below.
    out.close();
    if (!out) {
      std::remove(part.c_str());
      std::fprintf(stderr, "make_manpage: cannot write %s\n", target.c_str());
      return 1;
    }
  }
  if (std::rename(part.c_str(), target.c_str()) != 0) {
    std::remove(part.c_str());
    std::fprintf(stderr, "make_manpage: cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
