#include "rak/array_loading.h"

#include <climits>
#include <cstdint>

#include "NRUTIL.h"
#include "rak/message_text.h"
#include "records/record_codes.h"

namespace polydump {
namespace {

// Where a pass over the list has got to: the vertices and the lists so far.
struct Counts {
  int vertices = 0;
  int lists = 0;
};

// Stores a vertex or the start of a list in arrays, when they have room for it: a list that
// grew between the passes must not write past them.
void store(const rak_record& record, const Counts& counts, const rak_arrays& arrays) {
  if (record.code == kRecordPolyline) {
    if (counts.lists < arrays.lists) arrays.starts[counts.lists] = counts.vertices;
  } else if (counts.vertices < arrays.vertices) {
    arrays.xy[0][counts.vertices] = record.x;
    arrays.xy[1][counts.vertices] = record.y;
  }
}

// Reads the whole list at path, counting its vertices and lists and storing them in arrays
// when there are arrays; false with the cause in message.
bool pass_over(const char* path, const rak_arrays* arrays, Counts& counts, int max_count, char* message,
               std::size_t message_size) {
  rak_reader* const reader = rak_open(path, message, message_size);
  if (reader == nullptr) return false;
  rak_record record;
  int status;
  while ((status = rak_read(reader, &record, message, message_size)) == 1) {
    const bool starts_list = record.code == kRecordPolyline;
    if (!starts_list && record.code != kRecordFirstVertex && record.code != kRecordVertex) continue;
    int& count = starts_list ? counts.lists : counts.vertices;
    if (count == max_count) {
      char line[kDecimalDigits], most[kDecimalDigits];
      put_message(message, message_size,
                  {"line ", decimal(record.line, line), ": more ", starts_list ? "point lists" : "vertices",
                   " than an int counts (", decimal(static_cast<std::uint64_t>(max_count), most), ")"});
      status = -1;
      break;
    }
    if (arrays != nullptr) store(record, counts, *arrays);
    ++count;
  }
  rak_close(reader);
  return status == 0;
}

}  // namespace

int load_arrays(const char* path, rak_arrays* arrays, char* message, std::size_t message_size, int max_count) {
  if (arrays == nullptr) {
    put_message(message, message_size, {"no arrays to load into"});
    return -1;
  }
  *arrays = {};
  Counts counted;
  if (!pass_over(path, nullptr, counted, max_count, message, message_size)) return -1;
  // NRUTIL gives no array of zero elements: an empty part stays null, which is no failure.
  rak_arrays loaded = {counted.vertices > 0 ? dmatrice(counted.vertices, 2) : nullptr, counted.vertices,
                       counted.lists > 0 ? ivecteur(counted.lists) : nullptr, counted.lists};
  if ((loaded.vertices > 0 && loaded.xy == nullptr) || (loaded.lists > 0 && loaded.starts == nullptr)) {
    rak_free_arrays(&loaded);
    char vertices[kDecimalDigits], lists[kDecimalDigits];
    put_message(message, message_size,
                {"no memory for the arrays of ", decimal(static_cast<std::uint64_t>(counted.vertices), vertices),
                 " vertices and ", decimal(static_cast<std::uint64_t>(counted.lists), lists), " point lists"});
    return -1;
  }
  Counts filled;
  if (!pass_over(path, &loaded, filled, max_count, message, message_size)) {
    rak_free_arrays(&loaded);
    return -1;
  }
  if (filled.vertices != counted.vertices || filled.lists != counted.lists) {
    rak_free_arrays(&loaded);
    put_message(message, message_size, {path, " changed while it was read"});
    return -1;
  }
  *arrays = loaded;
  return 0;
}

}  // namespace polydump

extern "C" {

int rak_load_arrays(const char* path, rak_arrays* arrays, char* message, size_t message_size) {
  return polydump::load_arrays(path, arrays, message, message_size, INT_MAX);
}

void rak_free_arrays(rak_arrays* arrays) {
  if (arrays == nullptr) return;
  if (arrays->xy != nullptr) frdmatrice(arrays->xy, 2);
  frivecteur(arrays->starts);
  *arrays = {};
}

}  // extern "C"
