/* seawrack_polydump's point-list files (.rak) read back, for C and C++ programs that take
 * the lists further: meshers, models, viewers. A C++ wrapper is in rak.hpp.
 *
 * A point list is a text of records, one a line: a record code, a tab, a value, a tab, a
 * value, CR LF (a line feed alone is taken too). The values are read exactly as the program
 * writes them: "%lf" with six decimals, and +INF, -INF, +NAN and -NAN. The codes:
 *   4  the drawing's lower corner: x, y        5  its upper corner: x, y
 *   6  the altitude range after a 5: 0, 0      7  a point list begins: 0, 0
 *   1  the list's first vertex: x, y           0  every further vertex: x, y
 * Records are read one at a time from a fixed buffer: a list of any size takes the same
 * memory (some 65 KiB a reader). Nothing is printed; failures come back as a message. */
#ifndef SEAWRACK_POLYDUMP_RAK_H
#define SEAWRACK_POLYDUMP_RAK_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct rak_reader rak_reader;

typedef struct {
  int code;
  double x;
  double y;
  unsigned long long line; /* the record's line in the file, from 1 */
} rak_record;

/* Opens the point list at path: a reader, or null when the file cannot be opened, with the
 * cause in message (at most message_size bytes with its terminating null; message may be null
 * when message_size is 0). */
rak_reader* rak_open(const char* path, char* message, size_t message_size);

/* 1 with the next record in record; 0 at the end of the list; -1 when the file is not a point
 * list or cannot be read, with message such as "line 12 has a first value that is not a
 * number". After 0 or -1 every call gives the same again. */
int rak_read(rak_reader* reader, rak_record* record, char* message, size_t message_size);

/* Closes the file and frees the reader; null is ignored. */
void rak_close(rak_reader* reader);

/* The vertices of a point list in NRUTIL arrays (<seawrack_polydump/NRUTIL.h>), in the manner
 * of Numerical Recipes: xy[0][i] and xy[1][i] are the x and y of vertex i (records 1 and 0, in
 * file order), and list k holds the vertices starts[k] up to starts[k + 1] - 1 (the last one
 * up to vertices - 1), a list beginning at each record 7. */
typedef struct {
  double** xy;  /* a dmatrice of vertices columns and 2 rows; null when there is no vertex */
  int vertices;
  int* starts;  /* an ivecteur of lists entries; null when there is no list */
  int lists;
} rak_arrays;

/* Reads the point list at path twice, once to count and once to fill arrays, which then owns
 * the two arrays: 0; or -1 with the cause in message and arrays empty (null and 0), when the
 * file cannot be read, is not a point list, holds more vertices or lists than an int counts, or
 * the arrays cannot be had. */
int rak_load_arrays(const char* path, rak_arrays* arrays, char* message, size_t message_size);

/* Gives back the two arrays with frdmatrice and frivecteur, and empties arrays. */
void rak_free_arrays(rak_arrays* arrays);

#ifdef __cplusplus
}
#endif

#endif
