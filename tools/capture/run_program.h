#pragma once

#include <string>
#include <vector>

namespace glowmere::capture {

// What a finished program gave.
struct ProgramResult {
  bool exited = false;  // ended by exit(), not by a signal
  int status = 0;       // its exit status, or the signal that ended it
  std::string output;   // its standard output and standard error, in the order written
};

// Runs a program found on the PATH with these arguments (argv[0] first), each passed as it is (no
// shell), with nothing on its standard input, and waits for it. False, with the reason in `error`,
// when it cannot be started.
bool runProgram(const std::vector<std::string>& arguments, ProgramResult& result, std::string& error);

}  // namespace glowmere::capture
