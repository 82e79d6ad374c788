/*
 * A link's scheme is extracted, then the desktop's xdg-mime tool is run as a child process and its
 * output read through a pipe. Any printed handler name counts as a yes, and desktop_refusal turns
 * a no into a log line.
 */
#include "engine/platform/link_handler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

extern char** environ;

namespace engine {

std::string link_scheme(std::string_view link) {
  const auto colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    // The character tests are undefined for negative values, which a plain char may hold.
    const unsigned char c = static_cast<unsigned char>(link[i]);
    const bool ok =
        std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

bool desktop_takes_scheme(const std::string& scheme) {
  // A valid scheme must survive the round trip unchanged, so "Market" (lowered) and "a:b" (cut to
  // "a") are refused.
  if (scheme.empty() || link_scheme(scheme + ":") != scheme) return false;
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string type = "x-scheme-handler/" + scheme;
  char tool[] = "xdg-mime";
  char query[] = "query";
  char which[] = "default";
  char* argv[] = {tool, query, which, type.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, tool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or the read below would never see the end of the
  // output.
  close(out[1]);
  std::string answer;
  if (spawned == 0) {
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      answer.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  if (spawned != 0) return false;
  int status = 0;
  // Waiting comes after the reading, since a child blocked on a full pipe would never exit.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The tool can succeed yet print only a newline, which means no handler.
  return ran && answer.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::string desktop_refusal(std::string_view link) {
#if defined(__linux__) && !defined(__ANDROID__)
  const std::string scheme = link_scheme(link);
  if (desktop_takes_scheme(scheme)) return {};
  return "platform: cannot open " + std::string(link) + ": no application on this desktop opens " +
         (scheme.empty() ? std::string("such") : scheme + ":") + " links";
#else
  (void)link;
  return {};
#endif
}

}  // namespace engine
