#include "records/join/record_join.h"

#include "records/record_codes.h"

namespace polydump {

bool RecordJoin::take(int code, double first, double second) {
  if (code == kRecordPolyline) {
    ++lists_taken_;
    in_list_ = true;
    lists_.begin_list();
    return true;
  }
  if (code != kRecordFirstVertex && code != kRecordVertex) return false;
  // A vertex before any record 7 begins a list of its own, as a reader of the file takes it.
  if (!in_list_) take(kRecordPolyline, 0.0, 0.0);
  lists_.add({first, second});
  return true;
}

}  // namespace polydump
