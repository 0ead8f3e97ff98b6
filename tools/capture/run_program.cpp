/*
 * Spawns a program with posix_spawnp, with standard input from /dev/null and standard output and
 * standard error both on one unnamed temporary file. It waits for the program to end, then reads
 * the whole file back into the result.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace glowmere::capture {

bool runProgram(const std::vector<std::string>& arguments, ProgramResult& result, std::string& error) {
  // A temporary file rather than a pipe: the output needs no reader while the program runs.
  std::FILE* output = std::tmpfile();
  if (output == nullptr) {
    error = std::string("cannot make a temporary file: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(output), STDOUT_FILENO);
  // Both descriptors refer to one open file with a single offset, so the two streams keep the
  // order in which they were written.
  posix_spawn_file_actions_adddup2(&actions, fileno(output), STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fclose(output);
    // posix_spawnp returns the error number rather than setting errno.
    error = std::strerror(spawned);
    return false;
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it, as SIGINT and SIGTERM do once they are watched
  // without SA_RESTART.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      std::fclose(output);
      error = std::string("cannot wait for ") + arguments[0] + ": " + std::strerror(errno);
      return false;
    }
  }
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.output.clear();
  // The child's writes moved the shared offset to the end, so the file is rewound before it is
  // read.
  std::rewind(output);
  char buffer[4096];
  for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, output)) > 0;) result.output.append(buffer, read);
  std::fclose(output);
  return true;
}

}  // namespace glowmere::capture
