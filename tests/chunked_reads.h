// A descriptor that hands bytes to a reader in reads of at most a given size: a sequenced
// packet socket, fed one packet per read by a thread of its own. The entity reader's tests and
// fuzzer read drawings through it, so that lines and values fall across the ends of reads at
// every place; a file gives a reader all it asks for.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>

class ChunkedReads {
 public:
  ChunkedReads(std::string bytes, std::size_t chunk) {
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds_) != 0) fds_[0] = fds_[1] = -1;
    writer_ = std::thread([this, bytes = std::move(bytes), chunk] {
      for (std::size_t done = 0; done < bytes.size(); done += chunk) {
        const std::size_t size = std::min(chunk, bytes.size() - done);
        // A reader that stops early closes its end; the send then fails instead of waiting.
        if (send(fds_[1], bytes.data() + done, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) break;
      }
      ::close(fds_[1]);
    });
  }
  ~ChunkedReads() {
    ::close(fds_[0]);
    writer_.join();
  }
  ChunkedReads(const ChunkedReads&) = delete;
  ChunkedReads& operator=(const ChunkedReads&) = delete;

  /// The reading end: each read returns the next chunk, and 0 after the last. A reader must
  /// ask for at least a chunk at a time, or the rest of the chunk is lost.
  int fd() const { return fds_[0]; }

 private:
  int fds_[2];
  std::thread writer_;
};
