/* A C caller of the installed headers, compiled as C: the reader and the NRUTIL arrays reached
 * through their C linkage, as the example program and its users reach them. */
#include "rak_c_caller.h"

#include <seawrack_polydump/rak.h>

#include "NRUTIL.h"

long rak_c_count_records(const char* path, char* message, size_t message_size) {
  rak_reader* reader = rak_open(path, message, message_size);
  rak_record record;
  long count = 0;
  int status;
  if (reader == NULL) return -1;
  while ((status = rak_read(reader, &record, message, message_size)) == 1) ++count;
  rak_close(reader);
  return status == 0 ? count : -1;
}

int rak_c_nrutil_round_trip(void) {
  double** xy = dmatrice(3, 2);
  int* starts = ivecteur(1);
  int ok = xy != NULL && starts != NULL && xy[1][2] == 0.0 && starts[0] == 0;
  if (xy != NULL) frdmatrice(xy, 2);
  frivecteur(starts);
  return ok;
}
