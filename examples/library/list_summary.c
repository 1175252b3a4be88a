/* list_summary: what a seawrack_polydump point list holds, read with the installed library.
 * The records are read one at a time for the extents; then the vertices are loaded into NRUTIL
 * arrays, as numerical code takes them, for the length of each point list.
 *
 *   list_summary map1pts.rak */
#include <math.h>
#include <stdio.h>

#include <seawrack_polydump/NRUTIL.h>
#include <seawrack_polydump/rak.h>

/* The extents and the count of records, read record by record; 0, or 1 after telling why. */
static int show_records(const char* path) {
  char message[512];
  rak_record record;
  unsigned long long records = 0;
  int status;
  rak_reader* reader = rak_open(path, message, sizeof message);
  if (reader == NULL) {
    fprintf(stderr, "list_summary: %s\n", message);
    return 1;
  }
  while ((status = rak_read(reader, &record, message, sizeof message)) == 1) {
    ++records;
    if (record.code == 4) printf("lower corner %f %f\n", record.x, record.y);
    if (record.code == 5) printf("upper corner %f %f\n", record.x, record.y);
  }
  rak_close(reader);
  if (status < 0) {
    fprintf(stderr, "list_summary: %s, %s\n", path, message);
    return 1;
  }
  printf("%llu records\n", records);
  return 0;
}

/* Each point list's vertices and length, from the NRUTIL arrays; 0, or 1 after telling why. */
static int show_lists(const char* path) {
  char message[512];
  rak_arrays arrays;
  int k, i;
  if (rak_load_arrays(path, &arrays, message, sizeof message) != 0) {
    fprintf(stderr, "list_summary: %s, %s\n", path, message);
    return 1;
  }
  printf("%d vertices in %d point lists\n", arrays.vertices, arrays.lists);
  for (k = 0; k < arrays.lists; ++k) {
    const int end = k + 1 < arrays.lists ? arrays.starts[k + 1] : arrays.vertices;
    double length = 0.0;
    for (i = arrays.starts[k] + 1; i < end; ++i)
      length += hypot(arrays.xy[0][i] - arrays.xy[0][i - 1], arrays.xy[1][i] - arrays.xy[1][i - 1]);
    printf("list %d: %d vertices, %.3f long\n", k + 1, end - arrays.starts[k], length);
  }
  /* The arrays are NRUTIL's: frdmatrice and frivecteur give them back, as rak_free_arrays does. */
  rak_free_arrays(&arrays);
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: list_summary LIST.rak\n");
    return 2;
  }
  if (show_records(argv[1]) != 0 || show_lists(argv[1]) != 0) return 1;
  return 0;
}
