/* The C caller of rak_c_caller.c, for the C++ tests that run it. */
#ifndef RAK_C_CALLER_H
#define RAK_C_CALLER_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* How many records the point list at path holds, read through rak.h; -1 with message when it
 * is no point list. */
long rak_c_count_records(const char* path, char* message, size_t message_size);

/* Whether a dmatrice and an ivecteur come zero-filled and go back, called from C. */
int rak_c_nrutil_round_trip(void);

#ifdef __cplusplus
}
#endif

#endif
