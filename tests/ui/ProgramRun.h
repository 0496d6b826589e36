#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

namespace velmora::testing {

// Runs the program with the arguments under a file-size limit, with SIGXFSZ as a fresh process
// gets it, and HOME in a folder of its own; returns the wait status. With errorFile, what the
// program writes to stderr goes into that file. Each of `variables` ("NAME=value") takes the place
// of the variable of that name; "NAME=" alone removes it.
int RunProgram(const std::vector<std::string>& arguments, rlim_t fileSizeLimit, const std::string& home,
               const std::string& errorFile = "", const std::vector<std::string>& variables = {});

}  // namespace velmora::testing
