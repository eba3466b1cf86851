/*
 * Carries close signals out of handler context as bytes in a pipe. The handler writes to one end,
 * the event loop watches the other, and draining counts what arrived. Both ends live in pipe_fds,
 * filled before a handler is installed.
 */
#include "close_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

int pipe_fds[2] = {-1, -1};

extern "C" void OnCloseSignal(int signal_number) {
  // write may change errno, which the interrupted code could be about to read.
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  // A full pipe already holds a pending close; dropping this byte loses nothing.
  [[maybe_unused]] const ssize_t written = write(pipe_fds[1], &byte, 1);
  errno = saved_errno;
}

bool Install(int signal_number) {
  struct sigaction previous {};
  if (sigaction(signal_number, nullptr, &previous) != 0) return false;
  if (previous.sa_handler == SIG_IGN) return true;
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(signal_number, &action, nullptr) == 0;
}

}  // namespace

int WatchCloseSignals() {
  if (pipe_fds[0] != -1) return pipe_fds[0];
  // Non-blocking, so a full pipe cannot hang the handler and an empty one ends the drain loop.
  if (pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    pipe_fds[0] = pipe_fds[1] = -1;
    return -1;
  }
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    if (!Install(signal_number)) return -1;
  }
  return pipe_fds[0];
}

int DrainCloseSignals() {
  if (pipe_fds[0] == -1) return 0;
  int count = 0;
  unsigned char buffer[64];
  // With 70 bytes waiting, reads give 64, then 6, then EAGAIN, and 70 is returned.
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) {
      count += static_cast<int>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return count;  // empty (EAGAIN) or closed
    }
  }
}
