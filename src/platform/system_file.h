// The operating system's file calls as the text streams and the console use them. Bytes pass
// unchanged on every platform: the streams translate line ends themselves, so Windows must not
// add its own translation on top. Used by TextInput, RecordWriter, the console and the
// command line's output files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace polydump {

// The descriptors every process starts with, on Windows as on POSIX.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

/// Opens an existing file for reading; its descriptor, or -1 when it cannot be opened.
int open_for_reading(const char* path);
/// Creates a file for writing, or empties an existing one; its descriptor, or -1.
int create_for_writing(const char* path);
/// Opens an existing device, pipe or socket to write to it as it is, neither replaced nor
/// emptied (a FIFO waits for its reader, as for any writer); its descriptor, or -1. On Windows a
/// file on a disk is refused (EACCES): only a device or a pipe is written this way.
int open_stream_for_writing(const char* path);
/// Whether writes on fd can go to any offset, as the picture's last write to its start needs:
/// not on a pipe.
bool can_position(int fd);
/// Whether opening path again gives its bytes again: a file on a disk (or a block device), not
/// a pipe, a FIFO, a socket or a character device, whose bytes are gone once read.
bool can_read_again(const char* path);
/// Whether fd is a terminal that a person watches: a terminal device, or on Windows a console
/// (not the NUL device, which is a character device too).
bool is_terminal(int fd);
/// Makes an already open descriptor, such as standard input, pass its bytes unchanged.
void use_binary_mode(int fd);
/// Makes a write that the system refuses, to a pipe that nobody reads or past the file size
/// limit, fail with an error instead of ending the process.
void survive_refused_writes();
/// Reads at most size bytes: the count read, 0 at the end, -1 on an error (errno tells which).
long read_some(int fd, char* data, std::size_t size);
/// Reads at most size bytes from offset on, leaving the descriptor's position alone, so that
/// threads can read one file through one descriptor: as read_some.
long read_some_at(int fd, char* data, std::size_t size, std::uint64_t offset);
/// The size of the file open on fd when it is a regular file; none for a pipe, a terminal, a
/// device or a folder.
std::optional<std::uint64_t> regular_file_size(int fd);
/// Writes all size bytes; 0 when they were written, else the errno of the failure.
int write_all(int fd, const char* data, std::size_t size);
/// Writes all size bytes at offset, over what the file holds there, and leaves the file
/// position as it was; 0, or the errno of the failure.
int write_all_at(int fd, const char* data, std::size_t size, std::uint64_t offset);
/// Starts writing the size bytes from offset of the file on fd to the disk, without waiting for
/// them: the flush at the end then waits for the rest alone. Nothing where the system cannot,
/// or fd is no file on a disk.
void start_writeback(int fd, std::uint64_t offset, std::uint64_t size);
/// Closes the descriptor; 0, or the errno of a failed close.
int close_file(int fd);
#ifdef _WIN32
/// The errno that stands nearest to the error of the Windows call that failed last, for the
/// messages.
int errno_of_last_error();
#endif

}  // namespace polydump
