// The installed C interface of the point-list reader: a PointListReader on a C stream.
#include <seawrack_polydump/rak.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "rak/message_text.h"
#include "rak/point_list_reader.h"

namespace {

long read_stream(void* source, char* data, std::size_t size) {
  auto* const file = static_cast<std::FILE*>(source);
  const std::size_t count = std::fread(data, 1, size, file);
  if (count == 0 && std::ferror(file)) return -1;
  return static_cast<long>(count);
}

}  // namespace

struct rak_reader {
  explicit rak_reader(std::FILE* opened) : file(opened), list(read_stream, opened) {}
  std::FILE* file;
  polydump::PointListReader list;
};

extern "C" {

rak_reader* rak_open(const char* path, char* message, size_t message_size) {
  if (path == nullptr) {
    polydump::put_message(message, message_size, {"cannot open a file without a path"});
    return nullptr;
  }
  // Binary, so that a Windows C library leaves the CR LF and the Ctrl-Z to the reader.
  std::FILE* const file = std::fopen(path, "rb");
  if (file == nullptr) {
    polydump::put_message(message, message_size, {"cannot open ", path, ": ", std::strerror(errno)});
    return nullptr;
  }
  // The buffer is the reader's own: the stream's would only copy each block once more.
  std::setvbuf(file, nullptr, _IONBF, 0);
  rak_reader* const reader = new (std::nothrow) rak_reader(file);
  if (reader == nullptr) {
    std::fclose(file);
    polydump::put_message(message, message_size, {"cannot open ", path, ": ", std::strerror(ENOMEM)});
  }
  return reader;
}

int rak_read(rak_reader* reader, rak_record* record, char* message, size_t message_size) {
  if (reader == nullptr || record == nullptr) {
    polydump::put_message(message, message_size, {"no reader or no record to read into"});
    return -1;
  }
  polydump::PointRecord next;
  switch (reader->list.next(next)) {
    case polydump::PointListReader::Step::record:
      *record = {next.code, next.first, next.second, next.line};
      return 1;
    case polydump::PointListReader::Step::end:
      return 0;
    case polydump::PointListReader::Step::wrong:
      break;
  }
  const polydump::PointListReader& list = reader->list;
  char line[polydump::kDecimalDigits];
  const int error = list.read_error();
  polydump::put_message(message, message_size,
                        {"line ", polydump::decimal(list.line(), line), " ", list.what(), error ? ": " : "",
                         error ? std::strerror(error) : ""});
  return -1;
}

void rak_close(rak_reader* reader) {
  if (reader == nullptr) return;
  std::fclose(reader->file);
  delete reader;
}

}  // extern "C"
